// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/preset.h"

#include "hosting/memory_stream.h"
#include "hosting/module.h"
#include "hosting/output_file.h"
#include "hosting/plugin_instance.h"

#include "public.sdk/source/vst/vstpresetfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The steps run in the order the preset format needs: header, component state, an optional
// controller chunk, then the chunk list that closes the file. Each failure sets error and returns
// at once, so the stream keeps whatever was written up to that step.
bool savePreset (const PluginInstance& instance, MemoryStream& preset, std::string& error)
{
    // Emptied first so that no bytes of an earlier preset remain in the stream behind the new one.
    preset.clear ();
    PresetFile file (&preset);
    file.setClassID (FUID::fromTUID (instance.classId ()));
    if (!file.writeHeader ())
    {
        error = "cannot write the preset header";
        return false;
    }
    if (!file.storeComponentState (instance.component ()))
    {
        error = "the plug-in did not give its state";
        return false;
    }
    // A separate controller chunk is written only when a controller exists and singleComponent()
    // is false.
    if (instance.controller () && !instance.singleComponent ())
    {
        MemoryStream controllerState;
        // A controller whose getState fails or gives no bytes is passed over, and saving goes on
        // without a controller chunk. Only a failed write of a non-empty state is an error.
        if (instance.controller ()->getState (&controllerState) == kResultOk &&
            !controllerState.bytes ().empty () &&
            !file.writeChunk (controllerState.bytes ().data (),
                              static_cast<int32> (controllerState.bytes ().size ()), kControllerState))
        {
            error = "cannot write the controller state";
            return false;
        }
    }
    // The chunk list is what readChunkList in loadPreset reads back; without it the stream is not
    // a loadable preset.
    if (!file.writeChunkList ())
    {
        error = "cannot write the preset's chunk list";
        return false;
    }
    return true;
}

bool loadPreset (PluginInstance& instance, MemoryStream& preset, std::string& error)
{
    PresetFile file (&preset);
    if (!file.readChunkList ())
    {
        error = "not a VST3 preset file";
        return false;
    }
    // The class id is checked before any state reaches the component, so a preset saved from
    // another plug-in class changes nothing.
    if (file.getClassID () != FUID::fromTUID (instance.classId ()))
    {
        // The buffer leaves room for the braced registry form of the id and its terminator.
        char8 text[64] = {};
        file.getClassID ().toRegistryString (text);
        error = std::string ("the preset belongs to another plug-in class ") + text;
        return false;
    }
    if (!file.contains (kComponentState))
    {
        error = "the preset holds no component state";
        return false;
    }
    if (!file.restoreComponentState (instance.component ()))
    {
        error = "the plug-in refused the preset's state";
        return false;
    }
    // The controller receives the same component state the component got, so its parameters follow
    // the component's. This happens whether or not singleComponent() is true.
    if (IEditController* controller = instance.controller ())
    {
        if (!file.restoreComponentState (controller))
        {
            error = "the edit controller refused the preset's state";
            return false;
        }
        // A preset without a controller chunk still loads. Only a chunk that is present and then
        // refused is an error.
        if (!instance.singleComponent () && file.contains (kControllerState) &&
            !file.restoreControllerState (controller))
        {
            error = "the edit controller refused the preset's controller state";
            return false;
        }
    }
    return true;
}

// Example: a 3 GiB file measures 3221225472 bytes, which is above 2147483647, so it is refused
// before any buffer is allocated.
bool readFile (const std::string& path, MemoryStream& stream, std::string& error)
{
    // Measured before anything is read: only a regular file, and no larger
    // than a stream holds.
    namespace fs = std::filesystem;
    const fs::path file = fs::u8path (path);
    std::error_code code;
    const fs::file_status status = fs::status (file, code);
    // When status itself failed, refusal stays null and the message is built from the error code
    // instead.
    const char* refusal = code                            ? nullptr
                        : fs::is_directory (status)       ? "it is a folder"
                        : !fs::is_regular_file (status)   ? "it is not a regular file"
                                                          : nullptr;
    if (code || refusal)
    {
        error = code ? "cannot open " + path + ": " + code.message () : "cannot read " + path + ": " + refusal;
        return false;
    }
    // If file_size fails, code is set, bytes stays empty and the read check below reports "cannot
    // read".
    const uintmax_t size = fs::file_size (file, code);
    constexpr uintmax_t kLargest = std::numeric_limits<int32>::max ();
    if (!code && size > kLargest)
    {
        error = path + " is too large (" + std::to_string (size) + " bytes; at most " + std::to_string (kLargest) + ")";
        return false;
    }
    std::vector<char> bytes (code ? 0 : static_cast<size_t> (size));
    std::ifstream in (file, std::ios::binary);
    // An empty file reads zero bytes without failing, so it ends as an empty stream and the call
    // returns true.
    if (code || !in.read (bytes.data (), static_cast<std::streamsize> (bytes.size ())))
    {
        error = "cannot read " + path;
        return false;
    }
    // The caller's stream is cleared only once the whole file is in memory, so any earlier failure
    // leaves it untouched.
    stream.clear ();
    int32 written = 0;
    if (!bytes.empty () &&
        stream.write (bytes.data (), static_cast<int32> (bytes.size ()), &written) != kResultOk)
    {
        error = path + " is too large";
        return false;
    }
    // Rewound so the next reader, such as loadPreset, starts at the first byte.
    stream.rewind ();
    return true;
}

bool writeStream (OutputFile& output, const MemoryStream& stream, std::string& error)
{
    const std::vector<char>& bytes = stream.bytes ();
    if (std::fwrite (bytes.data (), 1, bytes.size (), output.stream ()) == bytes.size ())
        return true;
    // errno is read directly after the failed fwrite, before any other call can change it. The
    // output is then discarded, so no commit follows.
    error = "cannot write " + output.destination () + ": " + std::strerror (errno);
    output.discard ();
    return false;
}

bool writeFile (const std::string& path, const MemoryStream& stream, std::string& error)
{
    OutputFile output (path);
    // The && chain runs create, write and commit in order and stops at the first failure, with
    // error set by that step. Commit runs only after every byte was written.
    return output.create (error) && writeStream (output, stream, error) && output.commit (error);
}

} // namespace vst3host

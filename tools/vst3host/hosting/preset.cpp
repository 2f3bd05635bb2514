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
#include <iterator>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool savePreset (const PluginInstance& instance, MemoryStream& preset, std::string& error)
{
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
    if (instance.controller () && !instance.singleComponent ())
    {
        MemoryStream controllerState;
        if (instance.controller ()->getState (&controllerState) == kResultOk &&
            !controllerState.bytes ().empty () &&
            !file.writeChunk (controllerState.bytes ().data (),
                              static_cast<int32> (controllerState.bytes ().size ()), kControllerState))
        {
            error = "cannot write the controller state";
            return false;
        }
    }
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
    if (file.getClassID () != FUID::fromTUID (instance.classId ()))
    {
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
    if (IEditController* controller = instance.controller ())
    {
        if (!file.restoreComponentState (controller))
        {
            error = "the edit controller refused the preset's state";
            return false;
        }
        if (!instance.singleComponent () && file.contains (kControllerState) &&
            !file.restoreControllerState (controller))
        {
            error = "the edit controller refused the preset's controller state";
            return false;
        }
    }
    return true;
}

bool readFile (const std::string& path, MemoryStream& stream, std::string& error)
{
    std::ifstream in (std::filesystem::u8path (path), std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return false;
    }
    std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
    if (in.bad ())
    {
        error = "cannot read " + path;
        return false;
    }
    stream.clear ();
    int32 written = 0;
    if (!bytes.empty () &&
        stream.write (bytes.data (), static_cast<int32> (bytes.size ()), &written) != kResultOk)
    {
        error = path + " is too large";
        return false;
    }
    stream.rewind ();
    return true;
}

bool writeFile (const std::string& path, const MemoryStream& stream, std::string& error)
{
    OutputFile output (path);
    if (!output.create (error))
        return false;
    std::ofstream out (std::filesystem::u8path (output.temporaryPath ()), std::ios::binary | std::ios::trunc);
    if (out)
        out.write (stream.bytes ().data (), static_cast<std::streamsize> (stream.bytes ().size ()));
    if (out)
        out.close ();
    if (!out)
    {
        const int cause = errno;
        error = "cannot write " + path + (cause ? std::string (": ") + std::strerror (cause) : std::string ());
        return false;
    }
    return output.commit (error);
}

} // namespace vst3host

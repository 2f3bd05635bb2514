// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host presets BUNDLE, and render's --preset: the presets installed for
// a plug-in in the VST 3 preset folders.
#include "cli.h"
#include "commands.h"
#include "library_presets.h"
#include "preset_folders.h"
#include "session.h"

#include "hosting/memory_stream.h"
#include "hosting/preset.h"

#include "public.sdk/source/vst/vstpresetfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

const char* const kPresetsUsage =
    "vst3host presets BUNDLE [--class NAME]\n"
    "  Lists the presets installed for the plug-in in the VST3 preset folders, with\n"
    "  their categories and purposes; render --preset NAME loads one.\n";

namespace {

// One .vstpreset file found on disk. Category and purpose stay empty until readMetaInfo fills
// them, and only runPresets calls it.
struct InstalledPreset
{
    std::string name; // the file name without ".vstpreset"
    std::filesystem::path path;
    std::string category;
    std::string purpose;
};

// The folder lookup uses the class's own vendor when it is not empty. Otherwise it uses the
// factory's vendor, cut at the first zero or at the end of the array, since the array need not be
// terminated. If getFactoryInfo fails, the vendor is empty.
std::string vendorOf (const Session& session)
{
    if (!session.entry.vendor.empty ())
        return session.entry.vendor;
    PFactoryInfo info {};
    if (session.module->factory ()->getFactoryInfo (&info) != kResultOk)
        return {};
    return std::string (info.vendor, strnlen (info.vendor, sizeof (info.vendor)));
}

// Decodes the five predefined XML entities. &amp; comes last, so "&amp;lt;" becomes "&lt;" and not
// "<". Each search resumes one past the character just written, so that character is not scanned
// again.
std::string unescapedXml (std::string text)
{
    const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    for (const auto& [entity, character] : entities)
        for (size_t at = text.find (entity); at != std::string::npos; at = text.find (entity, at + 1))
            text.replace (at, std::char_traits<char>::length (entity), 1, character);
    return text;
}

// The value of one attribute of a meta-info chunk
// (<Attribute id="ID" value="..." .../>), empty when it has none.
std::string attributeValue (const std::string& xml, const std::string& id)
{
    // Takes the first id="ID" anywhere in the chunk. The value="..." must come before the next '>'
    // after it, or the attribute counts as having no value. The value runs up to the next double
    // quote.
    const auto at = xml.find ("id=\"" + id + "\"");
    if (at == std::string::npos)
        return {};
    const auto end = xml.find ('>', at);
    const auto value = xml.find ("value=\"", at);
    if (value == std::string::npos || value > end)
        return {};
    // 7 is the length of value=" , so first points just past the opening quote.
    const auto first = value + 7;
    const auto last = xml.find ('"', first);
    return last == std::string::npos ? std::string () : unescapedXml (xml.substr (first, last - first));
}

// Category and purpose from the file's meta-info chunk, when it has one.
void readMetaInfo (InstalledPreset& preset)
{
    MemoryStream stream;
    std::string error;
    if (!readFile (preset.path.u8string (), stream, error))
        return;
    PresetFile file (&stream);
    if (!file.readChunkList ())
        return;
    const PresetFile::Entry* info = file.getEntry (kMetaInfo);
    const auto size = static_cast<int64> (stream.bytes ().size ());
    // The entry must lie wholly inside the bytes read before it is copied. The last test is
    // written as size - offset, not offset + size, so the sum cannot overflow.
    if (!info || info->offset < 0 || info->size < 0 || info->offset > size || info->size > size - info->offset)
        return;
    const std::string xml (stream.bytes ().data () + info->offset, static_cast<size_t> (info->size));
    preset.category = attributeValue (xml, "MusicalCategory");
    preset.purpose = attributeValue (xml, "MediaComment");
}

// Every .vstpreset in the plug-in's preset folders (and their subfolders),
// sorted by name; of two of one name, the one in the earlier folder.
std::vector<InstalledPreset> installedPresets (const Session& session)
{
    std::vector<InstalledPreset> presets;
    for (const auto& folder : presetFolders (vendorOf (session), session.entry.name))
    {
        std::error_code error;
        std::vector<InstalledPreset> found;
        // Any filesystem error, including a folder that does not exist, ends the scan of that
        // folder quietly and moves on to the next one.
        for (std::filesystem::recursive_directory_iterator it (folder, error), end; !error && it != end;
             it.increment (error))
        {
            if (it->path ().extension () != ".vstpreset" || !it->is_regular_file (error))
                continue;
            const std::string name = it->path ().stem ().u8string ();
            auto same = [&] (const InstalledPreset& p) { return p.name == name; };
            // A name already taken from an earlier folder, or earlier in this folder, is skipped,
            // so the first file seen under a name wins.
            if (std::none_of (presets.begin (), presets.end (), same) && std::none_of (found.begin (), found.end (), same))
                found.push_back ({name, it->path (), {}, {}});
        }
        presets.insert (presets.end (), found.begin (), found.end ());
    }
    // std::sort is not stable, but the names are unique by now, so the result is fully determined.
    std::sort (presets.begin (), presets.end (),
               [] (const InstalledPreset& a, const InstalledPreset& b) { return a.name < b.name; });
    return presets;
}

std::string namesOf (const std::vector<InstalledPreset>& presets)
{
    std::string names;
    for (const InstalledPreset& preset : presets)
        names += "\n  " + preset.name;
    return names;
}

} // namespace

// nameOrPath is read as a file when it exists as a regular file or ends in ".vstpreset". Otherwise
// it must match an installed preset's name exactly. For example, "Warm" is looked up by name,
// while a missing "x.vstpreset" goes to readFile and fails with its error. An unknown name lists
// every installed preset in the message.
void loadLibraryPreset (Session& session, const std::string& nameOrPath)
{
    std::string path = nameOrPath;
    std::error_code error;
    const bool isFile = std::filesystem::is_regular_file (std::filesystem::u8path (nameOrPath), error);
    if (!isFile && std::filesystem::u8path (nameOrPath).extension () != ".vstpreset")
    {
        const std::vector<InstalledPreset> presets = installedPresets (session);
        auto found = std::find_if (presets.begin (), presets.end (),
                                   [&] (const InstalledPreset& p) { return p.name == nameOrPath; });
        if (found == presets.end ())
            throw UsageError ("no preset \"" + nameOrPath + "\" is installed for " + session.entry.name +
                              (presets.empty () ? std::string (" (it has no installed presets)")
                                                : "; the installed presets:" + namesOf (presets)));
        path = found->path.u8string ();
    }
    MemoryStream preset;
    std::string reason;
    if (!readFile (path, preset, reason) || !loadPreset (*session.instance, preset, reason))
        throw CommandError (path + ": " + reason);
}

int runPresets (const std::vector<std::string>& args)
{
    std::string className;
    // Exactly one positional, the bundle, is accepted; --class is taken out by the helper.
    const std::vector<std::string> positional = readPositionalsAndClass (args, className);
    if (positional.size () != 1)
        throw UsageError ("presets needs BUNDLE");

    Session session;
    session.open (positional[0], className);
    std::vector<InstalledPreset> presets = installedPresets (session);
    if (presets.empty ())
    {
        std::printf ("no presets are installed for %s; the folders looked in:\n", session.entry.name.c_str ());
        for (const auto& folder : presetFolders (vendorOf (session), session.entry.name))
            std::printf ("  %s\n", folder.u8string ().c_str ());
        return kExitOk;
    }
    // Meta-info is read only here, for listing. The widest name sets the column width, so the
    // descriptions line up after it.
    size_t width = 0;
    for (InstalledPreset& preset : presets)
    {
        readMetaInfo (preset);
        width = std::max (width, preset.name.size ());
    }
    for (const InstalledPreset& preset : presets)
    {
        // Shows "category: purpose" when both are set, and whichever one exists when only one is.
        // When neither is set, the text after the name is empty.
        std::string about = preset.category.empty () ? preset.purpose
                          : preset.purpose.empty () ? preset.category
                                                    : preset.category + ": " + preset.purpose;
        std::printf ("%-*s  %s\n", static_cast<int> (width), preset.name.c_str (), about.c_str ());
    }
    std::printf ("(%zu presets; render --preset NAME loads one)\n", presets.size ());
    return kExitOk;
}

} // namespace vst3host

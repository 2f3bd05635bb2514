// SPDX-License-Identifier: GPL-3.0-or-later
// preset-library: reads the preset library's data file, checks it against
// the plug-in's own kernel and writes every format's presets and the
// library's documentation from it.
#include "lv2presets.h"
#include "presetlibrary.h"
#include "presetsmarkdown.h"
#include "vstpresetwriter.h"

#include "pluginkernel/plugincore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The text that --help prints and every usage error appends. It is the only place the argument
// counts are described, and run checks those counts exactly.
const char* const kUsage =
    "preset-library check DATA\n"
    "  Checks the data file: exit 0 when every preset names known parameters\n"
    "  with values inside their ranges.\n"
    "preset-library vst3 DATA FOLDER\n"
    "  Writes one NAME.vstpreset per preset into FOLDER (and removes the other\n"
    "  .vstpreset files there).\n"
    "preset-library lv2 DATA PRESETS.ttl [--manifest MANIFEST.ttl]\n"
    "  Writes the LV2 presets; with --manifest, adds their entries to the end of\n"
    "  the bundle's manifest, which names PRESETS.ttl's file name.\n"
    "preset-library markdown DATA\n"
    "  Prints docs/presets.md.\n"
    "preset-library names DATA\n"
    "  Prints the presets' names, one a line.\n"
    "preset-library settings DATA NAME\n"
    "  Prints the settings of one preset as NAME=VALUE lines (as chorus-sweep\n"
    "  takes them).\n";

// A bad command line ends the process with status 2. Faults in files or data give status 1
// instead, through main's catch.
[[noreturn]] void usage (const std::string& message)
{
    std::fprintf (stderr, "preset-library: %s\n%s", message.c_str (), kUsage);
    std::exit (2);
}

// A file that cannot be opened throws the same error type as a faulty data file, so main reports
// both the same way. The path also serves as the source name that the reader's error messages
// start with.
std::vector<LibraryPreset> readLibrary (const std::string& path, const PluginBase& kernel)
{
    std::ifstream in (path);
    if (!in)
        throw PresetLibraryError ("cannot open " + path);
    return readPresetLibrary (in, path, kernel);
}

// The stream state is checked only after close, so a failure while flushing buffered bytes also
// throws. Binary mode keeps '\n' unchanged on every platform. Callers pass trunc for files written
// whole and app to add to an existing manifest.
void writeFile (const std::filesystem::path& path, const char* data, size_t size, std::ios::openmode mode)
{
    std::ofstream out (path, std::ios::binary | mode);
    out.write (data, static_cast<std::streamsize> (size));
    out.close ();
    if (!out)
        throw PresetLibraryError ("cannot write " + path.string ());
}

void writeVst3Presets (const std::vector<LibraryPreset>& presets, const std::filesystem::path& folder)
{
    // directory_iterator throws on a folder that does not exist, so the folder is created first;
    // this also lets FOLDER name a new directory.
    std::filesystem::create_directories (folder);
    // A preset renamed or removed from the data file leaves no old file behind.
    for (const auto& entry : std::filesystem::directory_iterator (folder))
        if (entry.path ().extension () == ".vstpreset")
            std::filesystem::remove (entry.path ());
    for (const LibraryPreset& preset : presets)
    {
        // Each preset becomes one file named after it; names are unique because the reader rejects
        // duplicates.
        const std::vector<char> bytes = vstPresetBytes (preset);
        writeFile (folder / vstPresetFileName (preset), bytes.data (), bytes.size (), std::ios::trunc);
    }
}

// Every command first reads and checks the data file, so a faulty library stops any command before
// anything is written. A known command with the wrong number of arguments falls through to the
// usage error at the end.
int run (const std::vector<std::string>& args)
{
    if (args.empty ())
        usage ("no command");
    if (args[0] == "--help")
    {
        std::fputs (kUsage, stdout);
        return 0;
    }
    if (args.size () < 2)
        usage ("no data file");
    const std::string& command = args[0];
    // The kernel supplies the parameter registry that the reader checks settings against and that
    // the LV2 and markdown writers take names and units from.
    PluginCore kernel;
    const std::vector<LibraryPreset> presets = readLibrary (args[1], kernel);

    // Nothing is left to do: readLibrary has already thrown on the first fault.
    if (command == "check" && args.size () == 2)
        return 0;
    if (command == "vst3" && args.size () == 3)
    {
        writeVst3Presets (presets, std::filesystem::u8path (args[2]));
        return 0;
    }
    // Accepts exactly "DATA PRESETS.ttl" or "DATA PRESETS.ttl --manifest MANIFEST.ttl"; the flag
    // anywhere else falls to the usage error.
    if (command == "lv2" && (args.size () == 3 || (args.size () == 5 && args[3] == "--manifest")))
    {
        const auto presetsPath = std::filesystem::u8path (args[2]);
        const std::string turtle = lv2PresetTurtle (presets, kernel);
        writeFile (presetsPath, turtle.data (), turtle.size (), std::ios::trunc);
        if (args.size () == 5)
        {
            // The entries name the presets file by its last path component only, e.g.
            // "out/b/presets.ttl" gives "presets.ttl". They are appended, so the manifest's
            // existing text stays in front.
            const std::string entries = lv2ManifestTurtle (presets, presetsPath.filename ().u8string ());
            writeFile (std::filesystem::u8path (args[4]), entries.data (), entries.size (), std::ios::app);
        }
        return 0;
    }
    if (command == "markdown" && args.size () == 2)
    {
        std::cout << presetsMarkdown (presets, kernel);
        // A write to stdout that failed shows in the flush result and gives status 1.
        return std::cout.flush () ? 0 : 1;
    }
    if (command == "names" && args.size () == 2)
    {
        for (const LibraryPreset& preset : presets)
            std::cout << preset.name << '\n';
        return std::cout.flush () ? 0 : 1;
    }
    if (command == "settings" && args.size () == 3)
    {
        for (const LibraryPreset& preset : presets)
        {
            // Names are compared exactly, case included; the first match is printed and the loop
            // ends there.
            if (preset.name != args[2])
                continue;
            // These are the texts as the data file wrote them, so list parameters print their
            // entry names, not indices.
            for (const auto& [name, value] : preset.settings)
                std::cout << name << '=' << value << '\n';
            return std::cout.flush () ? 0 : 1;
        }
        std::fprintf (stderr, "preset-library: no preset \"%s\" in %s\n", args[2].c_str (), args[1].c_str ());
        return 1;
    }
    // usage never returns, so run cannot reach its end without a value.
    usage ("wrong command line");
}

} // namespace

int main (int argc, char** argv)
{
    try
    {
        // argv[0] is dropped, so args[0] is the command.
        return run (std::vector<std::string> (argv + 1, argv + argc));
    }
    catch (const std::exception& e)
    {
        // The data file's errors already carry file and line; filesystem errors carry the
        // library's own message.
        std::fprintf (stderr, "preset-library: %s\n", e.what ());
        return 1;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The preset export's source text, byte for byte, and its file write that
// replaces the old file only when the new one is complete.
#include "testfiles.h"

#include "pluginkernel/presetsourcetext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>
#include <sys/stat.h>

using namespace PresetExportTest;

namespace {

void writeFile(const fs::path& path, const std::string& text)
{
    // Binary mode writes the bytes exactly as given, so later reads compare the same bytes.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(PresetSourceText, PresetNameIsTheFileNameUpToItsLastDot)
{
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {{"/home/me/My Wide.chorus.txt", "My Wide.chorus"},
                          {"/home/me/Preset_X.txt", "Preset_X"},
                          {"/home/me/NoDot", "NoDot"},
                          {"Plain.txt", "Plain"},
                          // A backslash is part of a file name here, not a folder.
                          {"/tmp/a\\b.txt", "a\\b"},
                          {"/home/me.d/file", "file"}};
    for (const auto& c : cases)
        EXPECT_EQ(PresetSourceText::presetNameForPath(c.path), c.name) << c.path;
}

TEST(PresetSourceText, TextByteForByte)
{
    const std::vector<PresetSourceText::ParameterLine> parameters{
        {0, 0.5, "Depth"}, {3, 2.0, "Input Channel"}, {12, 0.0001, "Tiny"}, {131077, 1234567.0, "Scale GUI"}};
    const std::string expected =
        "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n"
        "\t// --- Plugin Preset: My Wide.chorus\n"
        "\tPresetInfo* My Wide.chorus = new PresetInfo(index++, \"My Wide.chorus\");\n"
        "\tinitPresetParameters(My Wide.chorus->presetParameters);\n"
        "\tsetPresetParameter(My Wide.chorus->presetParameters, 0, 0.5);\t// --- Depth\n"
        "\tsetPresetParameter(My Wide.chorus->presetParameters, 3, 2);\t// --- Input Channel\n"
        "\tsetPresetParameter(My Wide.chorus->presetParameters, 12, 0.0001);\t// --- Tiny\n"
        "\tsetPresetParameter(My Wide.chorus->presetParameters, 131077, 1.23457e+06);\t// --- Scale GUI\n"
        "\taddPreset(My Wide.chorus);\n"
        "\n";
    EXPECT_EQ(PresetSourceText::make("My Wide.chorus", parameters), expected);
}

namespace {
// What a host running in a German locale gives every new stream.
struct DecimalComma : std::numpunct<char> {
    // The grouping "\3" puts a separator every three digits, so under this facet 131077 would
    // print as "131.077" and 0.25 as "0,25".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(PresetSourceText, NumbersIgnoreTheProcessLocale)
{
    // New streams take the global locale, so the text is built while the comma locale is in force.
    // The locale is restored before the check, so a failure cannot leave it set for other tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const std::string text = PresetSourceText::make("P", {{131077, 0.25, "Mix"}});
    std::locale::global(previous);
    EXPECT_NE(text.find(", 131077, 0.25);"), std::string::npos) << text;
}

TEST(PresetSourceText, WritingReplacesTheOldFileWholly)
{
    TemporaryFolder folder;
    const fs::path target = folder.path / "Preset.txt";
    // 500 bytes against 9 new ones, so a write that did not truncate would leave the x's visible.
    writeFile(target, std::string(500, 'x'));
    ASSERT_TRUE(PresetSourceText::writeReplacing(target.string(), "new text\n"));
    EXPECT_EQ(readFile(target), "new text\n") << "overwritten, not appended to";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST(PresetSourceText, AFailedWriteKeepsTheOldFile)
{
    TemporaryFolder folder;
    const fs::path target = folder.path / "Preset.txt";
    writeFile(target, "old text\n");
    // The file is read-only: not to be replaced.
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_FALSE(PresetSourceText::writeReplacing(target.string(), "new text\n"));
    EXPECT_EQ(readFile(target), "old text\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);

    // A folder that does not exist, and a path naming no file.
    EXPECT_FALSE(PresetSourceText::writeReplacing((folder.path / "missing" / "P.txt").string(), "x"));
    // The trailing slash names the folder itself, not a file in it.
    EXPECT_FALSE(PresetSourceText::writeReplacing(folder.path.string() + "/", "x"));
}

namespace {

fs::perms permissionsOf(const fs::path& path)
{
    // symlink_status reports the path itself without following a link, and masking with all drops
    // any set-id and sticky bits.
    return fs::symlink_status(path).permissions() & fs::perms::all;
}

// The folder's entries, each "name" for a file with its contents, "name ->
// target" for a symbolic link, "name/" for a folder.
std::vector<std::string> listing(const fs::path& folder)
{
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The link test comes first because is_directory follows links, which would list a link to
        // a folder as a folder.
        if (entry.is_symlink())
            entries.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
        else if (entry.is_directory())
            entries.push_back(name + "/");
        else
            entries.push_back(name + ": " + readFile(entry.path()));
    }
    // Sorted, so the comparison does not depend on the order the directory gives.
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

// What an export may and may not touch: the target (or the file its link
// names) and nothing else, whatever lies in the folder, with the replaced
// file's permissions kept.
TEST(PresetSourceText, WritingTouchesNothingButTheTarget)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> setUp;
        const char* target;  // in the folder
        bool written;
        std::vector<std::string> after;  // the folder's listing afterwards
        const char* file;                // whose permissions are checked ("" for none)
        fs::perms permissions;
    };
    // 247 + 4 = 251 bytes, so adding more than four bytes for a temporary name would pass the
    // usual 255-byte limit, yet the case expects the write to succeed.
    const std::string longName = std::string(247, 'n') + ".txt";  // 251 bytes, legal
    const Case cases[] = {
        {"the user's own file at the old fixed temporary name",
         [](const fs::path& d) {
             // A user file at the temporary name must survive the export unchanged.
             writeFile(d / "Preset_X.txt", "old");
             writeFile(d / "Preset_X.txt.part", "mine");
         },
         "Preset_X.txt", true, {"Preset_X.txt: new", "Preset_X.txt.part: mine"}, "", fs::perms::none},
        {"a link planted at the old fixed temporary name",
         [](const fs::path& d) {
             writeFile(d / "victim", "precious");
             // A link at the temporary name must be neither followed nor replaced, so "victim"
             // keeps its contents.
             fs::create_symlink("victim", d / "Preset_X.txt.part");
         },
         "Preset_X.txt", true, {"Preset_X.txt: new", "Preset_X.txt.part -> victim", "victim: precious"}, "",
         fs::perms::none},
        {"a failed export beside the user's own file at the old temporary name",
         [](const fs::path& d) {
             writeFile(d / "Preset_X.txt", "old");
             fs::permissions(d / "Preset_X.txt", fs::perms::owner_read);
             writeFile(d / "Preset_X.txt.part", "mine");
         },
         "Preset_X.txt", false, {"Preset_X.txt: old", "Preset_X.txt.part: mine"}, "Preset_X.txt",
         fs::perms::owner_read},
        {"a private file stays private",
         [](const fs::path& d) {
             writeFile(d / "P.txt", "old");
             fs::permissions(d / "P.txt", fs::perms::owner_read | fs::perms::owner_write);
         },
         "P.txt", true, {"P.txt: new"}, "P.txt", fs::perms::owner_read | fs::perms::owner_write},
        {"a group-writable file stays so",
         [](const fs::path& d) {
             writeFile(d / "P.txt", "old");
             fs::permissions(d / "P.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::group_write);
         },
         "P.txt", true, {"P.txt: new"}, "P.txt",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write},
        {"a link is written through to its file, which keeps its permissions",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             writeFile(d / "real" / "P.txt", "old");
             fs::permissions(d / "real" / "P.txt", fs::perms::owner_read | fs::perms::owner_write);
             // Writing through link.txt must change real/P.txt and keep its 0600 permissions,
             // while the link itself stays a link.
             fs::create_symlink("real/P.txt", d / "link.txt");
         },
         "link.txt", true, {"link.txt -> real/P.txt", "real/"}, "real/P.txt",
         fs::perms::owner_read | fs::perms::owner_write},
        {"a link to a link to a file not there yet makes that file",
         [](const fs::path& d) {
             fs::create_symlink("second.txt", d / "first.txt");
             // The chain first.txt to second.txt to made.txt ends at a missing file, which the
             // write is expected to create while both links stay in place.
             fs::create_symlink("made.txt", d / "second.txt");
         },
         "first.txt", true, {"first.txt -> second.txt", "made.txt: new", "second.txt -> made.txt"}, "",
         fs::perms::none},
        {"a second name (hard link) keeps the old contents",
         [](const fs::path& d) {
             writeFile(d / "P.txt", "old");
             // other.txt keeps "old", so the target is replaced by a new file rather than
             // rewritten in place.
             fs::create_hard_link(d / "P.txt", d / "other.txt");
         },
         "P.txt", true, {"P.txt: new", "other.txt: old"}, "", fs::perms::none},
        {"a folder is no target",
         [](const fs::path& d) { fs::create_directory(d / "P.txt"); },
         "P.txt", false, {"P.txt/"}, "", fs::perms::none},
        {"a name as long as a name may be",
         [](const fs::path&) {},
         longName.c_str(), true, {longName + ": new"}, "", fs::perms::none},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        c.setUp(folder.path);
        // Each case gets a fresh folder, so no case sees another's files.
        EXPECT_EQ(PresetSourceText::writeReplacing((folder.path / c.target).string(), "new"), c.written) << c.what;
        std::vector<std::string> after = c.after;
        std::sort(after.begin(), after.end());
        EXPECT_EQ(listing(folder.path), after) << c.what;
        // An empty file name means the case has no permissions or contents to check.
        if (*c.file) {
            EXPECT_EQ(static_cast<int>(permissionsOf(folder.path / c.file)), static_cast<int>(c.permissions)) << c.what;
            EXPECT_EQ(readFile(folder.path / c.file), c.written ? "new" : "old") << c.what;
        }
    }
}

TEST(PresetSourceText, ANewFileGetsThePermissionsOfTheUmask)
{
    TemporaryFolder folder;
    // With umask 027, new-file mode 0666 becomes 0640, owner read and write plus group read, which
    // the check expects; the old mask is restored before the assert so a failure cannot leave it
    // changed.
    const mode_t previous = umask(027);
    const bool written = PresetSourceText::writeReplacing((folder.path / "P.txt").string(), "new");
    umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(static_cast<int>(permissionsOf(folder.path / "P.txt")),
              static_cast<int>(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The preset export's source text, byte for byte, and its file write that
// replaces the old file only when the new one is complete.
#include "testfiles.h"

#include "pluginkernel/presetsourcetext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

using namespace PresetExportTest;

namespace {

void writeFile(const fs::path& path, const std::string& text)
{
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
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(PresetSourceText, NumbersIgnoreTheProcessLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const std::string text = PresetSourceText::make("P", {{131077, 0.25, "Mix"}});
    std::locale::global(previous);
    EXPECT_NE(text.find(", 131077, 0.25);"), std::string::npos) << text;
}

TEST(PresetSourceText, WritingReplacesTheOldFileWholly)
{
    TemporaryFolder folder;
    const fs::path target = folder.path / "Preset.txt";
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
    // The temporary file cannot be made: a folder has its name.
    fs::create_directory(folder.path / "Preset.txt.part");
    EXPECT_FALSE(PresetSourceText::writeReplacing(target.string(), "new text\n"));
    EXPECT_EQ(readFile(target), "old text\n");

    // A folder that does not exist, and a path naming no file.
    EXPECT_FALSE(PresetSourceText::writeReplacing((folder.path / "missing" / "P.txt").string(), "x"));
    EXPECT_FALSE(PresetSourceText::writeReplacing(folder.path.string() + "/", "x"));
}

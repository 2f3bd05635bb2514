// SPDX-License-Identifier: GPL-3.0-or-later
// The preset library's data file: the shipped one holds nothing the plug-in
// cannot take, and every kind of fault in a data file is refused by line.
#include "lv2presets.h"
#include "presetlibrary.h"

#include "pluginkernel/plugincore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The stream is named test.ini, so errors read as "test.ini:<line>: ...".
std::vector<LibraryPreset> read (const std::string& text, const PluginCore& kernel)
{
    std::istringstream in (text);
    return readPresetLibrary (in, "test.ini", kernel);
}

const char* const kHeader = "[Good]\npurpose = p\ncategory = c\n";

TEST (PresetLibrary, TheShippedFileFitsThePlugIn)
{
    PluginCore kernel;
    std::ifstream in (PRESET_DATA);
    ASSERT_TRUE (in);
    std::vector<LibraryPreset> presets = readPresetLibrary (in, PRESET_DATA, kernel);
    // The shipped library must hold from 12 to 16 presets, counted after every check in
    // readPresetLibrary has passed.
    EXPECT_GE (presets.size (), 12u);
    EXPECT_LE (presets.size (), 16u);
}

TEST (PresetLibrary, ValuesByNameInPlainUnitsOthersAtDefaults)
{
    PluginCore kernel;
    auto presets = read (std::string (kHeader) + "Rate = 0.5\nLFO Type = Tri\nFeedback = -50\n", kernel);
    ASSERT_EQ (presets.size (), 1u);
    for (size_t i = 0; i < kernel.registry.size (); ++i)
    {
        const PluginParameter& parameter = *kernel.registry[i];
        // Rate and Feedback are given in plain units, and the entry Tri is expected as the value
        // 1.0. Every parameter the text does not set must keep its default.
        const double expected = parameter.controlId == PluginCore::kRate       ? 0.5
                              : parameter.controlId == PluginCore::kLfoType    ? 1.0
                              : parameter.controlId == PluginCore::kFeedback   ? -50.0
                                                                               : parameter.defaultValue;
        EXPECT_EQ (presets[0].values[i], expected) << parameter.controlName;
    }
    // With no layouts line, a preset applies to every layout.
    EXPECT_EQ (presets[0].layouts, presetLayouts ());
}

struct BadFile
{
    const char* what;
    std::string text;
    const char* message; // part of the error
};

class PresetLibraryFaults : public ::testing::TestWithParam<BadFile>
{
};

TEST_P (PresetLibraryFaults, AreRefusedWithTheLine)
{
    PluginCore kernel;
    try
    {
        read (GetParam ().text, kernel);
        // Reaching this line means the faulty text was read without an exception.
        FAIL () << "accepted";
    }
    catch (const PresetLibraryError& e)
    {
        // The expected message only has to appear somewhere in the error text.
        EXPECT_NE (std::string (e.what ()).find (GetParam ().message), std::string::npos) << e.what ();
    }
}

// The lambda names each case by its what field, so a failure reports the fault by name.
INSTANTIATE_TEST_SUITE_P (
    Cases, PresetLibraryFaults,
    ::testing::Values (
        BadFile {"UnknownParameter", std::string (kHeader) + "Speed = 1\n", "test.ini:4: the plug-in has no parameter \"Speed\""},
        BadFile {"AboveItsRange", std::string (kHeader) + "Rate = 1.3\n", "test.ini:4: \"Rate\" = 1.3 is outside its range, 0.02 to 1.25"},
        BadFile {"BelowItsRange", std::string (kHeader) + "WetMix = 20\n", "outside its range, 25 to 75"},
        BadFile {"NotANumber", std::string (kHeader) + "Depth = lots\n", "\"lots\" is not a number"},
        BadFile {"NotFinite", std::string (kHeader) + "Depth = nan\n", "\"nan\" is not a number"},
        BadFile {"UnknownEntry", std::string (kHeader) + "LFO Type = Square\n", "\"Square\" is no entry of \"LFO Type\""},
        BadFile {"EditorView", std::string (kHeader) + "VIEW = Options\n", "\"VIEW\" belongs to the editor"},
        BadFile {"EditorSize", std::string (kHeader) + "Scale GUI = Large\n", "\"Scale GUI\" belongs to the editor"},
        BadFile {"SetTwice", std::string (kHeader) + "Rate = 1\nRate = 0.5\n", "test.ini:5: \"Rate\" is set twice"},
        BadFile {"TwoOfOneName", std::string (kHeader) + kHeader, "test.ini:4: a second preset named \"Good\""},
        BadFile {"NoPurpose", "[A]\ncategory = c\n[B]\n", "test.ini:1: the preset \"A\" has no purpose"},
        BadFile {"NoCategory", "[A]\npurpose = p\n", "test.ini:1: the preset \"A\" has no category"},
        BadFile {"SettingOutsideAPreset", "Rate = 1\n", "test.ini:1: a setting before the first"},
        BadFile {"NameNoFileCanHave", "[A/B]\n", "cannot name a preset file"},
        BadFile {"UnknownLayout", std::string (kHeader) + "layouts = stereo, quad\n", "unknown layout \"quad\""},
        BadFile {"NoPreset", "# nothing\n", "holds no preset"}),
    [] (const ::testing::TestParamInfo<BadFile>& testCase) { return std::string (testCase.param.what); });

TEST (PresetLibrary, Lv2SymbolsFollowTheBundlesRule)
{
    // Spaces and punctuation become underscores, and letters keep their case.
    EXPECT_EQ (lv2Symbol ("LFO Type"), "LFO_Type");
    EXPECT_EQ (lv2Symbol ("Scale GUI"), "Scale_GUI");
    EXPECT_EQ (lv2Symbol ("OffOn"), "OffOn");
    EXPECT_EQ (lv2Symbol ("a-b.c_d"), "a_b_c_d");
}

TEST (PresetLibrary, Lv2PresetsLeaveTheEditorsPortsAlone)
{
    PluginCore kernel;
    auto presets = read (std::string (kHeader) + "Rate = 0.22\nDepth = 50\n", kernel);
    const std::string turtle = lv2PresetTurtle (presets, kernel);
    // The editor's VIEW and Scale GUI parameters must not appear as ports in the Turtle.
    EXPECT_EQ (turtle.find ("\"VIEW\""), std::string::npos);
    EXPECT_EQ (turtle.find ("\"Scale_GUI\""), std::string::npos);
    // The shortest decimal that reads back as the float the VST3 state holds.
    EXPECT_NE (turtle.find ("lv2:symbol \"Rate\" ;\n        pset:value 0.22\n"), std::string::npos) << turtle;
    // The LFO Type default is written as 0.0, and Depth's whole value 50 is written with a ".0".
    EXPECT_NE (turtle.find ("lv2:symbol \"LFO_Type\" ;\n        pset:value 0.0\n"), std::string::npos) << turtle;
    EXPECT_NE (turtle.find ("lv2:symbol \"Depth\" ;\n        pset:value 50.0\n"), std::string::npos) << turtle;
}

} // namespace

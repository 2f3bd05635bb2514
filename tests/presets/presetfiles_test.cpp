// SPDX-License-Identifier: GPL-3.0-or-later
// The built .vstpreset files of the preset library: loaded in the module
// they give exactly the data file's values, they render the demo's pad
// cleanly and each differently, and vst3host finds them by name.
#include "cli_support.h"
#include "demopad.h"
#include "presetlibrary.h"
#include "vstpresetwriter.h"

#include "hosting/host_application.h"
#include "hosting/memory_stream.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/preset.h"

#include "pluginkernel/plugincore.h"

#include <gtest/gtest.h>

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using clitest::Result;
using clitest::runHost;
using clitest::Sound;
using clitest::TempFolder;

namespace {

const std::string kBundle = BRISVAN_BUNDLE;

std::vector<LibraryPreset> library ()
{
    PluginCore kernel;
    std::ifstream in (PRESET_DATA);
    return readPresetLibrary (in, PRESET_DATA, kernel);
}

std::string presetFile (const LibraryPreset& preset)
{
    return std::string (PRESET_DIR) + "/" + vstPresetFileName (preset);
}

// Interleaves by inserting each mono sample twice, so frame i holds the same value on both
// channels. The 7 s pad gives 336000 frames.
Sound stereoPad ()
{
    Sound pad;
    pad.channels = 2;
    pad.sampleRate = 48000;
    for (float sample : demoPad ())
        pad.samples.insert (pad.samples.end (), 2, sample);
    return pad;
}

class PresetFiles : public ::testing::Test
{
protected:
    // Runs the host's render command with a 0.5 s tail. The prefix goes in front of the command,
    // for example a HOME assignment. A failed run returns an empty Sound, so later checks fail
    // instead of reading a missing file.
    Sound render (const std::string& input, std::vector<std::string> options, const std::string& prefix = "")
    {
        const std::string output = temp.path ("out.wav");
        std::vector<std::string> args {"render", kBundle, input, output, "--quiet", "--tail", "0.5"};
        args.insert (args.end (), options.begin (), options.end ());
        Result result = runHost (args, temp, prefix);
        EXPECT_EQ (result.exitCode, 0) << result.err;
        return result.exitCode == 0 ? clitest::readSound (output) : Sound {};
    }

    // A home folder whose user preset folder holds the built library.
    std::string installInHome ()
    {
        // The user preset folder inside the test's own home folder, with the vendor and plug-in
        // folder names the host looks under.
        const auto folder = std::filesystem::u8path (temp.path ("home/.vst3/presets/Orbrook Audio/BrisvanV0030"));
        std::filesystem::create_directories (folder);
        for (const auto& entry : std::filesystem::directory_iterator (PRESET_DIR))
            std::filesystem::copy_file (entry.path (), folder / entry.path ().filename ());
        // The prefix points HOME at that folder for the commands that are run with it.
        return "HOME='" + temp.path ("home") + "' ";
    }

    TempFolder temp;
    const std::vector<LibraryPreset> presets = library ();
};

TEST_F (PresetFiles, EachLoadsInTheModuleWithExactlyItsValues)
{
    std::string error;
    auto module = vst3host::Module::load (kBundle, error);
    ASSERT_TRUE (module) << error;
    vst3host::ClassEntry entry;
    ASSERT_TRUE (module->findClass (kVstAudioEffectClass, entry));
    vst3host::HostApplication host;
    size_t files = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator (PRESET_DIR))
        ++files;
    // The directory must hold one file per preset. A stray or missing file makes the counts
    // differ.
    EXPECT_EQ (files, presets.size ()) << "one file per preset, no other";

    for (const LibraryPreset& preset : presets)
    {
        SCOPED_TRACE (preset.name);
        auto instance = vst3host::PluginInstance::create (module->factory (), entry.cid, &host, error);
        ASSERT_TRUE (instance) << error;
        vst3host::MemoryStream file, state;
        ASSERT_TRUE (vst3host::readFile (presetFile (preset), file, error)) << error;
        ASSERT_TRUE (vst3host::loadPreset (*instance, file, error)) << error;
        // Reads back the component state that the preset put in place, to compare it with the data
        // file.
        ASSERT_EQ (instance->component ()->getState (&state), Steinberg::kResultOk);

        // int64 version, one double per parameter, int16 bypass (little-endian).
        const std::vector<char>& bytes = state.bytes ();
        // The size follows from the layout in the comment above. For example, 10 parameters give 8
        // + 80 + 2 = 90 bytes.
        ASSERT_EQ (bytes.size (), 8 + preset.values.size () * 8 + 2);
        for (size_t i = 0; i < preset.values.size (); ++i)
        {
            double value = 0;
            std::memcpy (&value, bytes.data () + 8 + i * 8, 8);
            // Expects the data file's value after rounding to float and widening back to double,
            // because the state's doubles only hold float-rounded values.
            EXPECT_EQ (value, static_cast<double> (static_cast<float> (preset.values[i]))) << "parameter " << i;
        }
        // This is the low byte of the little-endian int16 bypass, so zero here means not bypassed.
        EXPECT_EQ (bytes[bytes.size () - 2], 0) << "not bypassed";
        const std::string text (file.bytes ().begin (), file.bytes ().end ());
        // The preset file's own text must carry the category in its MusicalCategory attribute.
        EXPECT_NE (text.find ("id=\"MusicalCategory\" value=\"" + preset.category + "\""), std::string::npos);
    }
}

TEST_F (PresetFiles, EachRendersThePadCleanlyAndDifferently)
{
    const std::string pad = temp.path ("pad.wav");
    const Sound input = stereoPad ();
    clitest::writeSound (pad, input);
    std::vector<Sound> renders;
    for (const LibraryPreset& preset : presets)
    {
        SCOPED_TRACE (preset.name);
        Sound out = render (pad, {"--preset", presetFile (preset)});
        ASSERT_EQ (out.channels, 2);
        // The 0.5 s tail makes the output longer than the input.
        ASSERT_GT (out.frames (), input.frames ());
        for (int c = 0; c < 2; ++c)
        {
            double peak = 0, sum = 0;
            bool finite = true;
            for (size_t i = 0; i < out.frames (); ++i)
            {
                finite = finite && std::isfinite (out.at (i, c));
                peak = std::max (peak, static_cast<double> (std::fabs (out.at (i, c))));
                sum += out.at (i, c);
            }
            EXPECT_TRUE (finite) << "channel " << c;
            EXPECT_LT (peak, 1.0) << "channel " << c;
            EXPECT_GT (peak, 0.1) << "channel " << c;
            // A channel mean above 1e-3 in size counts as a DC offset.
            EXPECT_LT (std::fabs (sum / static_cast<double> (out.frames ())), 1e-3) << "DC on channel " << c;
        }
        renders.push_back (std::move (out));
    }
    // Every pair of renders is compared once, so 12 presets give 66 pairs. Only the frames that
    // both renders share are compared.
    for (size_t a = 0; a < renders.size (); ++a)
        for (size_t b = a + 1; b < renders.size (); ++b)
        {
            double largest = 0;
            for (size_t i = 0; i < std::min (renders[a].samples.size (), renders[b].samples.size ()); ++i)
                largest = std::max (largest, static_cast<double> (std::fabs (renders[a].samples[i] - renders[b].samples[i])));
            EXPECT_GT (largest, 0.01) << presets[a].name << " and " << presets[b].name << " render alike";
        }
}

TEST_F (PresetFiles, InstalledPresetsAreListedWithTheirPurposes)
{
    const std::string home = installInHome ();
    Result result = runHost ({"presets", kBundle}, temp, home);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    for (const LibraryPreset& preset : presets)
        EXPECT_NE (result.out.find (preset.name), std::string::npos) << preset.name;
    const LibraryPreset& first = presets.front ();
    // The listing must show the first preset's category and purpose as "category: purpose".
    EXPECT_NE (result.out.find (first.category + ": " + first.purpose), std::string::npos) << result.out;
}

TEST_F (PresetFiles, ByNameAsByFileWithSetOnTop)
{
    const std::string home = installInHome ();
    const std::string input = temp.path ("in.wav");
    clitest::writeSound (input, clitest::makeSignal (2, 48000, 24000));
    // The file path is given directly, with no home prefix, so this render does not depend on the
    // installed copy.
    Sound byFile = render (input, {"--preset", std::string (PRESET_DIR) + "/Mono-Safe Chorus.vstpreset"});
    Sound byName = render (input, {"--preset", "Mono-Safe Chorus"}, home);
    // Finding the preset by name in the home folder must render exactly as loading the file does.
    EXPECT_EQ (byName.samples, byFile.samples);
    // "Mono" output: both sides the left unit's; "Stereo" given on top.
    bool same = true;
    for (size_t i = 0; i < byName.frames (); ++i)
        same = same && byName.at (i, 0) == byName.at (i, 1);
    EXPECT_TRUE (same);
    // The --set option is applied after the preset, overriding its output channel. The two sides
    // then have to differ.
    Sound stereo = render (input, {"--preset", "Mono-Safe Chorus", "--set", "OutputChannel=Stereo"}, home);
    same = true;
    for (size_t i = 0; i < stereo.frames (); ++i)
        same = same && stereo.at (i, 0) == stereo.at (i, 1);
    EXPECT_FALSE (same);
}

TEST_F (PresetFiles, AnUnknownNameListsTheInstalledOnesAndExits2)
{
    const std::string home = installInHome ();
    clitest::writeSound (temp.path ("in.wav"), clitest::makeSignal (2, 48000, 4800));
    Result result = runHost ({"render", kBundle, temp.path ("in.wav"), temp.path ("out.wav"), "--preset", "Nothing Like It"},
                             temp, home);
    // An unknown preset name exits with code 2. Each installed preset name is listed on its own
    // line, indented two spaces, and no output file is written.
    EXPECT_EQ (result.exitCode, 2);
    EXPECT_NE (result.err.find ("no preset \"Nothing Like It\""), std::string::npos) << result.err;
    for (const LibraryPreset& preset : presets)
        EXPECT_NE (result.err.find ("\n  " + preset.name + "\n"), std::string::npos) << preset.name;
    EXPECT_FALSE (std::filesystem::exists (temp.path ("out.wav")));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The vst3host program on the project's own plug-in bundle.
#include "cli_support.h"

#include <gtest/gtest.h>

#include <cmath>

using clitest::readSound;
using clitest::Result;
using clitest::runHost;
using clitest::Sound;
using clitest::TempFolder;

namespace {

// The bundle path comes from a build definition, and every test passes it to the host program as
// the plug-in to load.
const std::string kBundle = BRISVAN_BUNDLE;

// Each test gets a fresh temporary folder with a two-channel input file written in SetUp; render
// runs the host on that file and reads back the output.
class BrisvanCli : public ::testing::Test
{
protected:
    void SetUp () override
    {
        input = temp.path ("in.wav");
        output = temp.path ("out.wav");
        // The source is kept so that later checks can compare output against it sample by sample.
        source = clitest::makeSignal (2, 48000, 24000);
        clitest::writeSound (input, source);
    }

    Sound render (std::vector<std::string> options)
    {
        // The test's own options are appended after the fixed arguments. A non-zero exit is
        // reported together with the host's error text, but the output file is still read.
        std::vector<std::string> args {"render", kBundle, input, output, "--quiet"};
        args.insert (args.end (), options.begin (), options.end ());
        Result result = runHost (args, temp);
        EXPECT_EQ (result.exitCode, 0) << result.err;
        return readSound (output);
    }

    // Largest difference from the input over the input's frames, and
    // whether every output sample is finite.
    double differenceFromInput (const Sound& out, bool& finite) const
    {
        double largest = 0;
        finite = true;
        // Output samples past the input's length, such as the tail, count only towards finiteness
        // and never towards the difference.
        for (size_t i = 0; i < out.samples.size (); ++i)
        {
            finite = finite && std::isfinite (out.samples[i]);
            if (i < source.samples.size ())
                largest = std::max (largest, static_cast<double> (std::fabs (out.samples[i] - source.samples[i])));
        }
        return largest;
    }

    TempFolder temp;
    std::string input, output;
    Sound source;
};

} // namespace

TEST_F (BrisvanCli, InfoListsTheEffectClassAndItsParameters)
{
    Result result = runHost ({"info", kBundle}, temp);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // Each expected piece is searched for anywhere in the info output, so order and extra lines
    // don't matter; the Rate piece also spans the following line with its range.
    for (const char* expected : {"class 0: \"BrisvanV0030\" category \"Audio Module Class\"",
                                 "cid {C41E9D07-5B2A-3E68-8F1D-92A07B3C5E14}", "audio input 0: \"Stereo Input\" main",
                                 "id 39 \"OffOn\" units \"\" flags 0x9 automate,list steps 1 default 0 \"SWITCH OFF\"",
                                 "\"Bypass\" units \"\" flags 0x10001 automate,bypass", "parameters: 150",
                                 "\"Rate\" units \"Hz\" flags 0x1 automate steps 0 default 0.531351 \"0.18\" unit 0\n"
                                 "      values 0.02 to 1.25, default 0.18\n",
                                 "values 0 to 3, default 0, entries \"Stereo\", \"Left\", \"Right\", \"Swap\"\n"})
        EXPECT_NE (result.out.find (expected), std::string::npos) << expected << "\n" << result.out;
}

TEST_F (BrisvanCli, SwitchedOffPassesTheInputThroughAndSwitchedOnChangesIt)
{
    bool finite = false;
    Sound dry = render ({});
    ASSERT_EQ (dry.channels, 2);
    ASSERT_GE (dry.frames (), source.frames ());
    // With no options the chorus stays switched off, so the output must match the input to within
    // 1e-6 over the input's frames.
    EXPECT_LT (differenceFromInput (dry, finite), 1e-6);
    EXPECT_TRUE (finite);

    Sound wet = render ({"--set", "OffOn=SWITCH ON"});
    ASSERT_GE (wet.frames (), source.frames ());
    // Switched on, at least one sample must differ from the input by more than 0.01.
    EXPECT_GT (differenceFromInput (wet, finite), 0.01);
    EXPECT_TRUE (finite);

    Sound mono = render ({"--layout", "mono-stereo", "--set", "OffOn=1", "--tail", "0.1"});
    EXPECT_EQ (mono.channels, 2);
    // A tail of 0.1 s at 48000 Hz adds 4800 frames past the source, and the mono-stereo layout
    // still yields two output channels.
    EXPECT_EQ (mono.frames (), source.frames () + 4800);
}

// What is set before the render is heard from the first frame on.
TEST_F (BrisvanCli, SettingsAreHeardFromTheFirstFrame)
{
    Sound quiet = render ({"--set", "Volume=0.1", "--tail", "0"});
    ASSERT_GE (quiet.frames (), source.frames ());
    double largest = 0;
    // Only the first 4096 frames of channel 0 are checked. Each must be a tenth of the input, so a
    // setting that arrived late would show as early samples at full level.
    for (size_t frame = 0; frame < 4096; ++frame)
        largest = std::max (largest, std::fabs (static_cast<double> (quiet.at (frame, 0)) - 0.1 * source.at (frame, 0)));
    EXPECT_LT (largest, 1e-6);
}

// A normalized list value plays the entry the host shows for it: 0.8 is
// "SWITCH ON".
TEST_F (BrisvanCli, NormalizedListValuesPlayTheEntryShown)
{
    bool finite = false;
    Sound wet = render ({"--set-normalized", "OffOn=0.8", "--tail", "0"});
    EXPECT_GT (differenceFromInput (wet, finite), 0.01);
    EXPECT_TRUE (finite);
}

TEST_F (BrisvanCli, BypassWinsOverTheSwitchedOnChorus)
{
    bool finite = false;
    // Bypass given together with the switched-on chorus must still leave the input unchanged to
    // within 1e-6.
    Sound out = render ({"--set", "OffOn=SWITCH ON", "--bypass", "--tail", "0"});
    EXPECT_LT (differenceFromInput (out, finite), 1e-6);
}

TEST_F (BrisvanCli, StateSurvivesSaveAndLoad)
{
    std::string preset = temp.path ("chorus.vstpreset");
    Result saved = runHost ({"state", "save", kBundle, preset, "--set", "OffOn=SWITCH ON", "--set", "Depth=80",
                             "--set", "InputChannel=Swap"},
                            temp);
    ASSERT_EQ (saved.exitCode, 0) << saved.err;
    Result loaded = runHost ({"state", "load", kBundle, preset}, temp);
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;
    // Feedback was not set when saving, so its listing shows a value the save left untouched.
    for (const char* expected : {"39 \"OffOn\" = SWITCH ON", "2 \"Depth\" = 80.00 %", "8 \"InputChannel\" = Swap",
                                 "3 \"Feedback\" = 0.00 %"})
        EXPECT_NE (loaded.out.find (expected), std::string::npos) << expected << "\n" << loaded.out;

    // Loaded into a render and saved again, the state comes back unchanged.
    std::string again = temp.path ("again.vstpreset");
    // The render's sound is discarded; only the state written through --state-out matters, and its
    // listing must equal the first listing exactly.
    render ({"--state-in", preset, "--state-out", again, "--tail", "0"});
    Result reloaded = runHost ({"state", "load", kBundle, again}, temp);
    EXPECT_EQ (reloaded.out, loaded.out);
}

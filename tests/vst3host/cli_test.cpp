// SPDX-License-Identifier: GPL-3.0-or-later
// The vst3host program on the test gain module: argument errors, and what
// render and state do with audio, parameters, MIDI and presets.
#include "cli_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

using clitest::readSound;
using clitest::Result;
using clitest::runHost;
using clitest::Sound;
using clitest::TempFolder;

namespace {

const std::string kBundle = HOST_TEST_GAIN_BUNDLE;
// A render without --tail should end up this many frames longer than its input.
constexpr size_t kTail = 100; // the test module's tail in samples

// Each test gets its own folder with a 4800-frame stereo input at 48 kHz (0.1 s) in in.wav; every
// render writes over out.wav.
class VstHostCli : public ::testing::Test
{
protected:
    void SetUp () override
    {
        input = temp.path ("in.wav");
        output = temp.path ("out.wav");
        // The times used by ramps and MIDI below are fractions of this 0.1 s: 0.05 s is frame
        // 2400, 0.08 s is frame 3840.
        source = clitest::makeSignal (2, 48000, 4800);
        clitest::writeSound (input, source);
    }

    // Options come after the fixed bundle, input, output and --quiet, so each test passes only
    // what it varies.
    Result render (std::vector<std::string> options)
    {
        std::vector<std::string> args {"render", kBundle, input, output, "--quiet"};
        args.insert (args.end (), options.begin (), options.end ());
        return runHost (args, temp);
    }

    // The gain the output shows against the input at one frame and channel.
    double gainAt (const Sound& out, size_t frame, int channel = 0) const
    {
        // The ratio recovers the gain only where the source is not zero, so callers pick frames
        // such as 1000 where the sines are well away from a crossing.
        return out.at (frame, channel) / source.at (frame, channel);
    }

    TempFolder temp;
    std::string input, output;
    Sound source;
};

} // namespace

// Each case must exit with 2, the code the help lists for a wrong command line, and its message
// must appear somewhere in stderr.
TEST (VstHostArguments, WrongCommandLinesExitWithUsageErrors)
{
    TempFolder temp;
    std::string in = temp.path ("in.wav"), out = temp.path ("out.wav");
    // A real input exists, so each case fails on its argument and not on a missing file.
    clitest::writeSound (in, clitest::makeSignal (2, 48000, 480));
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are matched as substrings, so each names only its distinctive part, not the whole
    // line.
    const Case cases[] = {
        {{}, "usage"},
        {{"play", kBundle}, "unknown command \"play\""},
        {{"info"}, "missing BUNDLE"},
        {{"info", kBundle, "extra"}, "too many arguments"},
        {{"info", kBundle, "--colour"}, "unknown option --colour"},
        {{"render", kBundle, in}, "render needs BUNDLE IN.wav OUT.wav"},
        {{"render", kBundle, in, out, "--block-size", "0"}, "--block-size: 0 is outside 1 to 65536"},
        {{"render", kBundle, in, out, "--block-size=abc"}, "not a whole number"},
        {{"render", kBundle, in, out, "--block-size"}, "option --block-size needs a value"},
        {{"render", kBundle, in, out, "--sample-rate", "nan"}, "is not a number"},
        {{"render", kBundle, in, out, "--quiet=yes"}, "option --quiet takes no value"},
        {{"render", kBundle, in, out, "--quiet", "--progress"}, "--quiet and --progress exclude each other"},
        {{"render", kBundle, in, out, "--set", "Gain"}, "wants NAME=VALUE"},
        {{"render", kBundle, in, out, "--set", "Volume=1"}, "no parameter \"Volume\""},
        {{"render", kBundle, in, out, "--set", "Gain=7"}, "outside the range of \"Gain\""},
        {{"render", kBundle, in, out, "--set", "Mode=Sideways"}, "\"Sideways\" is no value of \"Mode\""},
        {{"render", kBundle, in, out, "--set-normalized", "Gain=1.5"}, "outside 0 to 1"},
        {{"render", kBundle, in, out, "--ramp", "Gain=1"}, "wants VALUE@SECONDS"},
        {{"render", kBundle, in, out, "--ramp", "Gain=1@1,0@0.5"}, "must not go backwards"},
        {{"render", kBundle, in, out, "--layout", "quad"}, "unknown layout \"quad\""},
        {{"render", kBundle, in, out, "--cc", "200=1"}, "MIDI controller: 200 is outside 0 to 127"},
        {{"render", kBundle, in, out, "--cc", "pitchbend=9000"}, "pitch bend: 9000 is outside"},
        {{"render", kBundle, in, out, "--format", "mp3"}, "--format must be"},
        {{"render", kBundle, in, in}, "must be another file than IN.wav"},
        {{"state"}, "state needs save or load"},
        {{"state", "copy", kBundle}, "unknown state command"},
        {{"state", "save", kBundle}, "state save needs BUNDLE OUT.vstpreset"},
    };
    for (const Case& c : cases)
    {
        Result result = runHost (c.args, temp);
        std::string line;
        // The joined arguments only label a failing case in the test output.
        for (const auto& arg : c.args)
            line += arg + " ";
        EXPECT_EQ (result.exitCode, 2) << line << "\n" << result.err;
        EXPECT_NE (result.err.find (c.message), std::string::npos) << line << "\n" << result.err;
    }
}

// Command lines that parse but then fail to load a bundle, read an input or write an output must
// exit with 1 instead.
TEST (VstHostArguments, FailuresToLoadOrReadExitWithOne)
{
    TempFolder temp;
    std::string in = temp.path ("in.wav"), out = temp.path ("out.wav"), junk = temp.path ("junk.vstpreset");
    clitest::writeSound (in, clitest::makeSignal (2, 48000, 480));
    {
        // junk holds text, not a preset, so the preset cases fail on content and not on a missing
        // file.
        std::FILE* file = std::fopen (junk.c_str (), "wb");
        std::fputs ("not a preset at all, just text", file);
        std::fclose (file);
    }
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"info", "/nonexistent/Nothing.vst3"}, "no such bundle"},
        {{"info", HOST_TEST_FAILING_BUNDLE}, HOST_TEST_ENTRY_FUNCTION " failed"},
        {{"info", kBundle, "--class", "Nothing"}, "no class \"Nothing\""},
        {{"render", "/nonexistent/Nothing.vst3", in, out}, "no such bundle"},
        {{"render", kBundle, temp.path ("missing.wav"), out}, "cannot read"},
        {{"render", kBundle, in, temp.path ("no/such/folder/out.wav")}, "cannot write"},
        {{"render", kBundle, in, out, "--layout", "stereo-mono"}, "refuses the layout stereo-mono"},
        {{"render", kBundle, in, out, "--cc", "1=64"}, "maps no parameter to MIDI controller 1"},
        {{"render", kBundle, in, out, "--state-in", junk}, "not a VST3 preset"},
        {{"state", "load", kBundle, junk}, "not a VST3 preset"},
        {{"state", "load", kBundle, temp.path ("missing.vstpreset")}, "cannot open"},
    };
    for (const Case& c : cases)
    {
        Result result = runHost (c.args, temp);
        std::string line;
        for (const auto& arg : c.args)
            line += arg + " ";
        EXPECT_EQ (result.exitCode, 1) << line << "\n" << result.err;
        EXPECT_NE (result.err.find (c.message), std::string::npos) << line << "\n" << result.err;
    }
}

TEST_F (VstHostCli, InfoShowsClassesBusesAndParameters)
{
    Result result = runHost ({"info", kBundle}, temp);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // Each expected text only has to occur somewhere in standard output, so line order and extra
    // lines do not matter.
    for (const char* expected : {"vendor \"Host Test Vendor\"", "class 0: \"HostTestGain\" category \"Audio Module Class\"",
                                 "sub-categories \"Fx\"", "processor with a separate edit controller",
                                 "audio input 1: \"Side In\" aux", "event input 0: \"Events\"", "tail: 100 samples",
                                 "id 2 \"Bypass\" units \"\" flags 0x10001 automate,bypass steps 1 default 0 \"Off\"",
                                 "id 3 \"Mode\" units \"\" flags 0x9 automate,list steps 1 default 0 \"Normal\""})
        EXPECT_NE (result.out.find (expected), std::string::npos) << expected << "\n" << result.out;
}

TEST_F (VstHostCli, RenderAppliesPlainListAndNormalizedValues)
{
    // Plain Gain 0.5 with Mode Invert must give -0.5 on both channels, frame 1000 well inside the
    // input.
    ASSERT_EQ (render ({"--set", "Gain=0.5", "--set", "Mode=Invert"}).exitCode, 0);
    Sound out = readSound (output);
    ASSERT_EQ (out.channels, 2);
    EXPECT_EQ (out.sampleRate, 48000);
    EXPECT_NEAR (gainAt (out, 1000, 0), -0.5, 1e-6);
    EXPECT_NEAR (gainAt (out, 1000, 1), -0.5, 1e-6);

    // Parameter 1 is Gain; normalized 0.75 of its 0 to 2 range is 1.5.
    ASSERT_EQ (render ({"--set-normalized", "1=0.75"}).exitCode, 0);
    EXPECT_NEAR (gainAt (readSound (output), 1000), 1.5, 1e-6);
}

TEST_F (VstHostCli, RenderAddsThePluginsTailOrTheOneAskedFor)
{
    // With no option the module's own tail is added: 4800 + 100 = 4900 frames.
    ASSERT_EQ (render ({}).exitCode, 0);
    EXPECT_EQ (readSound (output).frames (), source.frames () + kTail);
    // 4800 frames in blocks of 512 end with a partial block; the blocks of
    // the tail after it must hear silence.
    ASSERT_EQ (render ({"--tail", "0.05"}).exitCode, 0);
    Sound out = readSound (output);
    // 0.05 s at 48 kHz is 2400 frames.
    ASSERT_EQ (out.frames (), source.frames () + 2400);
    // Exact zeros: the default gain on silent input must give silence.
    for (size_t f = source.frames (); f < out.frames (); ++f)
        ASSERT_EQ (out.at (f, 0), 0.0f) << "tail frame " << f;
    ASSERT_EQ (render ({"--tail", "0"}).exitCode, 0);
    EXPECT_EQ (readSound (output).frames (), source.frames ());
    // 0.01 s is 480 frames, and a block size of 7, which divides neither 4800 nor 480, must not
    // change the length.
    ASSERT_EQ (render ({"--tail", "0.01", "--block-size", "7"}).exitCode, 0);
    EXPECT_EQ (readSound (output).frames (), source.frames () + 480);
    // --max-tail 0.001 caps the module's 100-frame tail at 48 frames.
    ASSERT_EQ (render ({"--max-tail", "0.001"}).exitCode, 0);
    EXPECT_EQ (readSound (output).frames (), source.frames () + 48);
}

// Float output carries the fmt chunk readers expect of a non-PCM format
// (18 bytes, with an empty extension) and a fact chunk with the frame count;
// libsndfile reads the samples back unchanged.
TEST_F (VstHostCli, FloatOutputHasAnExtendedFmtChunkAndAFactChunk)
{
    // No tail, so the data chunk holds exactly the input's frames.
    ASSERT_EQ (render ({"--tail", "0"}).exitCode, 0);
    std::ifstream file (output, std::ios::binary);
    const std::string bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
    // Fields are read little-endian byte by byte, whatever the byte order of the machine running
    // the test.
    auto u16 = [&] (size_t at) {
        return static_cast<uint32_t> (static_cast<unsigned char> (bytes[at])) |
               static_cast<uint32_t> (static_cast<unsigned char> (bytes[at + 1])) << 8;
    };
    auto u32 = [&] (size_t at) { return u16 (at) | u16 (at + 2) << 16; };
    const size_t frames = source.frames ();
    // 58 header bytes: 12 for RIFF and WAVE, 8 + 18 for fmt, 8 + 4 for fact, 8 for the data
    // header; 4800 frames of 2 channels of 4 bytes add 38400.
    ASSERT_EQ (bytes.size (), 58 + frames * 2 * 4);
    EXPECT_EQ (bytes.substr (0, 4), "RIFF");
    // The RIFF size counts every byte after its first 8.
    EXPECT_EQ (u32 (4), bytes.size () - 8);
    EXPECT_EQ (bytes.substr (8, 8), "WAVEfmt ");
    EXPECT_EQ (u32 (16), 18u); // fmt chunk size
    EXPECT_EQ (u16 (20), 3u); // WAVE_FORMAT_IEEE_FLOAT
    EXPECT_EQ (u16 (22), 2u); // channels
    EXPECT_EQ (u32 (24), 48000u); // frames per second
    // 48000 frames per second times 8 bytes per frame is 384000.
    EXPECT_EQ (u32 (28), 48000u * 8); // bytes per second
    EXPECT_EQ (u16 (32), 8u); // bytes per frame
    EXPECT_EQ (u16 (34), 32u); // bits per sample
    EXPECT_EQ (u16 (36), 0u); // extension size
    EXPECT_EQ (bytes.substr (38, 4), "fact");
    EXPECT_EQ (u32 (42), 4u);
    EXPECT_EQ (u32 (46), frames);
    EXPECT_EQ (bytes.substr (50, 4), "data");
    EXPECT_EQ (u32 (54), frames * 2 * 4);

    // With the default gain of 1 the float output must equal the input exactly; every 97th frame
    // of channel 1 is checked.
    Sound out = readSound (output);
    ASSERT_EQ (out.frames (), frames);
    for (size_t f = 0; f < frames; f += 97)
        ASSERT_EQ (out.at (f, 1), source.at (f, 1)) << "frame " << f;
}

TEST_F (VstHostCli, RampsSendSeveralPointsPerBlock)
{
    // One 4800-frame block with 4 points: gains 0, 0.5, 1, 1.5 at offsets
    // 0, 1200, 2400, 3600 and 2 on the last frame.
    ASSERT_EQ (render ({"--block-size", "4800", "--tail", "0", "--ramp", "Gain=0@0,2@0.1"}).exitCode, 0);
    Sound out = readSound (output);
    // Between points the gain stays at the last one: at frame 1300 a straight line would give 2 ×
    // 1300 / 4800 ≈ 0.54, but 0.5 is expected.
    EXPECT_NEAR (gainAt (out, 100), 0.0, 1e-6);
    EXPECT_NEAR (gainAt (out, 1300), 0.5, 1e-3);
    EXPECT_NEAR (gainAt (out, 2500), 1.0, 1e-3);
    EXPECT_NEAR (gainAt (out, 3700), 1.5, 1e-3);
    // The last frame's point is 2 × 4799 / 4800 ≈ 1.9996.
    EXPECT_NEAR (gainAt (out, 4799), 2.0 * 4799.0 / 4800.0, 1e-3);
}

TEST_F (VstHostCli, BypassPassesTheInputThrough)
{
    // Gain 2 is set, yet the bypassed output must match the input sample for sample.
    ASSERT_EQ (render ({"--set", "Gain=2", "--bypass"}).exitCode, 0);
    Sound out = readSound (output);
    for (size_t f = 0; f < source.frames (); f += 97)
        EXPECT_EQ (out.at (f, 1), source.at (f, 1)) << f;
}

TEST_F (VstHostCli, MidiControllersReachTheirMappedParameter)
{
    // Blocks of 480 put the controller times on block boundaries: 0.05 s is frame 2400 and 0.08 s
    // is frame 3840; CC 7 at 127 should give gain 2 and pitch bend at -8192 gain 0.
    ASSERT_EQ (render ({"--block-size", "480", "--cc", "7=127@0.05", "--cc", "pitchbend=-8192@0.08"}).exitCode, 0);
    Sound out = readSound (output);
    EXPECT_NEAR (gainAt (out, 1000), 1.0, 1e-6);         // default before the controller
    EXPECT_NEAR (gainAt (out, 2500), 2.0, 1e-6);         // CC 7 = 127 at frame 2400
    EXPECT_NEAR (gainAt (out, 4000), 0.0, 1e-6);         // pitch bend fully down at 3840
}

TEST_F (VstHostCli, ChannelLayouts)
{
    // A mono 44.1 kHz input must come out mono at 44.1 kHz when no layout or rate is asked for.
    clitest::writeSound (input, clitest::makeSignal (1, 44100, 1000));
    ASSERT_EQ (render ({"--tail", "0"}).exitCode, 0);
    Sound out = readSound (output);
    EXPECT_EQ (out.channels, 1);
    EXPECT_EQ (out.sampleRate, 44100);

    // mono-stereo makes two output channels, expected equal at frame 500, and --sample-rate sets
    // the rate written to the output file.
    ASSERT_EQ (render ({"--layout", "mono-stereo", "--sample-rate", "96000"}).exitCode, 0);
    out = readSound (output);
    EXPECT_EQ (out.channels, 2);
    EXPECT_EQ (out.sampleRate, 96000);
    EXPECT_EQ (out.at (500, 0), out.at (500, 1));
}

TEST_F (VstHostCli, StateSavedByOneCommandIsLoadedByTheOthers)
{
    std::string preset = temp.path ("gain.vstpreset");
    // Gain 1.5 is normalized 0.75, which state load must print back.
    Result saved = runHost ({"state", "save", kBundle, preset, "--set", "Gain=1.5", "--set", "Mode=Invert"}, temp);
    ASSERT_EQ (saved.exitCode, 0) << saved.err;

    Result loaded = runHost ({"state", "load", kBundle, preset}, temp);
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;
    EXPECT_NE (loaded.out.find ("1 \"Gain\" = 1.5000 x (normalized 0.75)"), std::string::npos) << loaded.out;
    EXPECT_NE (loaded.out.find ("3 \"Mode\" = Invert"), std::string::npos) << loaded.out;

    // Rendering from the saved state with Mode Invert must give a gain of -1.5, and the state
    // saved after the render must load to the same printout.
    ASSERT_EQ (render ({"--state-in", preset, "--state-out", temp.path ("after.vstpreset")}).exitCode, 0);
    EXPECT_NEAR (gainAt (readSound (output), 1000), -1.5, 1e-6);
    Result after = runHost ({"state", "load", kBundle, temp.path ("after.vstpreset")}, temp);
    EXPECT_EQ (after.out, loaded.out);
}

TEST_F (VstHostCli, RendersShowProgressOnTerminalsAndWhenAsked)
{
    // 48000 frames at 8 kHz plus the 100-frame tail give 48100.
    const std::string summary = "vst3host: rendered 48100 frames";
    struct Case
    {
        const char* name;
        // 48000 frames at 8 kHz last six seconds, over the five-second limit; 800 frames last 0.1
        // s.
        size_t frames; // at 8 kHz; renders of five seconds or less show no progress unless asked
        bool terminal;
        std::vector<std::string> options;
        std::vector<std::string> shown, notShown;
    } cases[] = {
        {"to a file: the summary alone", 48000, false, {}, {summary}, {"rendering"}},
        {"to a file, asked for: lines", 48000, false, {"--progress"},
         {"vst3host: rendering 50%\n", "vst3host: rendering 100%\n" + summary}, {"\r"}},
        {"short, asked for: lines", 800, false, {"--progress"}, {"vst3host: rendering 100%\n"}, {}},
        {"on a terminal: one updating line", 48000, true, {},
         {"\rvst3host: rendering  50%\rvst3host: rendering  51%", "rendering 100%\r\n" + summary}, {"50%\r\n"}},
        {"short, on a terminal: the summary alone", 800, true, {}, {"vst3host: rendered"}, {"rendering"}},
    };
    for (const Case& c : cases)
    {
        // Each case writes its own mono 8 kHz input over in.wav.
        clitest::writeSound (input, clitest::makeSignal (1, 8000, c.frames));
        std::vector<std::string> args {"render", kBundle, input, output};
        args.insert (args.end (), c.options.begin (), c.options.end ());
        // A terminal run holds both streams in err, so the checks look at err in either case.
        Result result = c.terminal ? clitest::runHostOnTerminal (args, temp) : runHost (args, temp);
        ASSERT_EQ (result.exitCode, 0) << c.name << ": " << result.err;
        for (const std::string& text : c.shown)
            EXPECT_NE (result.err.find (text), std::string::npos) << c.name << ": no \"" << text << "\" in\n" << result.err;
        for (const std::string& text : c.notShown)
            EXPECT_EQ (result.err.find (text), std::string::npos) << c.name << ": \"" << text << "\" in\n" << result.err;
    }
}

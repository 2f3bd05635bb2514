// SPDX-License-Identifier: GPL-3.0-or-later
// The processing path of the built module: automation, bypass, parameter
// flushes, block sizes, sample size and silence flags.
#include "support/hostedplugin.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Parameter ids as the built module answers to them. The tests below expect normalized 0 on
// kVolume to be stored as 0.1 and normalized 1 as 1.0.
constexpr ParamID kVolume = 0;
constexpr ParamID kOffOn = 39;
constexpr ParamID kBypass = 0x20000;
constexpr ParamID kModWheel = 1001;
constexpr ParamID kDepth = 2;
constexpr ParamID kFeedback = 3;
constexpr ParamID kWetDelay = 4;
constexpr ParamID kProgramChange = 0x70727374;
constexpr double kSampleRate = 48000.0;
constexpr int32 kMaxBlock = 512;

// Each test gets a freshly loaded module with its main buses active and processing started at 48
// kHz with a 512-frame maximum. It also gets one stereo-in, stereo-out HostProcessData shared by
// the helpers below.
class Processing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs against a module that failed
        // to load.
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        plugin().activateMainBuses();
        ASSERT_TRUE(plugin().startProcessing(kSampleRate, kMaxBlock));
    }

    vst3host::PluginInstance& plugin() { return loaded.instance(); }

    // Writes the same value to both input channels for the first frames frames. frames must stay
    // within the 4 * kMaxBlock capacity of io.
    void fillInputs(float value, int32 frames)
    {
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < frames; ++i)
                io.input(0, c)[i] = value;
    }

    // Draws from the fixture's generator, seeded 1234, so a given test sees the same noise on
    // every run.
    void fillNoise(int32 frames)
    {
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < frames; ++i)
                io.input(0, c)[i] = sample(random);
    }

    // Processes io exactly as it stands, so callers must call beginBlock and fill inputs and
    // changes first.
    tresult run()
    {
        return plugin().process(io.data());
    }

    // Plays a few blocks, so that values set from the controller reach the
    // effect's variables (they are synced every few blocks).
    void settle()
    {
        // Eight 64-frame blocks with no parameter changes. The inputs keep whatever they last
        // held.
        for (int i = 0; i < 8; ++i)
        {
            io.beginBlock(64);
            ASSERT_EQ(run(), kResultOk);
        }
    }

    // Reads the saved state on every call. It returns NaN past the end, so EXPECT_NEAR against a
    // missing index fails instead of reading out of bounds.
    double stateValue(size_t index)
    {
        std::vector<double> values = vst3test::stateValues(plugin());
        return index < values.size() ? values[index] : std::nan("");
    }

    HostedPlugin loaded {BRISVAN_VST3_BUNDLE};
    // Room for blocks above the announced maximum.
    vst3host::HostProcessData io {{2, 2}, {2}, 4 * kMaxBlock, kSampleRate};
    std::mt19937 random {1234};
};

// Three points in one block: 1.0 at frame 0, 0.5 at 20, 0.0 at 63. Only the last one may govern,
// already from frame 0. Stored as 0.1 with input 0.5, each frame is 0.05, giving a ratio of 0.1.
TEST_F(Processing, LastAutomationPointWinsAndAppliesBeforeTheBlock)
{
    fillInputs(0.5f, 64);
    double lastRatio = 0.0;
    for (int block = 0; block < 8; ++block)
    {
        ASSERT_TRUE(io.beginBlock(64));
        io.inputChanges().addPoint(kVolume, 0, 1.0);
        io.inputChanges().addPoint(kVolume, 20, 0.5);
        io.inputChanges().addPoint(kVolume, 63, 0.0);
        ASSERT_EQ(run(), kResultOk);
        // One value for the whole block: never a ramp, never the first point.
        const float first = io.output(0, 0)[0];
        // Exact float equality: any ramp or mid-block switch would make some frame differ from
        // frame 0.
        for (int32 i = 0; i < 64; ++i)
            ASSERT_EQ(io.output(0, 0)[i], first) << "block " << block << " frame " << i;
        // Only the eighth block's ratio is checked after the loop.
        lastRatio = first / 0.5;
        EXPECT_NEAR(stateValue(0), 0.1, 1e-7);
    }
    EXPECT_NEAR(lastRatio, 0.1, 1e-6);
}

// One case: a trace name and the parameter queues added to the block ahead of the volume queue.
struct QueueOrderCase
{
    const char* name;
    std::vector<ParamID> before;  // queues ahead of the volume change
};

// The volume queue comes last in each block. It must still be applied after queues the module
// skips or handles apart: an empty one, bypass, and a MIDI controller.
TEST_F(Processing, ChangeLoopGoesOnAfterEmptyBypassAndControllerQueues)
{
    const QueueOrderCase cases[] = {
        {"empty queue", {kOffOn}},
        {"bypass change", {kBypass}},
        {"controller change", {kModWheel}},
        {"all three", {kModWheel, kBypass, kOffOn}},
    };
    // The value runs 1.0, 0.0, 1.0, 0.0 over the four cases. Each case therefore changes the
    // stored volume, and a skipped volume queue would leave the previous case's value and fail.
    double volume = 0.0;  // alternates between the two ends
    for (const QueueOrderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        volume = volume == 0.0 ? 1.0 : 0.0;
        ASSERT_TRUE(io.beginBlock(16));
        for (ParamID id : c.before)
        {
            if (id == kOffOn)
            {
                // Only creates the queue, whose index is written back, and adds no point to it.
                int32 index = 0;
                io.inputChanges().addParameterData(id, index);  // a queue without points
            }
            else
            {
                io.inputChanges().addPoint(id, 0, 0.0);
            }
        }
        io.inputChanges().addPoint(kVolume, 0, volume);
        ASSERT_EQ(run(), kResultOk);
        // Normalized 1.0 is stored as 1.0 and normalized 0.0 as 0.1.
        EXPECT_NEAR(stateValue(0), volume == 1.0 ? 1.0 : 0.1, 1e-7);
    }
}

// Out-of-range normalized values clamp to the nearest end: 7.5 and +inf give 1.0, and -3.0 and
// -inf give 0.1.
TEST_F(Processing, NormalizedValuesOutsideTheRangeAreLimited)
{
    const struct
    {
        double sent;
        double expectedVolume;
    } cases[] = {{7.5, 1.0}, {-3.0, 0.1}, {std::numeric_limits<double>::infinity(), 1.0},
                 {-std::numeric_limits<double>::infinity(), 0.1},
                 // Not a number: ignored, the volume stays where it was.
                 {std::nan(""), 0.1}};
    // Order matters. The NaN case passes only because the case before it, -inf, left the volume at
    // 0.1.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sent);
        ASSERT_TRUE(io.beginBlock(8));
        io.inputChanges().addPoint(kVolume, 0, c.sent);
        ASSERT_EQ(run(), kResultOk);
        EXPECT_NEAR(stateValue(0), c.expectedVolume, 1e-7);
    }
}

// A parameter flush has zero frames and no buses, yet its point must still be stored.
TEST_F(Processing, ZeroFramesWithoutBuffersIsAParameterFlush)
{
    ASSERT_TRUE(io.beginBlock(0));
    io.inputChanges().addPoint(kVolume, 0, 0.0);
    // The changes live in a copy of io.data(), so io keeps its own bus descriptors for the second
    // half.
    ProcessData flush = io.data();
    flush.numInputs = 0;
    flush.numOutputs = 0;
    flush.inputs = nullptr;
    flush.outputs = nullptr;
    EXPECT_EQ(plugin().process(flush), kResultOk);
    EXPECT_NEAR(stateValue(0), 0.1, 1e-7);

    // Zero frames with buffers present touches no audio either.
    io.output(0, 0)[0] = 42.0f;
    // The 42 marker written into output frame 0 must come through a zero-frame block with buffers
    // untouched.
    ASSERT_TRUE(io.beginBlock(0));
    io.inputChanges().addPoint(kVolume, 0, 1.0);
    EXPECT_EQ(run(), kResultOk);
    EXPECT_EQ(io.output(0, 0)[0], 42.0f);
    EXPECT_NEAR(stateValue(0), 1.0, 1e-7);
}

// Bypass engages only strictly above 0.5: 0.51 bypasses and 0.5 does not. The chorus is on, so
// running output is expected to differ from the noise input.
TEST_F(Processing, BypassCopiesInputExactlyAboveHalf)
{
    plugin().setNormalized(kOffOn, 1.0);  // chorus on
    settle();
    const struct
    {
        double value;
        bool bypassed;
    } cases[] = {{1.0, true}, {0.5, false}, {0.51, true}, {0.0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Four blocks per case give the new bypass value room to take hold before only the last
        // block is compared.
        for (int block = 0; block < 4; ++block)
        {
            ASSERT_TRUE(io.beginBlock(256));
            fillNoise(256);
            io.inputChanges().addPoint(kBypass, 0, c.value);
            ASSERT_EQ(run(), kResultOk);
        }
        // Compares the last block's output with its own input, bit for bit.
        bool identical = true;
        for (int32 ch = 0; ch < 2; ++ch)
            for (int32 i = 0; i < 256; ++i)
                identical = identical && io.output(0, ch)[i] == io.input(0, ch)[i];
        EXPECT_EQ(identical, c.bypassed);
    }
}

TEST_F(Processing, BypassFeedsAMonoInputToEveryOutput)
{
    // The arrangement is changed only with processing stopped. The buses are then activated again
    // and processing restarted.
    plugin().stopProcessing();
    ASSERT_EQ(plugin().setMainArrangements(SpeakerArr::kMono, SpeakerArr::kStereo), kResultTrue);
    plugin().activateMainBuses();
    ASSERT_TRUE(plugin().startProcessing(kSampleRate, kMaxBlock));
    // A separate one-channel-in, two-channel-out HostProcessData; the fixture's stereo io goes
    // unused here.
    vst3host::HostProcessData mono {{1, 2}, {2}, kMaxBlock, kSampleRate};
    ASSERT_TRUE(mono.beginBlock(32));
    for (int32 i = 0; i < 32; ++i)
    {
        mono.input(0, 0)[i] = 0.25f;
        // Output channel 1 is prefilled with 9, so a bypass that copies only channel 0 leaves 9
        // there and fails.
        mono.output(0, 1)[i] = 9.0f;
    }
    mono.inputChanges().addPoint(kBypass, 0, 1.0);
    ASSERT_EQ(plugin().process(mono.data()), kResultOk);
    // As the running effect does (MonoToStereoFeedsBothOutputs).
    EXPECT_EQ(mono.output(0, 0)[31], 0.25f);
    EXPECT_EQ(mono.output(0, 1)[31], 0.25f);
}

TEST_F(Processing, MonoToStereoFeedsBothOutputs)
{
    plugin().stopProcessing();
    ASSERT_EQ(plugin().setMainArrangements(SpeakerArr::kMono, SpeakerArr::kStereo), kResultTrue);
    plugin().activateMainBuses();
    ASSERT_TRUE(plugin().startProcessing(kSampleRate, kMaxBlock));
    vst3host::HostProcessData mono {{1, 2}, {2}, kMaxBlock, kSampleRate};
    ASSERT_TRUE(mono.beginBlock(32));
    for (int32 i = 0; i < 32; ++i)
        mono.input(0, 0)[i] = 0.25f;
    ASSERT_EQ(plugin().process(mono.data()), kResultOk);
    EXPECT_EQ(mono.output(0, 0)[31], 0.25f);
    EXPECT_EQ(mono.output(0, 1)[31], 0.25f);
}

// Sizes include 1, above-maximum blocks and a zero block after 3. With the fixture's defaults,
// every frame must equal the 0.5 input.
TEST_F(Processing, BlockSizesVaryUpToAndBeyondTheMaximum)
{
    for (int32 frames : {1, 7, kMaxBlock, kMaxBlock + 1, 4 * kMaxBlock, 3, 0, 64})
    {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(io.beginBlock(frames));
        fillInputs(0.5f, frames);
        // A marker just past the block must survive.
        if (frames < 4 * kMaxBlock)
            io.output(0, 0)[frames] = 7.0f;
        ASSERT_EQ(run(), kResultOk);
        for (int32 i = 0; i < frames; ++i)
            ASSERT_EQ(io.output(0, 0)[i], 0.5f) << i;
        if (frames < 4 * kMaxBlock)
        {
            EXPECT_EQ(io.output(0, 0)[frames], 7.0f);
        }
    }
}

// NaN and subnormal values on the left input and infinities on the right, with the chorus on. Only
// the left output is required to be finite.
TEST_F(Processing, HostileInputAndMissingChannelsStaySafe)
{
    plugin().setNormalized(kOffOn, 1.0);
    settle();
    ASSERT_TRUE(io.beginBlock(64));
    for (int32 i = 0; i < 64; ++i)
    {
        io.input(0, 0)[i] = (i % 2) ? std::numeric_limits<float>::quiet_NaN() : 1e-39f;
        io.input(0, 1)[i] = (i % 3) ? std::numeric_limits<float>::infinity() : 0.5f;
    }
    ASSERT_EQ(run(), kResultOk);
    for (int32 i = 0; i < 64; ++i)
        ASSERT_TRUE(std::isfinite(io.output(0, 0)[i]));

    // A host that leaves out a bus's buffers gets no processing, not a crash.
    io.setBuffersPresent(true, 0, false);
    ASSERT_TRUE(io.beginBlock(64));
    EXPECT_EQ(run(), kResultOk);
    // Restores the buffers so the call below has them again.
    io.setBuffersPresent(true, 0, true);
    // Nor does one that claims more channels than the layout has.
    ProcessData claimed = io.data();
    // The lowered channel count goes into a local copy of the descriptor, so io's own output bus
    // keeps its count.
    AudioBusBuffers output = claimed.outputs[0];
    output.numChannels = 1;
    claimed.outputs = &output;
    EXPECT_EQ(plugin().process(claimed), kResultOk);
}

// silenceFlags 3 marks both channels silent. With 0.5 input, process must clear the flags to 0.
TEST_F(Processing, OutputIsNeverFlaggedSilent)
{
    ASSERT_TRUE(io.beginBlock(32));
    fillInputs(0.5f, 32);
    io.data().outputs[0].silenceFlags = 3;
    ASSERT_EQ(run(), kResultOk);
    EXPECT_EQ(io.data().outputs[0].silenceFlags, 0u);
}

// 64-bit samples are refused at all three points: canProcessSampleSize, setupProcessing and
// process itself.
TEST_F(Processing, SixtyFourBitSamplesAreRefusedConsistently)
{
    IAudioProcessor* processor = plugin().processor();
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultFalse);
    ProcessSetup setup {kRealtime, kSample64, kMaxBlock, kSampleRate};
    // setupProcessing is tried only while stopped. Processing is then restarted with 32-bit setup,
    // so the last call is turned away only for its sample size.
    plugin().stopProcessing();
    EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
    ASSERT_TRUE(plugin().startProcessing(kSampleRate, kMaxBlock));
    ASSERT_TRUE(io.beginBlock(16));
    ProcessData wide = io.data();
    wide.symbolicSampleSize = kSample64;
    EXPECT_EQ(plugin().process(wide), kResultFalse);
}

TEST_F(Processing, LatencyTailAndContextRequirements)
{
    IAudioProcessor* processor = plugin().processor();
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    // 2000 ms at the set-up rate.
    EXPECT_EQ(processor->getTailSamples(), 96000u);
    // The only context requirement expected is the tempo.
    auto requirements = loaded.instance().query<IProcessContextRequirements>();
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->getProcessContextRequirements(),
              static_cast<uint32>(IProcessContextRequirements::kNeedTempo));
}

} // namespace

// Both channels are prefilled with 0.75. For each shape of missing input, with bypass both off and
// on, every output frame must come back exactly 0.
TEST_F(Processing, OutputsWithoutInputsGetSilence)
{
    // Three ways a host passes outputs but no input.
    const struct
    {
        const char* name;
        bool noBus;
        bool noBuffers;
        bool nullChannels;
    } cases[] = {{"no input bus", true, false, false},
                 {"no input buffers", false, true, false},
                 {"null input channels", false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const double bypass : {0.0, 1.0})
        {
            ASSERT_TRUE(io.beginBlock(64));
            for (int32 ch = 0; ch < 2; ++ch)
                for (int32 i = 0; i < 64; ++i)
                    io.output(0, ch)[i] = 0.75f;  // what the host's buffers held
            io.inputChanges().addPoint(kBypass, 0, bypass);
            ProcessData data = io.data();
            // A local copy of the input descriptor. data.inputs points at it unless there is no
            // bus, so io's own descriptor is never altered.
            AudioBusBuffers input = data.inputs[0];
            // Channel pointers that exist but are null, unlike a null channelBuffers32.
            float* nullChannels[2] = {nullptr, nullptr};
            if (c.noBus)
            {
                data.numInputs = 0;
                data.inputs = nullptr;
            }
            if (c.noBuffers)
                input.channelBuffers32 = nullptr;
            if (c.nullChannels)
                input.channelBuffers32 = nullChannels;
            if (!c.noBus)
                data.inputs = &input;
            ASSERT_EQ(plugin().process(data), kResultOk);
            for (int32 ch = 0; ch < 2; ++ch)
                for (int32 i = 0; i < 64; ++i)
                    ASSERT_EQ(io.output(0, ch)[i], 0.0f) << "bypass " << bypass << " channel " << ch;
        }
    }
}

// Bypass passes every ordinary sample bit for bit, and gives 0 wherever the
// running effect (chorus off) gives 0.
TEST_F(Processing, BypassCleansSamplesAsTheRunningEffectDoes)
{
    // Nineteen samples: ordinary values, values close to 1e-12, subnormals, float extremes,
    // infinities, signed NaNs and signed zeros.
    const float samples[] = {0.5f,
                             -0.25f,
                             1e-12f,
                             1.0000001e-12f,
                             9.9e-13f,
                             -9.9e-13f,
                             1e-39f,  // subnormal
                             -1e-39f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             -std::numeric_limits<float>::quiet_NaN(),
                             0.0f,
                             -0.0f,
                             3.0f};
    const int32 count = static_cast<int32>(sizeof samples / sizeof samples[0]);
    // The left output of the last of a few blocks of the samples.
    auto play = [&](double bypass) {
        for (int block = 0; block < 8; ++block)
        {
            EXPECT_TRUE(io.beginBlock(count));
            for (int32 ch = 0; ch < 2; ++ch)
                for (int32 i = 0; i < count; ++i)
                    io.input(0, ch)[i] = samples[i];
            io.inputChanges().addPoint(kBypass, 0, bypass);
            EXPECT_EQ(run(), kResultOk);
        }
        return std::vector<float>(io.output(0, 0), io.output(0, 0) + count);
    };
    // Running is played first with bypass 0.0, then bypassed with 1.0, on the same instance.
    const std::vector<float> running = play(0.0);
    const std::vector<float> bypassed = play(1.0);
    for (int32 i = 0; i < count; ++i)
    {
        SCOPED_TRACE(testing::Message() << "sample " << samples[i]);
        const auto at = static_cast<size_t>(i);
        // -0.0 compares equal to 0.0f, so either zero passes here. A NaN never equals 0, so its
        // bypassed bits must match the input exactly through memcmp.
        if (running[at] == 0.0f)
            EXPECT_EQ(bypassed[at], 0.0f);
        else
            EXPECT_EQ(std::memcmp(&bypassed[at], &samples[i], sizeof(float)), 0);
    }
    // The table does reach both sides of the rule.
    EXPECT_EQ(running[2], 0.0f);
    EXPECT_EQ(running[0], 0.5f);
}

// A program change sent as automation, as hosts send it, loads the preset
// just as one through the controller does.
TEST_F(Processing, ProgramChangeThroughProcessLoadsThePreset)
{
    // Moves "Depth" to 80 and "WetDelay" to 12 away from the preset, so the preset's values must
    // come from the program change. The state index equals the parameter id here.
    vst3test::setPlain(plugin(), kDepth, 80.0);
    vst3test::setPlain(plugin(), kWetDelay, 12.0);
    ASSERT_NEAR(stateValue(2), 80.0, 1e-4);
    ASSERT_TRUE(io.beginBlock(64));
    fillInputs(0.5f, 64);
    io.inputChanges().addPoint(kProgramChange, 0, 0.0);
    ASSERT_EQ(run(), kResultOk);
    EXPECT_EQ(stateValue(2), 50.0);  // the factory preset's "Depth"
    EXPECT_EQ(stateValue(4), 0.0);   // and its "WetDelay"
}

// Units taken out of the signal path (bypass, or "OffOn" off) come back
// from silence: with silent input nothing old is heard.
TEST_F(Processing, UnitsComeBackFromSilence)
{
    // Each pass turns the chorus on again, sets long feedback and delay, and fills the units with
    // 16 blocks of noise. It then takes them away for 8 silent blocks.
    for (const ParamID away : {kBypass, kOffOn})
    {
        SCOPED_TRACE(away == kBypass ? "after bypass" : "after switching off");
        // Long delay and feedback keep a lot of old signal in the units.
        plugin().setNormalized(kOffOn, 1.0);
        vst3test::setPlain(plugin(), kFeedback, 50.0);
        vst3test::setPlain(plugin(), kWetDelay, 30.0);
        for (int block = 0; block < 16; ++block)
        {
            ASSERT_TRUE(io.beginBlock(256));
            fillNoise(256);
            ASSERT_EQ(run(), kResultOk);
        }
        // Away for a while, with silent input from here on.
        const double awayValue = away == kBypass ? 1.0 : 0.0;
        const double backValue = away == kBypass ? 0.0 : 1.0;
        for (int block = 0; block < 8; ++block)
        {
            ASSERT_TRUE(io.beginBlock(256));
            fillInputs(0.0f, 256);
            io.inputChanges().addPoint(away, 0, awayValue);
            ASSERT_EQ(run(), kResultOk);
        }
        float loudest = 0.0f;
        for (int block = 0; block < 64; ++block)
        {
            ASSERT_TRUE(io.beginBlock(256));
            fillInputs(0.0f, 256);
            io.inputChanges().addPoint(away, 0, backValue);
            ASSERT_EQ(run(), kResultOk);
            for (int32 ch = 0; ch < 2; ++ch)
                for (int32 i = 0; i < 256; ++i)
                    loudest = std::max(loudest, std::fabs(io.output(0, ch)[i]));
        }
        // Exact zero: any leftover delay or feedback signal from before going away would show
        // here.
        EXPECT_EQ(loudest, 0.0f);
    }
}

// After a reset, whatever was stored before the first block (a loaded state,
// a program change, the block's own automation) plays from its first frame.
TEST(FirstBlock, ValuesStoredBeforeItPlayFromItsFirstFrame)
{
    using Store = std::function<void(HostedPlugin&, vst3host::HostProcessData&)>;
    // Each case names the value the test expects stored (0.1, 1.0, 0.1) and a callback that stores
    // it after the restart and before the first block.
    const struct
    {
        const char* name;
        float expectedVolume;
        Store store;
    } cases[] = {
        {"loaded state", 0.1f,
         [](HostedPlugin& loaded, vst3host::HostProcessData&) {
             // The state is read as 18 doubles. Only "Volume" is changed before it is loaded back.
             std::vector<char> state = loaded.saveState();
             std::vector<double> values = stateValues(state, 18);
             ASSERT_EQ(values.size(), 18u);
             values[0] = 0.1;  // "Volume"
             ASSERT_EQ(loaded.loadState(makeState(values, 0)), kResultOk);
         }},
        {"program change", 1.0f,
         [](HostedPlugin& loaded, vst3host::HostProcessData&) {
             ASSERT_EQ(loaded.controller()->setParamNormalized(kProgramChange, 0.0), kResultTrue);
         }},
        {"automation", 0.1f,
         [](HostedPlugin&, vst3host::HostProcessData& io) {
             io.inputChanges().addPoint(kVolume, 0, 0.0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh default-constructed instance per case, so no case inherits another's state.
        HostedPlugin loaded;
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        vst3host::PluginInstance& plugin = loaded.instance();
        plugin.activateMainBuses();
        vst3host::HostProcessData io {{2, 2}, {2}, kMaxBlock, kSampleRate};
        // Fills all 512 frames of both inputs with 0.5 and processes one block.
        auto play = [&] {
            for (int32 ch = 0; ch < 2; ++ch)
                for (int32 i = 0; i < kMaxBlock; ++i)
                    io.input(0, ch)[i] = 0.5f;
            return plugin.process(io.data());
        };
        // A first run leaves the volume at half, heard for a few blocks.
        ASSERT_TRUE(plugin.startProcessing(kSampleRate, kMaxBlock));
        // Plain volume 0.5 with input 0.5 gives 0.25, which the assertion below requires before
        // the restart.
        vst3test::setPlain(plugin, kVolume, 0.5);
        for (int block = 0; block < 8; ++block)
        {
            ASSERT_TRUE(io.beginBlock(kMaxBlock));
            ASSERT_EQ(play(), kResultOk);
        }
        ASSERT_EQ(io.output(0, 0)[0], 0.25f);
        plugin.stopProcessing();

        // After the restart the stored value must apply from frame 0 of the first block. For
        // example, 0.1 gives 0.05 there, not the 0.25 left from the first run.
        ASSERT_TRUE(plugin.startProcessing(kSampleRate, kMaxBlock));
        ASSERT_TRUE(io.beginBlock(kMaxBlock));
        c.store(loaded, io);
        ASSERT_EQ(play(), kResultOk);
        // "Volume" is the left side's.
        EXPECT_FLOAT_EQ(io.output(0, 0)[0], 0.5f * c.expectedVolume);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// PluginCore renders runs of frames at once when parameter ticks are idle.
// Its output and state must equal the frame-by-frame driver's, which the
// base class's renderBuffer runs, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "casename.h"
#include "pluginkernel/plugincore.h"

namespace {

// One layout under test: pair is the main channel pair the block reports, while inputCount and
// outputCount are the buffer counts actually handed over, and the two may disagree (as in "stereo
// pair, one input channel"); the three doubles are stored as the InputChannel, OutputChannel and
// LFO Type parameter values.
struct PathCase {
    const char* what;
    ChannelPair pair;
    uint32_t inputCount;
    uint32_t outputCount;
    double inputChannel;
    double outputChannel;
    double lfoType;
};

class CorePaths : public ::testing::TestWithParam<PathCase> {};

// A MIDI queue that never has events and logs every sampleOffset it is asked about, returning
// false for each; comparing two logs shows whether both render paths polled the same frames in the
// same order.
class RecordingQueue : public IMidiEventQueue {
public:
    uint32_t getEventCount() override { return 0; }
    bool deliverMidiEvents(uint32_t sampleOffset) override {
        offsets.push_back(sampleOffset);
        return false;
    }
    std::vector<uint32_t> offsets;
};

// Two cores set up identically get the same input blocks: one through PluginCore's own
// renderBuffer, the other through the base class driver, each with its own host time and queue so
// their state can be compared after the loop.
TEST_P(CorePaths, BlockwiseEqualsFrameByFrame) {
    const PathCase c = GetParam();
    PluginCore blockwise;
    PluginCore frameByFrame;
    HostTimeInfo timeA;
    HostTimeInfo timeB;
    RecordingQueue midiA;
    RecordingQueue midiB;
    // Both cores get the same reset and the same non-default settings, so any difference can only
    // come from the render path.
    for (PluginCore* core : {&blockwise, &frameByFrame}) {
        ResetRequest request;
        request.sampleRate = 44100.0;
        core->resetProcessing(request);
        core->setParameterValue(PluginCore::kInputChannel, c.inputChannel);
        core->setParameterValue(PluginCore::kOutputChannel, c.outputChannel);
        core->setParameterValue(PluginCore::kLfoType, c.lfoType);
        core->setParameterValue(PluginCore::kFeedback, 45.0);
        core->setParameterValue(PluginCore::kFeedbackR, -35.0);
        core->setParameterValue(PluginCore::kRate, 1.25);
        core->setParameterValue(PluginCore::kWetDelayR, 17.5);
        core->setParameterValue(PluginCore::kVolumeR, 0.4);
    }

    // Block sizes around the internal run length, and 0; the switch goes
    // on and off between blocks.
    const uint32_t sizes[] = {0, 1, 63, 64, 65, 300, 512, 7, 129, 1000, 2, 64, 256, 333, 5, 90};
    // The clock runs across blocks so the input sines continue without a jump; the zero-frame
    // block advances it by nothing.
    uint32_t sampleClock = 0;
    for (size_t b = 0; b < sizeof sizes / sizeof sizes[0]; ++b) {
        // The switch goes on before block 2 (63 frames), is stored again unchanged before block 9
        // and goes off before block 13 (333 frames).
        if (b == 2 || b == 9) {
            blockwise.setParameterValue(PluginCore::kOffOn, 1.0);
            frameByFrame.setParameterValue(PluginCore::kOffOn, 1.0);
        }
        if (b == 13) {
            blockwise.setParameterValue(PluginCore::kOffOn, 0.0);
            frameByFrame.setParameterValue(PluginCore::kOffOn, 0.0);
        }
        // With n == 0 every vector is empty, so both paths must handle a block with no frames.
        const uint32_t n = sizes[b];
        std::vector<float> in0(n), in1(n);
        for (uint32_t i = 0; i < n; ++i, ++sampleClock) {
            in0[i] = static_cast<float>(0.6 * std::sin(0.031 * sampleClock));
            in1[i] = static_cast<float>(0.5 * std::sin(0.017 * sampleClock + 1.0));
        }
        // Three output buffers are filled with 7.0f, so any channel a path leaves unwritten must
        // stay 7.0f in both; the third buffer serves the three-output case, and its pointer is
        // passed even when outputCount is smaller.
        std::vector<std::vector<float>> outA(3, std::vector<float>(n, 7.0f));
        std::vector<std::vector<float>> outB(3, std::vector<float>(n, 7.0f));
        const float* inputs[] = {in0.data(), in1.data()};
        float* outputsA[] = {outA[0].data(), outA[1].data(), outA[2].data()};
        float* outputsB[] = {outB[0].data(), outB[1].data(), outB[2].data()};

        AudioBlockInfo block;
        block.inputs = inputs;
        block.inputCount = c.inputCount;
        block.outputCount = c.outputCount;
        block.frameCount = n;
        block.mainPair = c.pair;

        // The same block is reused for both cores; only outputs, host time and MIDI queue are
        // swapped, and both read the same const inputs.
        block.outputs = outputsA;
        block.hostTime = &timeA;
        block.midiSource = &midiA;
        blockwise.renderBuffer(block);

        block.outputs = outputsB;
        block.hostTime = &timeB;
        block.midiSource = &midiB;
        // The qualified call skips virtual dispatch and runs the base class driver on a
        // PluginCore, so both cores share every other piece of code.
        frameByFrame.PluginBase::renderBuffer(block);  // the frame-by-frame driver

        // Vectors of float compare element by element with ==, so the outputs must match exactly;
        // ASSERT stops at the first mismatching block.
        for (uint32_t ch = 0; ch < 3; ++ch)
            ASSERT_EQ(outA[ch], outB[ch]) << c.what << ": block " << b << ", channel " << ch;
    }
    // The run-at-once path must advance host time and poll the MIDI queue once per frame, just as
    // the driver does.
    EXPECT_EQ(timeA.frameIndex, timeB.frameIndex);
    EXPECT_EQ(timeA.timeSeconds, timeB.timeSeconds);
    EXPECT_EQ(midiA.offsets, midiB.offsets);
    // Each unit of the run-at-once core is paired with the matching unit of the other core by
    // comparing addresses; comparing LFO phases, delay line state and last outputs catches a
    // divergence that has not yet reached the audio.
    for (const ModulatedDelayUnit* unit : {&blockwise.getLeftUnit(), &blockwise.getRightUnit()}) {
        const ModulatedDelayUnit& other =
            unit == &blockwise.getLeftUnit() ? frameByFrame.getLeftUnit() : frameByFrame.getRightUnit();
        EXPECT_EQ(unit->getLfo().getPhase(), other.getLfo().getPhase());
        EXPECT_EQ(unit->getLfo().getQuadPhase(), other.getLfo().getQuadPhase());
        EXPECT_EQ(unit->getDelayLine().getWriteIndex(), other.getDelayLine().getWriteIndex());
        EXPECT_EQ(unit->getDelayLine().getDelayMs(), other.getDelayLine().getDelayMs());
        EXPECT_EQ(unit->getDelayLine().getDelaySamples(), other.getDelayLine().getDelaySamples());
        EXPECT_EQ(unit->getDelayLine().output(), other.getDelayLine().output());
        EXPECT_EQ(unit->currentDelayMs, other.currentDelayMs);
        EXPECT_EQ(unit->output(), other.output());
    }
}

// The cases cover each InputChannel value (Stereo, Left, Right, Swap), OutputChannel 1, both LFO
// types, input and output counts that differ from the pair, a pair the core does not support and a
// block with no channels; each test name is built from the case's text by caseName.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CorePaths,
    ::testing::Values(PathCase{"stereo", {2, 2}, 2, 2, 0, 0, 0},
                      PathCase{"left, triangle", {2, 2}, 2, 2, 1, 0, 1},
                      PathCase{"right", {2, 2}, 2, 2, 2, 0, 0},
                      PathCase{"swap, mono output", {2, 2}, 2, 2, 3, 1, 1},
                      PathCase{"stereo pair, one input channel", {2, 2}, 1, 2, 0, 0, 0},
                      PathCase{"mono to stereo", {1, 2}, 1, 2, 0, 0, 0},
                      PathCase{"mono to stereo, three outputs", {1, 2}, 2, 3, 0, 1, 1},
                      PathCase{"mono to mono", {1, 1}, 1, 1, 0, 0, 0},
                      PathCase{"mono to mono, two outputs", {1, 1}, 1, 2, 0, 0, 1},
                      PathCase{"unsupported pair", {2, 1}, 2, 2, 0, 0, 0},
                      PathCase{"no channels", {2, 2}, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PathCase>& param) { return caseName(param.param.what); });

// The run-at-once path keeps what it reads from the units' settings between
// blocks; every setting changed between blocks (synced at the next fourth
// block, as in the driver) and a reset to another rate must reach it as
// they reach the frame-by-frame units.
TEST(CorePaths, SettingsChangedBetweenBlocksReachTheUnits) {
    // Each change is stored before block 4k + 1 and reaches the units at the sync of block 4k + 4;
    // LFO Type goes to triangle and back, and Depth and WetDelay return to zero.
    const struct {
        uint32_t id;
        double value;
    } changes[] = {
        {PluginCore::kRate, 1.1},       {PluginCore::kDepth, 90.0},    {PluginCore::kFeedback, -40.0},
        {PluginCore::kWetDelay, 22.0},  {PluginCore::kWetMix, 70.0},   {PluginCore::kLfoType, 1.0},
        {PluginCore::kRateR, 0.03},     {PluginCore::kDepthR, 5.0},    {PluginCore::kFeedbackR, 48.0},
        {PluginCore::kWetDelayR, 29.0}, {PluginCore::kWetMixR, 26.0},  {PluginCore::kLfoType, 0.0},
        {PluginCore::kDepth, 0.0},      {PluginCore::kWetDelay, 0.0},  {PluginCore::kVolume, 0.5},
    };
    PluginCore blockwise;
    PluginCore frameByFrame;
    HostTimeInfo timeA;
    HostTimeInfo timeB;
    // Resets both cores to the same rate, so the run-at-once core must drop anything it read at
    // the old rate.
    const auto reset = [&](double rate) {
        for (PluginCore* core : {&blockwise, &frameByFrame}) {
            ResetRequest request;
            request.sampleRate = rate;
            core->resetProcessing(request);
        }
    };
    reset(44100.0);
    for (PluginCore* core : {&blockwise, &frameByFrame})
        core->setParameterValue(PluginCore::kOffOn, 1.0);

    constexpr uint32_t kBlock = 96;
    // Four blocks per change plus eight more, so the last change syncs and runs: 4 × 15 + 8 = 68
    // blocks.
    const size_t blocks = 4 * (sizeof changes / sizeof changes[0]) + 8;
    uint32_t sampleClock = 0;
    for (size_t b = 0; b < blocks; ++b) {
        // For example, block 1 stores changes[0] (Rate 1.1) and block 5 stores changes[1]; blocks
        // 61 and later store nothing.
        if (b % 4 == 1 && b / 4 < sizeof changes / sizeof changes[0]) {
            for (PluginCore* core : {&blockwise, &frameByFrame})
                core->setParameterValue(changes[b / 4].id, changes[b / 4].value);
        }
        // Block 34 is the middle of 68; the change stored at block 33 is still waiting for its
        // sync when the rate changes to 96000.
        if (b == blocks / 2)
            reset(96000.0);
        float in0[kBlock], in1[kBlock], outA0[kBlock], outA1[kBlock], outB0[kBlock], outB1[kBlock];
        for (uint32_t i = 0; i < kBlock; ++i, ++sampleClock) {
            in0[i] = static_cast<float>(0.6 * std::sin(0.029 * sampleClock));
            in1[i] = static_cast<float>(0.5 * std::sin(0.013 * sampleClock + 1.0));
        }
        const float* inputs[] = {in0, in1};
        float* outputsA[] = {outA0, outA1};
        float* outputsB[] = {outB0, outB1};
        AudioBlockInfo block;
        block.inputs = inputs;
        block.inputCount = 2;
        block.outputCount = 2;
        block.frameCount = kBlock;
        block.outputs = outputsA;
        block.hostTime = &timeA;
        blockwise.renderBuffer(block);
        block.outputs = outputsB;
        block.hostTime = &timeB;
        frameByFrame.PluginBase::renderBuffer(block);
        // memcmp compares the bytes, which is stricter than ==: it also tells -0.0 from 0.0 and
        // one NaN from another.
        ASSERT_EQ(0, std::memcmp(outA0, outB0, sizeof outA0)) << "block " << b;
        ASSERT_EQ(0, std::memcmp(outA1, outB1, sizeof outA1)) << "block " << b;
    }
}

// Strong feedback keeps every rounding difference alive in the delay lines
// and lets it grow: ten seconds of a busy signal must still come out of
// the run-at-once path exactly as from the frame-by-frame driver. The run
// gets no MIDI queue, as from the shell for blocks without MIDI.
TEST(CorePaths, LongStrongFeedbackRenderIsBitIdentical) {
    PluginCore blockwise;
    PluginCore frameByFrame;
    RecordingQueue recording;
    // syncBoundVariables is called on both cores, so both start the first block from the same
    // synced settings.
    for (PluginCore* core : {&blockwise, &frameByFrame}) {
        ResetRequest request;
        request.sampleRate = 48000.0;
        core->resetProcessing(request);
        core->setParameterValue(PluginCore::kOffOn, 1.0);
        core->setParameterValue(PluginCore::kFeedback, 50.0);
        core->setParameterValue(PluginCore::kFeedbackR, -50.0);
        core->setParameterValue(PluginCore::kDepth, 100.0);
        core->setParameterValue(PluginCore::kDepthR, 80.0);
        core->setParameterValue(PluginCore::kRate, 1.25);
        core->setParameterValue(PluginCore::kRateR, 0.07);
        core->setParameterValue(PluginCore::kWetMix, 75.0);
        core->setParameterValue(PluginCore::kWetDelayR, 30.0);
        core->syncBoundVariables();
    }

    constexpr uint32_t kBlock = 512;
    // 938 × 512 = 480256 frames, just over ten seconds at 48000 Hz.
    constexpr uint32_t kFrames = 938 * kBlock;  // ten seconds
    // A linear congruential generator that wraps at 32 bits; its top 24 bits divided by 2^24 give
    // a value in [0, 1), and subtracting 0.5 gives white noise in [-0.5, 0.5).
    uint32_t noise = 12345u;
    std::vector<float> in0(kBlock), in1(kBlock);
    std::vector<float> outA0(kBlock), outA1(kBlock), outB0(kBlock), outB1(kBlock);
    const float* inputs[] = {in0.data(), in1.data()};
    float* outputsA[] = {outA0.data(), outA1.data()};
    float* outputsB[] = {outB0.data(), outB1.data()};
    for (uint32_t start = 0; start < kFrames; start += kBlock) {
        for (uint32_t i = 0; i < kBlock; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double white = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
            const double tone = std::sin(0.0131 * (start + i));
            in0[i] = static_cast<float>(0.7 * tone + 0.3 * white);
            in1[i] = static_cast<float>(0.9 * white);
        }
        AudioBlockInfo block;
        block.inputs = inputs;
        block.inputCount = block.outputCount = 2;
        block.frameCount = kBlock;

        // Only the driver gets a queue; since it never delivers events, the outputs must still
        // match, and its log counts how often the driver polls.
        block.outputs = outputsA;
        block.midiSource = nullptr;
        blockwise.renderBuffer(block);

        block.outputs = outputsB;
        block.midiSource = &recording;
        frameByFrame.PluginBase::renderBuffer(block);

        ASSERT_EQ(std::memcmp(outA0.data(), outB0.data(), kBlock * sizeof(float)), 0) << "left, frame " << start;
        ASSERT_EQ(std::memcmp(outA1.data(), outB1.data(), kBlock * sizeof(float)), 0) << "right, frame " << start;
    }
    // One poll per frame over the whole run: 480256 offsets.
    EXPECT_EQ(recording.offsets.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(blockwise.getLeftUnit().output(), frameByFrame.getLeftUnit().output());
    EXPECT_EQ(blockwise.getRightUnit().output(), frameByFrame.getRightUnit().output());
}

// At unit level, one processBlock over 1000 samples must give exactly what 1000 process calls
// give, with a triangle LFO, an inverted sweep and a 12 ms offset set the same on both units.
TEST(CorePaths, QuadratureSweepBlockEqualsSteps) {
    ModulatedDelayUnit stepped(48000, 1024, 96000, ModulatedDelayUnit::Chorus);
    ModulatedDelayUnit block(48000, 1024, 96000, ModulatedDelayUnit::Chorus);
    for (ModulatedDelayUnit* unit : {&stepped, &block}) {
        unit->setup(48000, 0.7, 0.9, WavetableLfo::Triangle, 1, 0.3, 0.3, ModulatedDelayUnit::Chorus);
        unit->offsetMs = 12.0;
        unit->getLfo().invert = true;
    }
    std::vector<double> samples(1000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(0.05 * i);
    std::vector<double> expected(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        expected[i] = stepped.process(samples[i]);
    // processBlock writes its results over the input in place, so samples holds the block output
    // when it is compared with expected.
    block.processBlock(samples.data(), static_cast<uint32_t>(samples.size()));
    EXPECT_EQ(samples, expected);
    EXPECT_EQ(block.getLfo().getPhase(), stepped.getLfo().getPhase());
    EXPECT_EQ(block.currentDelayMs, stepped.currentDelayMs);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end: a known stereo signal through PluginCore with the chorus on,
// compared with a separate, straightforward model of the same chorus.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pluginkernel/plugincore.h"

namespace {

// The same rate drives the core and the reference; the table length must match the core's LFO
// table, whose increment elsewhere is checked as 1024 × rate / sample rate.
constexpr double kSampleRate = 48000.0;
constexpr int kTableLength = 1024;

// One chorus voice written out plainly: a unipolar table oscillator sweeping
// a delay of 5 ms + offset + 25 ms x depth x lfo over a history of every
// stored sample (no ring buffer).
class ReferenceVoice {
public:
    // increment is the number of table steps per sample: 1024 × 0.9 / 48000 = 0.0192 for the left
    // voice's rate.
    ReferenceVoice(bool triangle, double rateHz, double depthShare, double feedbackGain,
                   double mixShare, double offsetMs)
        : table(kTableLength), increment(kTableLength * rateHz / kSampleRate), depth(depthShare),
          feedback(feedbackGain), mix(mixShare), offset(offsetMs) {
        for (int i = 0; i < kTableLength; ++i) {
            if (!triangle) {
                table[i] = std::sin(2.0 * M_PI * i / kTableLength);
            } else {
                // Rises 0 -> 1 over the first quarter, falls to -1 by three
                // quarters, rises back towards 0.
                const double position = static_cast<double>(i) / kTableLength;
                if (position < 0.25)
                    table[i] = 4.0 * position;
                else if (position < 0.75)
                    table[i] = 2.0 - 4.0 * position;
                else
                    table[i] = 4.0 * position - 4.0;
            }
        }
    }

    // Reads the table by linear interpolation at the current phase (wrapping to entry 0 after the
    // last one), then maps the bipolar value into [0, 1] by adding 1 and halving; the phase moves
    // on only after the read.
    double step(double x) {
        const int base = static_cast<int>(std::floor(phase));
        const double weight = phase - base;
        const double sweep =
            0.5 * ((1.0 - weight) * table[base] + weight * table[(base + 1) % kTableLength] + 1.0);
        phase += increment;
        if (phase >= kTableLength)
            phase -= kTableLength;

        // With depth 0.7, sweep 0.5 and offset 3.5: 0.7 × 0.5 × 25 + 5 + 3.5 = 17.25 ms, which is
        // 828 samples at 48 kHz with no fraction.
        const double delayMs = depth * sweep * 25.0 + 5.0 + offset;
        const double delaySamples = kSampleRate * 0.001 * delayMs;
        // stored[now - 1] is the previous input, so stored[now - whole] lies whole samples back;
        // indices before the start read as silence, and a whole part of zero takes the current
        // input instead.
        const long whole = static_cast<long>(delaySamples);
        const double frac = delaySamples - whole;
        const long now = static_cast<long>(stored.size());
        auto storedAt = [&](long index) { return index >= 0 ? stored[index] : 0.0; };
        const double newer = whole == 0 ? x : storedAt(now - whole);
        const double older = storedAt(now - whole - 1);
        // The fraction weights the older of the two neighbouring samples.
        const double delayed = frac * older + (1.0 - frac) * newer;
        // The stored history holds the input plus the fed-back delayed signal, so feedback
        // recirculates; only the output is mixed with the dry input.
        stored.push_back(x + feedback * delayed);
        return (1.0 - mix) * x + mix * delayed;
    }

private:
    std::vector<double> table;
    double phase = 0.0;
    double increment;
    double depth, feedback, mix, offset;
    // Grows by one entry per step (15360 entries over 60 blocks of 256), so indices are direct
    // with no wrapping.
    std::vector<double> stored;
};

// The parameter is the LFO Type value: 0 for sine, 1 for triangle.
class CoreRender : public ::testing::TestWithParam<int> {};

TEST_P(CoreRender, MatchesTheReferenceChorus) {
    const int lfoType = GetParam();
    PluginCore core;
    ResetRequest request;
    request.sampleRate = kSampleRate;
    ASSERT_TRUE(core.resetProcessing(request));

    // Stored after the reset, before the first block: heard from its first
    // frame.
    struct Setting {
        uint32_t id;
        double value;
    };
    // InputChannel 3 is Swap, and OffOn 1 switches the chorus on; OutputChannel stays at its
    // default of 0.
    const Setting settings[] = {
        {PluginCore::kVolume, 0.8},   {PluginCore::kVolumeR, 0.6},  {PluginCore::kRate, 0.9},
        {PluginCore::kRateR, 0.3},    {PluginCore::kDepth, 70.0},   {PluginCore::kDepthR, 40.0},
        {PluginCore::kFeedback, 30.0}, {PluginCore::kFeedbackR, -20.0},
        {PluginCore::kWetDelay, 3.5}, {PluginCore::kWetDelayR, 0.0}, {PluginCore::kWetMix, 60.0},
        {PluginCore::kWetMixR, 40.0}, {PluginCore::kInputChannel, 3.0}, {PluginCore::kOffOn, 1.0},
        {PluginCore::kLfoType, static_cast<double>(lfoType)},
    };
    for (const Setting& s : settings)
        core.setParameterValue(s.id, s.value);

    // The units see the parameters' 32-bit values.
    auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    const bool triangle = lfoType != 0;
    // "Swap": the left unit hears the right input and the other way round.
    ReferenceVoice leftVoice(triangle, f(0.9), f(70.0) * 0.01, f(30.0) * 0.00999000999000999,
                             f(60.0) * 0.005, f(3.5));
    ReferenceVoice rightVoice(triangle, f(0.3), f(40.0) * 0.01, f(-20.0) * 0.00999000999000999,
                              f(40.0) * 0.005, 0.0);

    constexpr uint32_t kBlock = 256;
    constexpr int kBlocks = 60;
    std::vector<float> inLeft(kBlock), inRight(kBlock), outLeft(kBlock), outRight(kBlock);
    const float* inputs[] = {inLeft.data(), inRight.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    HostTimeInfo time;
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = block.outputCount = 2;
    block.frameCount = kBlock;
    block.hostTime = &time;

    // Same generator as the noise in the paths tests, giving noise in [-0.5, 0.5).
    uint32_t seed = 12345;
    double largestDifference = 0.0;
    for (int b = 0; b < kBlocks; ++b) {
        for (uint32_t i = 0; i < kBlock; ++i) {
            // n is the frame index over the whole run, so both sines continue across blocks.
            const double n = b * kBlock + i;
            seed = seed * 1664525u + 1013904223u;
            const double noise = (seed >> 8) / 16777216.0 - 0.5;
            inLeft[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * n / kSampleRate) + 0.1 * noise);
            inRight[i] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 1234.5 * n / kSampleRate));
        }
        // The core renders first; the reference then steps frame by frame over the same inputs,
        // each voice fed the opposite side because of Swap.
        core.renderBuffer(block);
        for (uint32_t i = 0; i < kBlock; ++i) {
            // Each reference sample is scaled by its side's volume and rounded to float, as the
            // core's output is, before the difference is taken.
            const float expectedLeft = static_cast<float>(leftVoice.step(inRight[i]) * f(0.8));
            const float expectedRight = static_cast<float>(rightVoice.step(inLeft[i]) * f(0.6));
            largestDifference = std::max(largestDifference, std::fabs(double(outLeft[i]) - expectedLeft));
            largestDifference = std::max(largestDifference, std::fabs(double(outRight[i]) - expectedRight));
        }
    }
    // A tolerance rather than exact equality, because the reference computes in its own order.
    EXPECT_LT(largestDifference, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, CoreRender, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == 0 ? "Sine" : "Triangle";
                         });

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Long automated renders at many sample rates and block sizes (1 to 8192
// frames): the run-at-once path must equal the frame-by-frame driver bit
// for bit, with the widest vectors and with the baseline ones, and with the
// triangle sweep the output must hash to the value the scalar code produced
// when these hashes were recorded. The triangle table is exact arithmetic,
// so that hash depends on no maths library; the sine renders are held to
// the frame driver only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "casename.h"
#include "pluginkernel/plugincore.h"
#include "vectorpaths.h"

namespace {

struct GoldenCase {
    const char* what;
    double sampleRate;
    uint64_t triangleHash;  // of the whole triangle render's output bits
};

class CoreGolden : public ::testing::TestWithParam<GoldenCase> {};

// FNV-1a over the bits of each output sample.
class OutputHash {
public:
    void add(const float* samples, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &samples[i], sizeof bits);
            for (int byte = 0; byte < 4; ++byte) {
                value ^= (bits >> (8 * byte)) & 0xffu;
                value *= 0x100000001b3ull;
            }
        }
    }
    uint64_t value = 0xcbf29ce484222325ull;
};

// A busy input without the maths library: noise, a sawtooth, and now and
// then a sample the effect must take as silence.
class TestSignal {
public:
    float next() {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
        saw += 0.0037;
        if (saw >= 1.0)
            saw -= 2.0;
        ++count;
        if (count % 9973 == 0)
            return std::numeric_limits<float>::quiet_NaN();
        if (count % 7919 == 0)
            return 1e-13f;
        return static_cast<float>(0.6 * saw + 0.35 * white);
    }

private:
    uint32_t state = 2463534242u;
    double saw = 0.0;
    uint32_t count = 0;
};

// One automation step before each block, as a host would store values
// between calls: the sync every fourth block takes them into the units.
void automate(PluginCore& core, size_t block) {
    struct Change {
        uint32_t id;
        double value;
    };
    static const Change kChanges[] = {
        {PluginCore::kOffOn, 1.0},          {PluginCore::kFeedback, 50.0},
        {PluginCore::kFeedbackR, -50.0},    {PluginCore::kDepth, 100.0},
        {PluginCore::kRate, 1.25},          {PluginCore::kWetDelayR, 30.0},
        {PluginCore::kWetMix, 75.0},        {PluginCore::kRateR, 0.02},
        {PluginCore::kInputChannel, 3.0},   {PluginCore::kDepthR, 0.0},
        {PluginCore::kVolumeR, 0.35},       {PluginCore::kWetDelay, 12.5},
        {PluginCore::kOutputChannel, 1.0},  {PluginCore::kWetMixR, 25.0},
        {PluginCore::kInputChannel, 1.0},   {PluginCore::kOffOn, 0.0},
        {PluginCore::kOutputChannel, 0.0},  {PluginCore::kDepthR, 73.0},
        {PluginCore::kOffOn, 1.0},          {PluginCore::kInputChannel, 2.0},
        {PluginCore::kFeedback, -42.0},     {PluginCore::kVolume, 0.8},
        {PluginCore::kInputChannel, 0.0},   {PluginCore::kRate, 0.41},
    };
    const Change& change = kChanges[block % (sizeof kChanges / sizeof kChanges[0])];
    core.setParameterValue(change.id, change.value);
}

// Every layout the core renders; mono output runs the left unit alone.
ChannelPair layoutFor(size_t block) {
    switch (block % 7) {
    case 3: return ChannelPair{1, 2};
    case 5: return ChannelPair{1, 1};
    default: return ChannelPair{2, 2};
    }
}

uint64_t renderAndCompare(double sampleRate, int lfoType) {
    PluginCore blockwise;
    PluginCore frameByFrame;
    for (PluginCore* core : {&blockwise, &frameByFrame}) {
        core->setParameterValue(PluginCore::kLfoType, lfoType);
        ResetRequest request;
        request.sampleRate = sampleRate;
        EXPECT_TRUE(core->resetProcessing(request));
    }

    const uint32_t sizes[] = {1,   2,    3,    8192, 7,  31,  64,   65,  127, 512,
                              1,   1000, 4096, 13,   5,  256, 333,  2,   64,  2048,
                              129, 90,   511,  1,    17, 63,  8192, 300, 1,   777};
    TestSignal signal;
    OutputHash hash;
    for (size_t b = 0; b < sizeof sizes / sizeof sizes[0]; ++b) {
        automate(blockwise, b);
        automate(frameByFrame, b);
        const uint32_t n = sizes[b];
        std::vector<float> in0(n), in1(n);
        for (uint32_t i = 0; i < n; ++i) {
            in0[i] = signal.next();
            in1[i] = signal.next();
        }
        std::vector<float> outA0(n), outA1(n), outB0(n), outB1(n);
        const float* inputs[] = {in0.data(), in1.data()};
        float* outputsA[] = {outA0.data(), outA1.data()};
        float* outputsB[] = {outB0.data(), outB1.data()};
        AudioBlockInfo block;
        block.inputs = inputs;
        block.inputCount = 2;
        block.outputCount = 2;
        block.frameCount = n;
        block.mainPair = layoutFor(b);

        block.outputs = outputsA;
        blockwise.renderBuffer(block);
        block.outputs = outputsB;
        frameByFrame.PluginBase::renderBuffer(block);  // the frame-by-frame driver

        EXPECT_EQ(std::memcmp(outA0.data(), outB0.data(), n * sizeof(float)), 0) << "left, block " << b;
        EXPECT_EQ(std::memcmp(outA1.data(), outB1.data(), n * sizeof(float)), 0) << "right, block " << b;
        if (::testing::Test::HasFailure())
            return 0;
        hash.add(outA0.data(), n);
        hash.add(outA1.data(), n);
    }
    return hash.value;
}

TEST_P(CoreGolden, AutomatedRenderEqualsFrameDriverAndRecordedHash) {
    const GoldenCase c = GetParam();
    for (const VectorPath& path : kVectorPaths) {
        const UsingVectorPath using_(path);
        renderAndCompare(c.sampleRate, 0);
        const uint64_t triangle = renderAndCompare(c.sampleRate, 1);
        EXPECT_EQ(triangle, c.triangleHash) << path.name << std::hex << ", 0x" << triangle;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, CoreGolden,
    ::testing::Values(GoldenCase{"48000 Hz", 48000.0, 0xd6538fb61a4f598c},
                      GoldenCase{"44100 Hz", 44100.0, 0xd6faf6bd34f6e252},
                      GoldenCase{"96000 Hz", 96000.0, 0x4a9d22da80a5bd41},
                      GoldenCase{"192000 Hz", 192000.0, 0x9827b45396b41ea4},
                      GoldenCase{"22050 Hz", 22050.0, 0x9fab481f406b0b1e},
                      GoldenCase{"44101 Hz", 44101.0, 0x6e0925f65975f3a8},
                      GoldenCase{"8000.5 Hz", 8000.5, 0xa3189a7f6fe451dc},
                      GoldenCase{"37 Hz", 37.0, 0xdcfc6e44d025f07d},
                      GoldenCase{"1 Hz", 1.0, 0x2c4d567c83ae226c}),
    [](const ::testing::TestParamInfo<GoldenCase>& param) { return caseName(param.param.what); });

}  // namespace

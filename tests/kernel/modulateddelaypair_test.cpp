// SPDX-License-Identifier: GPL-3.0-or-later
// Two units stepped as a pair must give exactly what each unit's own
// process() gives, sample for sample and in their state afterwards, in the
// two-lane loop and in the one-after-the-other fallback alike.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "casename.h"
#include "dsp/modulateddelaypair.h"
#include "pluginkernel/samplecleaning.h"
#include "vectorpaths.h"

namespace {

// The fields follow the argument order of ModulatedDelayUnit::setup, plus offsetMs and invert,
// which are set on the unit directly afterwards.
struct UnitSetup {
    int32_t sampleRate;
    double rate;
    double depth;
    int32_t waveform;
    int32_t outputSelect;
    double feedback;
    double mix;
    int32_t mode;
    double offsetMs;
    bool invert;
};

// what is both the failure message and, through caseName, the test's name.
struct PairCase {
    const char* what;
    UnitSetup first;
    UnitSetup second;
    // A head start puts the two units' write positions out of step, so the paired loop cannot
    // assume they move together.
    uint32_t firstHeadStart;  // steps the first unit takes alone beforehand
};

class ModulatedDelayPairSteps : public ::testing::TestWithParam<PairCase> {};

// setup is applied first and the two direct fields afterwards, the same way for the paired unit
// and the alone unit.
void setUp(ModulatedDelayUnit& unit, const UnitSetup& s) {
    unit.setup(s.sampleRate, s.rate, s.depth, s.waveform, s.outputSelect, s.feedback, s.mix, s.mode);
    unit.offsetMs = s.offsetMs;
    unit.getLfo().invert = s.invert;
}

// EXPECT_EQ on doubles is exact ==, so the paired and alone units must agree exactly, not just
// nearly, in every piece of state that can be read.
void expectSameState(const ModulatedDelayUnit& a, const ModulatedDelayUnit& b) {
    EXPECT_EQ(a.getLfo().getPhase(), b.getLfo().getPhase());
    EXPECT_EQ(a.getLfo().getQuadPhase(), b.getLfo().getQuadPhase());
    EXPECT_EQ(a.getDelayLine().getWriteIndex(), b.getDelayLine().getWriteIndex());
    EXPECT_EQ(a.getDelayLine().getDelayMs(), b.getDelayLine().getDelayMs());
    EXPECT_EQ(a.getDelayLine().getDelaySamples(), b.getDelayLine().getDelaySamples());
    EXPECT_EQ(a.getDelayLine().getReadIndex(), b.getDelayLine().getReadIndex());
    EXPECT_EQ(a.getDelayLine().output(), b.getDelayLine().output());
    EXPECT_EQ(a.currentDelayMs, b.currentDelayMs);
    EXPECT_EQ(a.output(), b.output());
}

// For each vector path, two units are stepped together by processFrames, and two twins built the
// same way are stepped one at a time through process(). The outputs and the final state must match
// exactly.
TEST_P(ModulatedDelayPairSteps, EqualEachUnitSteppedAlone) {
    const PairCase c = GetParam();
    for (const VectorPath& path : kVectorPaths) {
        // The chosen vector path applies only until using_ goes out of scope at the end of this
        // iteration.
        const UsingVectorPath using_(path);
        ModulatedDelayUnit pairedFirst(44100, 1024, 88200, ModulatedDelayUnit::Chorus);
        ModulatedDelayUnit pairedSecond(44100, 1024, 88200, ModulatedDelayUnit::Chorus);
        ModulatedDelayUnit aloneFirst(44100, 1024, 88200, ModulatedDelayUnit::Chorus);
        ModulatedDelayUnit aloneSecond(44100, 1024, 88200, ModulatedDelayUnit::Chorus);
        for (ModulatedDelayUnit* unit : {&pairedFirst, &aloneFirst})
            setUp(*unit, c.first);
        for (ModulatedDelayUnit* unit : {&pairedSecond, &aloneSecond})
            setUp(*unit, c.second);
        // The head start is given to the paired first unit and its twin alike, so they stay
        // identical before the comparison begins.
        for (uint32_t i = 0; i < c.firstHeadStart; ++i) {
            pairedFirst.process(0.25);
            aloneFirst.process(0.25);
        }

        // The clock keeps running across blocks, so the input is one continuous signal and each
        // block picks up where the last left off.
        uint32_t clock = 0;
        // The block sizes mix odd and even counts, a single frame and long runs. The units keep
        // their state from one block to the next, so each size starts from wherever the previous
        // one stopped.
        for (uint32_t n : {1u, 7u, 64u, 1000u, 2u, 4096u}) {
            std::vector<double> in0(n), in1(n);
            for (uint32_t i = 0; i < n; ++i, ++clock) {
                in0[i] = std::sin(0.013 * clock) + 0.2 * std::sin(0.31 * clock);
                in1[i] = std::cos(0.007 * clock);
            }
            std::vector<double> out0(n), out1(n);
            // The read callback gives both units' inputs for frame i, and the write callback
            // stores their outputs in out0 and out1.
            ModulatedDelayPair::processFrames(
                pairedFirst, pairedSecond, n, [&](uint32_t i) { return DoublePair(in0[i], in1[i]); },
                [&](uint32_t i, DoublePair y) { y.store(&out0[i], &out1[i]); });
            for (uint32_t i = 0; i < n; ++i) {
                // The alone twins are stepped here in frame order, one call per frame. ASSERT
                // stops at the first mismatch instead of reporting thousands of later ones.
                ASSERT_EQ(out0[i], aloneFirst.process(in0[i])) << c.what << ", " << path.name << ", first unit, frame " << i;
                ASSERT_EQ(out1[i], aloneSecond.process(in1[i])) << c.what << ", " << path.name << ", second unit, frame " << i;
            }
        }
        expectSameState(pairedFirst, aloneFirst);
        expectSameState(pairedSecond, aloneSecond);
    }
}

constexpr int32_t kSine = WavetableLfo::Sine;
constexpr int32_t kTriangle = WavetableLfo::Triangle;
constexpr int32_t kChorus = ModulatedDelayUnit::Chorus;

// caseName turns each description into the test name. For example, "chorus pair, write positions
// apart" becomes chorus_pair_write_positions_apart, because the comma and the space after it give
// one underscore. The "no delay at all" case gives its first unit a sample rate of 0.
INSTANTIATE_TEST_SUITE_P(
    Setups, ModulatedDelayPairSteps,
    ::testing::Values(
        PairCase{"chorus pair in step",
                 {48000, 1.25, 1.0, kSine, 0, 0.4995, 0.375, kChorus, 0.0, false},
                 {48000, 0.02, 0.3, kSine, 0, -0.4995, 0.125, kChorus, 30.0, false}, 0},
        PairCase{"chorus pair, write positions apart",
                 {48000, 0.7, 0.8, kTriangle, 0, 0.3, 0.25, kChorus, 12.0, false},
                 {48000, 0.18, 0.5, kTriangle, 0, 0.1, 0.25, kChorus, 3.0, false}, 333},
        PairCase{"different rates and buffer lengths",
                 {44100, 0.5, 0.5, kSine, 0, 0.2, 0.3, kChorus, 5.0, false},
                 {96000, 0.9, 0.7, kSine, 0, -0.2, 0.2, kChorus, 25.0, false}, 0},
        PairCase{"short buffers, writes wrapping twice",
                 {1000, 1.1, 1.0, kTriangle, 0, 0.45, 0.4, kChorus, 20.0, false},
                 {1000, 0.9, 0.6, kSine, 0, -0.3, 0.2, kChorus, 0.0, false}, 0},
        PairCase{"delays clamped to the buffer's length",
                 {1000, 0.5, 0.5, kSine, 0, 0.2, 0.3, kChorus, 5000.0, false},
                 {1000, 0.5, 0.5, kSine, 0, 0.2, 0.3, kChorus, 1990.0, false}, 0},
        PairCase{"under one sample of delay",
                 {40, 1.2, 1.0, kSine, 0, 0.45, 0.3, kChorus, 0.0, false},
                 {100, 0.3, 0.0, kTriangle, 0, -0.45, 0.3, kChorus, 0.0, false}, 0},
        PairCase{"no delay at all",
                 {0, 0.5, 0.5, kSine, 0, 0.3, 0.3, kChorus, 5.0, false},
                 {48000, 0.5, 0.5, kSine, 0, 0.2, 0.3, kChorus, 5.0, false}, 0},
        PairCase{"vibrato beside chorus",
                 {48000, 0.5, 0.5, kSine, 0, 0.2, 0.3, ModulatedDelayUnit::Vibrato, 5.0, false},
                 {48000, 0.5, 0.5, kSine, 0, 0.2, 0.3, kChorus, 5.0, false}, 0},
        PairCase{"flanger pair",
                 {48000, 0.5, 0.5, kSine, 0, 0.2, 0.3, ModulatedDelayUnit::Flanger, 1.0, false},
                 {48000, 0.4, 0.6, kSine, 0, 0.3, 0.3, ModulatedDelayUnit::Flanger, 2.0, false}, 0},
        PairCase{"quadrature output",
                 {48000, 0.5, 0.5, kSine, 1, 0.2, 0.3, kChorus, 5.0, false},
                 {48000, 0.5, 0.5, kSine, 0, 0.2, 0.3, kChorus, 5.0, false}, 0},
        PairCase{"inverted oscillator",
                 {48000, 0.5, 0.5, kTriangle, 0, 0.2, 0.3, kChorus, 5.0, true},
                 {48000, 0.5, 0.5, kTriangle, 0, 0.2, 0.3, kChorus, 5.0, true}, 0}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return caseName(param.param.what); });

// Samples at and around every edge of the cleaning rule, both signs.
std::vector<float> samplesAtTheCleaningEdges() {
    // Each magnitude is used with both sign bits, so 14 patterns give 28 samples.
    const uint32_t edges[] = {0x00000000, 0x00000001, 0x007fffff, 0x00800000, 0x2b8cbccc,
                              0x2b8cbccd, 0x2b8cbcce, 0x3f800000, 0x7f7ffffe, 0x7f7fffff,
                              0x7f800000, 0x7f800001, 0x7fc00000, 0x7fffffff};
    std::vector<float> samples;
    for (uint32_t magnitude : edges) {
        for (uint32_t sign : {0u, 0x80000000u}) {
            const uint32_t bits = magnitude | sign;
            float sample;
            // memcpy reinterprets the bits as a float without breaking aliasing rules.
            std::memcpy(&sample, &bits, sizeof sample);
            samples.push_back(sample);
        }
    }
    return samples;
}

// The widest vectors against the baseline, bit for bit, on sweeps that reach
// every edge: positions about to wrap, delays clamped to nothing and to the
// buffer's length, runs of odd length.
TEST(SweepBatchPaths, WidestAndBaselineAgreeBitForBit) {
    // Both tables repeat entry 0 at index 1024, since i % 1024 is 0 there, so a read at a position
    // and the next one stays inside the table. tableB rises from -1 at 0 to 1 at 512 and falls
    // back to -1 by 1024.
    static double tableA[1025];
    static double tableB[1025];
    for (int i = 0; i <= 1024; ++i) {
        tableA[i] = std::sin(6.283185307179586 * (i % 1024) / 1024.0);
        tableB[i] = 1.0 - std::fabs((i % 1024) / 256.0 - 2.0);
    }
    // The largest double below 1024, a position one step before wrapping.
    const double nearlyAround = std::nextafter(1024.0, 0.0);
    // Each inner brace pair gives the two voices' values for one field of Voices, in declaration
    // order.
    const struct {
        const char* what;
        SweepBatch::Voices voices;
    } cases[] = {
        {"chorus", {{tableA, tableB}, {1024, 1024}, {0.0038, 0.00043}, {17.3, 1000.9}, {273.3, 0.2},
                    {0.8, 0.35}, {25, 25}, {5, 5}, {12.5, 30}, {48, 48}, {95999, 95999}}},
        {"positions about to wrap",
         {{tableA, tableA}, {1024, 1024}, {0.7, 1e-9}, {nearlyAround, 1023.9}, {nearlyAround, 0.0},
          {1, 1}, {25, 25}, {5, 5}, {0, 30}, {44.1, 44.1}, {88199, 88199}}},
        {"delays clamped to nothing and to the buffer",
         {{tableB, tableA}, {1024, 1024}, {3.1, 0.9}, {5.5, 700.25}, {0, 0},
          {1, 1e9}, {25, 25}, {-40, 5}, {-30, 30}, {48, 48}, {95999, 1999}}},
        {"under one sample",
         {{tableA, tableB}, {1024, 1024}, {0.01, 0.02}, {100, 900}, {356, 1156},
          {1, 0.5}, {7, 6.9}, {0.1, 0}, {0, 0}, {0.04, 0.1}, {79, 199}}},
    };
    for (const auto& c : cases) {
        for (uint32_t n : {1u, 2u, 7u, 63u, 64u}) {
            SweepBatch results[2];
            for (int p = 0; p < 2; ++p) {
                const UsingVectorPath using_(kVectorPaths[p]);
                // Zeroing both results first means fields that a short run leaves alone still
                // compare equal.
                std::memset(&results[p], 0, sizeof results[p]);
                SweepBatch::compute(c.voices, n, results[p]);
            }
            const SweepBatch& a = results[0];
            const SweepBatch& b = results[1];
            // Two values a frame, one per voice, so 2 * n doubles are compared.
            const size_t values = 2 * n * sizeof(double);
            // memcmp compares bits, so it also tells -0.0 from 0.0 and compares NaN patterns,
            // which == would not.
            EXPECT_EQ(std::memcmp(a.ms, b.ms, values), 0) << c.what << ", " << n << " frames";
            EXPECT_EQ(std::memcmp(a.frac, b.frac, values), 0) << c.what << ", " << n << " frames";
            EXPECT_EQ(std::memcmp(a.rest, b.rest, values), 0) << c.what << ", " << n << " frames";
            EXPECT_EQ(std::memcmp(a.whole, b.whole, 2 * n * sizeof(int32_t)), 0) << c.what << ", " << n << " frames";
            for (int v = 0; v < 2; ++v) {
                EXPECT_EQ(a.phase[v], b.phase[v]) << c.what << ", " << n << " frames";
                EXPECT_EQ(a.quadPhase[v], b.quadPhase[v]) << c.what << ", " << n << " frames";
                EXPECT_EQ(a.shortest[v], b.shortest[v]) << c.what << ", " << n << " frames";
                EXPECT_EQ(a.longest[v], b.longest[v]) << c.what << ", " << n << " frames";
            }
        }
    }
}

// The vectors' way in and out against the one-sample rules, on every path:
// cleaning at and around every edge of the rule, and rounding to floats.
TEST(SweepBatchPaths, InputsCleanAndOutputsRoundLikeSingleSamples) {
    std::vector<float> left = samplesAtTheCleaningEdges();
    // The right channel is the reversed list, so each frame pairs two different edge values.
    std::vector<float> right(left.rbegin(), left.rend());
    // The right channel gets an extra value too, so both channels have the same odd length.
    left.push_back(0.5f);  // an odd count: the last frame goes alone
    right.push_back(-0.25f);
    const uint32_t n = static_cast<uint32_t>(left.size());
    float smallest;
    // The lower bound passed to takeInputs is built from the bits of kSmallestAudibleBits.
    std::memcpy(&smallest, &kSmallestAudibleBits, sizeof smallest);
    const double gains[2] = {0.7071067811865476, 1.0 / 3.0};
    for (const VectorPath& path : kVectorPaths) {
        const UsingVectorPath using_(path);
        std::vector<double> pairs(2 * n);
        // The cleaned inputs come out two per frame, left then right, and each must match
        // cleanSample bit for bit.
        SweepBatch::takeInputs(left.data(), right.data(), n, smallest, FLT_MAX, pairs.data());
        for (uint32_t i = 0; i < n; ++i) {
            const double expected[2] = {cleanSample(left[i]), cleanSample(right[i])};
            EXPECT_EQ(std::memcmp(&pairs[2 * i], expected, sizeof expected), 0) << path.name << ", frame " << i;
        }
        // A ramp of distinct values, for example -3.3, -2.93, -2.56, so a swapped or shifted
        // output would be seen.
        for (uint32_t i = 0; i < 2 * n; ++i)
            pairs[i] = 0.37 * i - 3.3;
        std::vector<float> outLeft(n), outRight(n);
        SweepBatch::giveOutputs(pairs.data(), gains, n, outLeft.data(), outRight.data());
        for (uint32_t i = 0; i < n; ++i) {
            // Each output must equal the double product rounded once to float, the same as for a
            // single sample.
            EXPECT_EQ(outLeft[i], static_cast<float>(pairs[2 * i] * gains[0])) << path.name << ", frame " << i;
            EXPECT_EQ(outRight[i], static_cast<float>(pairs[2 * i + 1] * gains[1])) << path.name << ", frame " << i;
        }
    }
}

// On a processor with AVX2 the widest path is really a wider one, so that
// the tests above hold two different paths to each other.
TEST(SweepBatchPaths, WiderVectorsFoundWhereTheProcessorHasThem) {
#if defined(__x86_64__) || defined(_M_X64)
    // __builtin_cpu_supports reads data that __builtin_cpu_init fills in, so the init call comes
    // first.
    __builtin_cpu_init();
    EXPECT_EQ(SweepBatch::widerVectorsAvailable(), __builtin_cpu_supports("avx2") != 0);
#else
    // Without x86-64 there is no wider path, and the sweep test then compares the baseline with
    // itself.
    EXPECT_FALSE(SweepBatch::widerVectorsAvailable());
#endif
}

// The two-at-a-time cleaning against the one-at-a-time rule, on the bit
// patterns at and around every edge of the rule.
TEST(SampleCleaning, PairsCleanLikeSingleSamples) {
    std::vector<float> samples = samplesAtTheCleaningEdges();
    // An odd count leaves the final sample without a partner in the array version.
    samples.push_back(0.5f);  // an odd count: the last one goes alone
    std::vector<double> cleaned(samples.size());
    // The array version must give, bit for bit, what cleanSample gives for each element.
    cleanSamples(samples.data(), cleaned.data(), static_cast<uint32_t>(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double expected = cleanSample(samples[i]);
        EXPECT_EQ(std::memcmp(&cleaned[i], &expected, sizeof expected), 0)
            << "sample " << i << ": " << samples[i] << " became " << cleaned[i];
    }
    // The pairs overlap, so every sample except the ends is tested in both argument positions.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // The arguments are given as later sample then earlier one. first() must match the first
        // argument and second() the second, so a swap would show.
        const DoublePair pair = cleanSamplePair(samples[i + 1], samples[i]);
        const double first = pair.first();
        const double second = pair.second();
        const double expectedFirst = cleanSample(samples[i + 1]);
        const double expectedSecond = cleanSample(samples[i]);
        EXPECT_EQ(std::memcmp(&first, &expectedFirst, sizeof first), 0) << "pair " << i;
        EXPECT_EQ(std::memcmp(&second, &expectedSecond, sizeof second), 0) << "pair " << i;
    }
}

}  // namespace

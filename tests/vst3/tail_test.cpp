// SPDX-License-Identifier: GPL-3.0-or-later
// The reported tail covers what the chorus really rings on for, with the
// settings that make it ring longest.
#include "support/hostedplugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <xmmintrin.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32 kBlock = 512;

// Plain values by control id: chorus on, deepest and longest delay, slowest
// sweep, feedback at one extreme on both sides.
struct Setting
{
    ParamID id;
    double plain;
};

struct TailResult
{
    double peakAfterTail = 0.0;
    long subnormalSamples = 0;
};

TailResult playTail(double feedback)
{
    TailResult result;
    HostedPlugin loaded(BRISVAN_VST3_BUNDLE);
    EXPECT_TRUE(loaded.ready()) << loaded.error();
    if (!loaded.ready())
    {
        result.peakAfterTail = 1.0;
        return result;
    }
    vst3host::PluginInstance& plugin = loaded.instance();
    plugin.activateMainBuses();
    const Setting settings[] = {
        {39, 1.0},                      // OffOn: on
        {2, 100.0}, {12, 100.0},        // Depth, DepthR
        {4, 30.0}, {14, 30.0},          // WetDelay, WetDelayR
        {1, 0.02}, {11, 0.02},          // Rate, RateR
        {3, feedback}, {13, feedback},  // Feedback, FeedbackR
        {7, 75.0}, {17, 75.0},          // WetMix, WetMixR
    };
    for (const Setting& s : settings)
        vst3test::setPlain(plugin, s.id, s.plain);
    EXPECT_TRUE(plugin.startProcessing(kSampleRate, kBlock));
    const uint32 tail = plugin.processor()->getTailSamples();
    EXPECT_GE(tail, static_cast<uint32>(kSampleRate));

    vst3host::HostProcessData io {{2, 2}, {2}, kBlock, kSampleRate};
    std::mt19937 random(99);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    auto play = [&](bool loud) {
        io.beginBlock(kBlock);
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < kBlock; ++i)
                io.input(0, c)[i] = loud ? noise(random) : 0.0f;
        plugin.process(io.data());
    };
    // Processing runs on a thread of its own, as on a host's audio thread,
    // whose floating-point modes are the host's.
    std::thread audio([&] {
        // A new thread inherits its creator's modes here; a host's audio
        // thread, made long before, has flush-to-zero and
        // denormals-are-zero off.
        _mm_setcsr(_mm_getcsr() & ~0x8040u);
        // Silence first, so that the settings have reached the chorus
        // units; then half a second of full-scale noise.
        for (int i = 0; i < 8; ++i)
            play(false);
        for (int i = 0; i < 48; ++i)
            play(true);

        // After the reported tail the output must be gone; and however long
        // the silence, it must never hold subnormal numbers (they appear
        // several seconds in, once the ringing falls below float's range).
        const uint32 blocksInTail = (tail + kBlock - 1) / kBlock;
        const uint32 blocksInSilence = static_cast<uint32>(12 * kSampleRate / kBlock);
        for (uint32 i = 0; i < blocksInSilence; ++i)
        {
            play(false);
            for (int32 c = 0; c < 2; ++c)
            {
                for (int32 f = 0; f < kBlock; ++f)
                {
                    const float sample = io.output(0, c)[f];
                    if (std::fpclassify(sample) == FP_SUBNORMAL)
                        ++result.subnormalSamples;
                    if (i >= blocksInTail)
                        result.peakAfterTail =
                            std::max(result.peakAfterTail, static_cast<double>(std::fabs(sample)));
                }
            }
        }
    });
    audio.join();
    return result;
}

TEST(Tail, OutputHasDecayedOnceTheReportedTailHasPassed)
{
    for (double feedback : {50.0, -50.0})
    {
        SCOPED_TRACE(feedback);
        const TailResult result = playTail(feedback);
        EXPECT_LT(result.peakAfterTail, 1e-7);
        EXPECT_EQ(result.subnormalSamples, 0);
    }
}

} // namespace

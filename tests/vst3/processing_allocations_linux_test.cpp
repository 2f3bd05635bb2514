// SPDX-License-Identifier: GPL-3.0-or-later
// The process path allocates nothing. The count relies on the module taking
// operator new from the test program, which ELF symbol binding gives on
// Linux; a Windows DLL carries its own C++ runtime.
#include "support/allocation_counter.h"
#include "support/hostedplugin.h"

#include <gtest/gtest.h>

#include <random>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kVolume = 0;
constexpr ParamID kOffOn = 39;
constexpr ParamID kBypass = 0x20000;
constexpr ParamID kModWheel = 1001;
constexpr ParamID kProgramChange = 0x70727374;
constexpr double kSampleRate = 48000.0;
constexpr int32 kMaxBlock = 512;

TEST(ProcessingAllocations, ProcessAllocatesNothing)
{
    HostedPlugin loaded {BRISVAN_VST3_BUNDLE};
    ASSERT_TRUE(loaded.ready()) << loaded.error();
    vst3host::PluginInstance& plugin = loaded.instance();
    plugin.activateMainBuses();
    ASSERT_TRUE(plugin.startProcessing(kSampleRate, kMaxBlock));
    // Room for blocks above the announced maximum.
    vst3host::HostProcessData io {{2, 2}, {2}, 4 * kMaxBlock, kSampleRate};
    std::mt19937 random {1234};
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);

    // The counter does see the module's allocations.
    vst3test::armAllocationCounter();
    plugin.setNormalized(kVolume, 0.5);
    vst3test::stateValues(plugin);
    EXPECT_GT(vst3test::disarmAllocationCounter(), 0u);

    plugin.setNormalized(kOffOn, 1.0);
    size_t allocations = 0;
    for (int block = 0; block < 64; ++block)
    {
        const int32 frames = (block % 5 == 0) ? 1 : (block % 7 == 0 ? 4 * kMaxBlock : 256);
        ASSERT_TRUE(io.beginBlock(frames));
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < frames; ++i)
                io.input(0, c)[i] = noise(random);
        io.inputChanges().addPoint(kVolume, 0, (block % 10) / 10.0);
        io.inputChanges().addPoint(kVolume, frames - 1, (block % 9) / 9.0);
        io.inputChanges().addPoint(kBypass, 0, block % 16 < 3 ? 1.0 : 0.0);
        if (block % 8 == 5)
            io.inputChanges().addPoint(kProgramChange, 0, 0.0);
        io.inputChanges().addPoint(kModWheel, 0, 0.25);
        io.inputChanges().addPoint(1129, 0, 0.75);
        io.inputEvents().addNoteOn(0, 0, 60, 0.8f);
        io.inputEvents().addNoteOff(frames - 1, 0, 60, 0.2f);
        io.updateInputSilenceFlags();
        vst3test::armAllocationCounter();
        const tresult result = plugin.process(io.data());
        allocations += vst3test::disarmAllocationCounter();
        ASSERT_EQ(result, kResultOk);
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace

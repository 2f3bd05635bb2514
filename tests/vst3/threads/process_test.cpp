// SPDX-License-Identifier: GPL-3.0-or-later
// The built module processing on an audio thread while the main thread
// works on the same instance as a host's editor, automation lanes, preset
// browser and project saving do. Run under ThreadSanitizer these show any
// data race between the two threads; in every build the output stays
// finite and both threads finish.
#include "support/hostedplugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypass = 0x20000;
constexpr ParamID kProgramChange = 0x70727374;
constexpr ParamID kOffOn = 39;
constexpr double kSampleRate = 48000.0;
constexpr int32 kMaxBlock = 256;
constexpr int kBlocks = 1200;

// What the main thread does, over and over, while the audio thread plays.
enum class MainThreadWork
{
    ParameterEdits,
    StateSaves,
    StateLoads,
    ComponentStateLoads,
    ProgramChanges,
    BypassToggles,
    Everything,
};

struct WorkCase
{
    MainThreadWork work;
    const char* name;
};

const WorkCase kWorkCases[] = {
    {MainThreadWork::ParameterEdits, "ParameterEdits"},
    {MainThreadWork::StateSaves, "StateSaves"},
    {MainThreadWork::StateLoads, "StateLoads"},
    {MainThreadWork::ComponentStateLoads, "ComponentStateLoads"},
    {MainThreadWork::ProgramChanges, "ProgramChanges"},
    {MainThreadWork::BypassToggles, "BypassToggles"},
    {MainThreadWork::Everything, "Everything"},
};

class ProcessWhileMainThreadWorks : public ::testing::TestWithParam<WorkCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        for (const ParameterInfo& info : plugin().parameters()) {
            if ((info.flags & ParameterInfo::kCanAutomate) && info.id != kBypass)
                automatable.push_back(info.id);
        }
        ASSERT_FALSE(automatable.empty());
        programCount = 0;
        for (const ParameterInfo& info : plugin().parameters()) {
            if (info.id == kProgramChange)
                programCount = info.stepCount + 1;
        }
        // A few whole states to load: random settings, with and without bypass.
        const std::vector<char> original = loaded.saveState();
        ASSERT_FALSE(original.empty());
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int s = 0; s < 4; ++s) {
            for (ParamID id : automatable)
                plugin().setNormalized(id, unit(mainRandom));
            plugin().setNormalized(kBypass, s % 2);
            states.push_back(loaded.saveState());
            ASSERT_FALSE(states.back().empty());
        }
        ASSERT_EQ(loaded.loadState(original), kResultOk);
        ASSERT_EQ(loaded.loadComponentState(original), kResultOk);
        // The chorus on, so that its units really render.
        plugin().setNormalized(kOffOn, 1.0);

        plugin().activateMainBuses();
        ASSERT_TRUE(plugin().startProcessing(kSampleRate, kMaxBlock));
    }

    vst3host::PluginInstance& plugin() { return loaded.instance(); }

    // The audio thread: blocks of varying size with random automation of
    // every kind a host sends, input noise, and a check of every output.
    void playAudio()
    {
        vst3host::HostProcessData io{{2}, {2}, kMaxBlock, kSampleRate};
        std::mt19937 random{99};
        std::uniform_int_distribution<int32> blockSize(1, kMaxBlock);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_int_distribution<size_t> pick(0, automatable.size() - 1);
        for (int b = 0; b < kBlocks; ++b) {
            const int32 frames = blockSize(random);
            io.beginBlock(frames);
            for (int32 c = 0; c < 2; ++c)
                for (int32 i = 0; i < frames; ++i)
                    io.input(0, c)[i] = noise(random);
            for (int p = 0; p < 3; ++p) {
                std::uniform_int_distribution<int32> offset(0, frames - 1);
                io.inputChanges().addPoint(automatable[pick(random)], offset(random), unit(random));
            }
            if (b % 97 == 0)
                io.inputChanges().addPoint(kBypass, 0, (b / 97) % 2);
            if (plugin().process(io.data()) != kResultOk)
                ++failedBlocks;
            for (int32 c = 0; c < 2; ++c)
                for (int32 i = 0; i < frames; ++i)
                    if (!std::isfinite(io.output(0, c)[i]))
                        ++nonFiniteSamples;
            io.advanceTime();
        }
    }

    void work(MainThreadWork kind)
    {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_int_distribution<size_t> pick(0, automatable.size() - 1);
        std::uniform_int_distribution<size_t> pickState(0, states.size() - 1);
        IEditController* controller = loaded.controller();
        switch (kind) {
        case MainThreadWork::ParameterEdits:
            controller->setParamNormalized(automatable[pick(mainRandom)], unit(mainRandom));
            break;
        case MainThreadWork::StateSaves:
            EXPECT_FALSE(loaded.saveState().empty());
            break;
        case MainThreadWork::StateLoads:
            EXPECT_EQ(loaded.loadState(states[pickState(mainRandom)]), kResultOk);
            break;
        case MainThreadWork::ComponentStateLoads:
            EXPECT_EQ(loaded.loadComponentState(states[pickState(mainRandom)]), kResultOk);
            break;
        case MainThreadWork::ProgramChanges:
            if (programCount > 0) {
                std::uniform_int_distribution<int32> program(0, programCount - 1);
                controller->setParamNormalized(
                    kProgramChange, plugin().plainToNormalized(kProgramChange, program(mainRandom)));
            }
            break;
        case MainThreadWork::BypassToggles:
            controller->setParamNormalized(kBypass,
                                           controller->getParamNormalized(kBypass) > 0.5 ? 0.0 : 1.0);
            break;
        case MainThreadWork::Everything: {
            std::uniform_int_distribution<int> any(0, static_cast<int>(MainThreadWork::Everything) - 1);
            work(static_cast<MainThreadWork>(any(mainRandom)));
            break;
        }
        }
    }

    HostedPlugin loaded;
    std::vector<ParamID> automatable;
    int32 programCount = 0;
    std::vector<std::vector<char>> states;
    std::mt19937 mainRandom{7};
    int failedBlocks = 0;
    long nonFiniteSamples = 0;
};

TEST_P(ProcessWhileMainThreadWorks, StaysFiniteAndRaceFree)
{
    std::atomic<bool> audioDone{false};
    std::thread audio([&] {
        playAudio();
        audioDone.store(true);
    });
    int rounds = 0;
    // At least a few rounds, however quickly the audio thread finishes.
    while (!audioDone.load() || rounds < 50) {
        work(GetParam().work);
        ++rounds;
    }
    audio.join();
    EXPECT_EQ(failedBlocks, 0);
    EXPECT_EQ(nonFiniteSamples, 0);
    // The instance still answers as a whole afterwards.
    plugin().stopProcessing();
    EXPECT_FALSE(loaded.saveState().empty());
}

INSTANTIATE_TEST_SUITE_P(Shell, ProcessWhileMainThreadWorks, ::testing::ValuesIn(kWorkCases),
                         [](const ::testing::TestParamInfo<WorkCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

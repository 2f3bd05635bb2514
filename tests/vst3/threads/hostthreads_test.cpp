// SPDX-License-Identifier: GPL-3.0-or-later
// The module under a host's threads: an audio thread processing while the
// main thread loads states and programs or touches the buses, and several
// threads taking and releasing the factory.
#include "support/hostedplugin.h"
#include "support/modulebinary.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32 kBlock = 64;
constexpr ParamID kProgramChange = 0x70727374;

// Processes blocks on its own thread, as a host's audio thread does, until
// told to stop or `blocks` blocks are done; `check` sees every block.
class AudioThread
{
public:
    template <class Check>
    AudioThread(vst3host::PluginInstance& plugin, int blocks, Check check)
    : worker([this, &plugin, blocks, check] {
          vst3host::HostProcessData io {{2, 2}, {2}, kBlock, kSampleRate};
          std::mt19937 random {99};
          std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
          for (int b = 0; b < blocks && !stopRequested.load(); ++b)
          {
              io.beginBlock(kBlock);
              // The same signal on both sides.
              for (int32 i = 0; i < kBlock; ++i)
                  io.input(0, 0)[i] = io.input(0, 1)[i] = sample(random);
              if (plugin.process(io.data()) != kResultOk)
                  failedCalls.fetch_add(1);
              check(io);
              processed.fetch_add(1);
          }
          done.store(true);
      })
    {
    }

    ~AudioThread() { join(); }

    void join()
    {
        stopRequested.store(true);
        if (worker.joinable())
            worker.join();
    }

    bool finished() const { return done.load(); }
    int blocksProcessed() const { return processed.load(); }
    int failedProcessCalls() const { return failedCalls.load(); }

private:
    std::atomic<bool> stopRequested {false};
    std::atomic<bool> done {false};
    std::atomic<int> processed {0};
    std::atomic<int> failedCalls {0};
    std::thread worker;
};

// A state in which both sides have the same settings; `variant` picks one
// of two quite different sets.
std::vector<char> symmetricState(const std::vector<double>& defaults, int variant)
{
    std::vector<double> values = defaults;
    const bool first = variant == 0;
    // Left index, right index, value in each variant.
    const struct
    {
        size_t left, right;
        double a, b;
    } pairs[] = {
        {0, 10, 1.0, 0.3},    // Volume
        {1, 11, 0.18, 1.1},   // Rate
        {2, 12, 20.0, 90.0},  // Depth
        {3, 13, -40.0, 45.0}, // Feedback
        {4, 14, 0.0, 25.0},   // WetDelay
        {9, 15, 30.0, 70.0},  // WetMix
    };
    for (const auto& pair : pairs)
        values[pair.left] = values[pair.right] = first ? pair.a : pair.b;
    values[6] = 1.0;  // "OffOn": the units run
    return makeState(values, 0);
}

} // namespace

// A state, preset or program change loaded while audio runs reaches the
// effect whole at one block boundary: with identical input on both sides and
// identical settings for both units, the two outputs never differ.
TEST(HostThreads, StatesAndProgramsLoadedWhileProcessingReachBothUnitsTogether)
{
    HostedPlugin loaded;
    ASSERT_TRUE(loaded.ready()) << loaded.error();
    vst3host::PluginInstance& plugin = loaded.instance();
    const std::vector<double> defaults = stateValues(loaded.saveState(), 18);
    ASSERT_EQ(defaults.size(), 18u);
    const std::vector<char> states[2] = {symmetricState(defaults, 0), symmetricState(defaults, 1)};
    ASSERT_EQ(loaded.loadState(states[0]), kResultOk);
    plugin.activateMainBuses();
    ASSERT_TRUE(plugin.startProcessing(kSampleRate, kBlock));

    std::atomic<int> lopsidedBlocks {0};
    AudioThread audio(plugin, 6000, [&](vst3host::HostProcessData& io) {
        if (std::memcmp(io.output(0, 0), io.output(0, 1), kBlock * sizeof(float)) != 0)
            lopsidedBlocks.fetch_add(1);
    });
    int loads = 0;
    while (!audio.finished())
    {
        EXPECT_EQ(loaded.loadState(states[loads % 2]), kResultOk);
        if (loads % 7 == 3)
            loaded.controller()->setParamNormalized(kProgramChange, 0.0);
        ++loads;
    }
    audio.join();
    plugin.stopProcessing();
    EXPECT_EQ(audio.failedProcessCalls(), 0);
    EXPECT_GT(loads, 10);
    EXPECT_EQ(lopsidedBlocks.load(), 0) << "of " << audio.blocksProcessed() << " blocks, "
                                        << loads << " loads";
}

// While the audio thread processes, the bus layout it reads stays put: the
// main thread's activateBus is refused.
TEST(HostThreads, ActivateBusWhileProcessingIsRefused)
{
    HostedPlugin loaded;
    ASSERT_TRUE(loaded.ready()) << loaded.error();
    vst3host::PluginInstance& plugin = loaded.instance();
    plugin.activateMainBuses();
    ASSERT_TRUE(plugin.startProcessing(kSampleRate, kBlock));
    AudioThread audio(plugin, 2000, [](vst3host::HostProcessData&) {});
    int refused = 0;
    int calls = 0;
    for (bool on = false; !audio.finished(); on = !on, ++calls)
    {
        if (plugin.component()->activateBus(kAudio, kInput, 1, on) == kResultFalse)
            ++refused;
        if (plugin.component()->activateBus(kAudio, kOutput, 0, on) == kResultFalse)
            ++refused;
    }
    audio.join();
    EXPECT_EQ(audio.failedProcessCalls(), 0);
    EXPECT_EQ(refused, 2 * calls);
    plugin.stopProcessing();
}

// Hosts take and release the factory from several threads at once; the
// module's one factory must never be used after it is freed.
TEST(HostThreads, FactoryTakenAndReleasedFromSeveralThreads)
{
    using FactoryFunction = IPluginFactory* (PLUGIN_API*)();
    ModuleBinary binary(BRISVAN_VST3_MODULE_FILE);
    ASSERT_TRUE(binary.isOpen()) << binary.error();
    auto getFactory = binary.function<FactoryFunction>("GetPluginFactory");
    ASSERT_NE(getFactory, nullptr);

    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    std::atomic<int> wrongAnswers {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
            {
                IPluginFactory* factory = getFactory();
                if (!factory || factory->countClasses() != 1)
                    wrongAnswers.fetch_add(1);
                if (factory)
                    factory->release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrongAnswers.load(), 0);

    // Afterwards a host still gets a working factory.
    IPluginFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    PFactoryInfo info;
    EXPECT_EQ(factory->getFactoryInfo(&info), kResultOk);
    factory->release();
}

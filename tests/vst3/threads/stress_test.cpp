// SPDX-License-Identifier: GPL-3.0-or-later
// The built module under load and at its limits: many instances processing
// at once on several threads with random automation, state loads and
// activation cycles; every parameter at its extremes together, at rates
// from 8 kHz to 768 kHz and blocks of 1 to 8192 frames, the largest block
// changing between activations; a thousand instances made and destroyed.
// The output stays finite, free of subnormal numbers and bounded.
// BRISVAN_STRESS_ROUNDS multiplies the work for a long run.
#include "support/hostedplugin.h"

#include "hosting/host_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypass = 0x20000;
constexpr ParamID kOffOn = 39;
// The loudest a full-scale input can come out: both units' volume and wet
// mix at their maximum with feedback. Far below anything a fault produces.
constexpr float kOutputBound = 16.0f;

const double kRates[] = {8000.0, 11025.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0, 768000.0};
const int32 kMaxBlocks[] = {1, 2, 3, 16, 64, 100, 512, 1024, 4096, 8192};

// Under the sanitizers every call costs many times more and their own heap
// hides the C library's figures; LeakSanitizer finds a leak of fifty cycles
// as surely as one of a thousand.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

int rounds()
{
    const char* text = std::getenv("BRISVAN_STRESS_ROUNDS");
    const int value = text ? std::atoi(text) : 1;
    return value > 0 ? value : 1;
}

// What the output of one instance showed.
struct OutputCheck
{
    long nonFinite = 0;
    long subnormal = 0;
    long outOfBound = 0;
    long failedCalls = 0;
    long blocks = 0;
    long frames = 0;

    void add(const OutputCheck& other)
    {
        nonFinite += other.nonFinite;
        subnormal += other.subnormal;
        outOfBound += other.outOfBound;
        failedCalls += other.failedCalls;
        blocks += other.blocks;
        frames += other.frames;
    }

    void look(const float* samples, int32 count)
    {
        for (int32 i = 0; i < count; ++i) {
            const float sample = samples[i];
            if (!std::isfinite(sample))
                ++nonFinite;
            else if (std::fpclassify(sample) == FP_SUBNORMAL)
                ++subnormal;
            else if (std::fabs(sample) > kOutputBound)
                ++outOfBound;
        }
    }
};

void expectClean(const OutputCheck& check, const std::string& what)
{
    EXPECT_GT(check.blocks, 0) << what;
    EXPECT_EQ(check.failedCalls, 0) << what;
    EXPECT_EQ(check.nonFinite, 0) << what;
    EXPECT_EQ(check.subnormal, 0) << what;
    EXPECT_EQ(check.outOfBound, 0) << what;
}

// One instance driven as a host drives it, by one thread at a time.
class Player
{
public:
    Player(vst3host::PluginInstance& plugin, unsigned seed) : plugin_(plugin), random_(seed)
    {
        for (const ParameterInfo& info : plugin_.parameters()) {
            if ((info.flags & ParameterInfo::kCanAutomate) && info.id != kBypass)
                automatable_.push_back(info.id);
        }
    }

    const std::vector<ParamID>& automatable() const { return automatable_; }

    bool start(double rate, int32 maxBlock)
    {
        maxBlock_ = maxBlock;
        plugin_.activateMainBuses();
        if (!plugin_.startProcessing(rate, maxBlock))
            return false;
        io_ = std::make_unique<vst3host::HostProcessData>(
            plugin_.channelCounts(kInput), plugin_.channelCounts(kOutput), maxBlock, rate);
        return true;
    }

    void stop() { plugin_.stopProcessing(); }

    // A block of `frames` (at most the largest block), loud noise or
    // silence, with these changes at random offsets.
    void play(int32 frames, bool silent, const std::vector<std::pair<ParamID, ParamValue>>& changes)
    {
        io_->beginBlock(frames);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        for (int32 c = 0; c < io_->inputChannelCount(0); ++c)
            for (int32 i = 0; i < frames; ++i)
                io_->input(0, c)[i] = silent ? 0.0f : noise(random_);
        io_->updateInputSilenceFlags();
        std::uniform_int_distribution<int32> offset(0, std::max(frames - 1, 0));
        for (const auto& [id, value] : changes)
            io_->inputChanges().addPoint(id, offset(random_), value);
        if (plugin_.process(io_->data()) != kResultOk)
            ++check.failedCalls;
        for (int32 c = 0; c < io_->outputChannelCount(0); ++c)
            check.look(io_->output(0, c), frames);
        ++check.blocks;
        check.frames += frames;
        io_->advanceTime();
    }

    // Blocks of random size with random automation of a few parameters.
    void playRandomly(int blocks)
    {
        std::uniform_int_distribution<int32> size(1, maxBlock_);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_int_distribution<size_t> pick(0, automatable_.size() - 1);
        std::bernoulli_distribution silence(0.2);
        for (int b = 0; b < blocks; ++b) {
            std::vector<std::pair<ParamID, ParamValue>> changes;
            for (int p = 0; p < 3; ++p)
                changes.emplace_back(automatable_[pick(random_)], unit(random_));
            if (b % 50 == 0)
                changes.emplace_back(kOffOn, 1.0);
            play(size(random_), silence(random_), changes);
        }
    }

    std::mt19937& random() { return random_; }

    OutputCheck check;

private:
    vst3host::PluginInstance& plugin_;
    std::mt19937 random_;
    std::vector<ParamID> automatable_;
    std::unique_ptr<vst3host::HostProcessData> io_;
    int32 maxBlock_ = 0;
};

// A state with every kernel value at random within the stored range (or
// beyond it, which a load must take into range).
std::vector<char> randomState(size_t valueCount, std::mt19937& random)
{
    std::uniform_real_distribution<double> wide(-1000.0, 1000.0);
    std::vector<double> values(valueCount);
    for (double& value : values)
        value = wide(random);
    return makeState(values, static_cast<int16>(random() % 2));
}

TEST(Stress, ManyInstancesOnSeveralThreadsWithAutomationStateLoadsAndActivationCycles)
{
    constexpr int kThreads = 4;
    constexpr int kInstancesPerThread = 3;
    const int kCycles = (kSanitized ? 3 : 6) * rounds();

    std::vector<std::unique_ptr<HostedPlugin>> plugins;
    for (int i = 0; i < kThreads * kInstancesPerThread; ++i) {
        plugins.push_back(std::make_unique<HostedPlugin>());
        ASSERT_TRUE(plugins.back()->ready()) << plugins.back()->error();
    }
    const size_t valueCount = (plugins.front()->saveState().size() - 10) / 8;

    std::vector<OutputCheck> checks(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::unique_ptr<Player>> players;
            for (int i = 0; i < kInstancesPerThread; ++i)
                players.push_back(std::make_unique<Player>(
                    plugins[t * kInstancesPerThread + i]->instance(), 1000 + t * 10 + i));
            for (int cycle = 0; cycle < kCycles; ++cycle) {
                for (int i = 0; i < kInstancesPerThread; ++i) {
                    Player* player = players[i].get();
                    std::mt19937& random = player->random();
                    const double rate = kRates[random() % std::size(kRates)];
                    const int32 maxBlock = kMaxBlocks[random() % std::size(kMaxBlocks)];
                    // A project loaded between two activations.
                    if (random() % 2 == 0) {
                        HostedPlugin& hosted = *plugins[t * kInstancesPerThread + i];
                        const std::vector<char> state = randomState(valueCount, random);
                        hosted.loadState(state);
                        hosted.loadComponentState(state);
                    }
                    if (!player->start(rate, maxBlock)) {
                        ++player->check.failedCalls;
                        continue;
                    }
                    // About a fifth of a second of audio, at least a few blocks.
                    const int blocks = std::max(4, static_cast<int>(rate / 5 / maxBlock));
                    player->playRandomly(std::min(blocks, 400));
                    player->stop();
                }
            }
            for (auto& player : players)
                checks[t].add(player->check);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    OutputCheck total;
    for (int t = 0; t < kThreads; ++t) {
        expectClean(checks[t], "thread " + std::to_string(t));
        total.add(checks[t]);
    }
    std::printf("%d instances on %d threads: %ld blocks, %ld frames\n", kThreads * kInstancesPerThread,
                kThreads, total.blocks, total.frames);
}

// Every kernel parameter at one of its extremes at once: all at the bottom,
// all at the top, and (outside the sanitizers) random mixes of the two; at
// every rate, with the largest block changing at each activation and blocks
// from 1 frame up.
TEST(Stress, EveryParameterAtItsExtremesTogetherAtEveryRateAndBlockSize)
{
    HostedPlugin loaded;
    ASSERT_TRUE(loaded.ready()) << loaded.error();
    Player player(loaded.instance(), 77);
    std::mt19937 random(3);
    OutputCheck total;
    for (double rate : kRates) {
        for (int mix = 0; mix < (kSanitized ? 2 : 4) * rounds(); ++mix) {
            const int32 maxBlock = kMaxBlocks[(mix + static_cast<int>(rate)) % std::size(kMaxBlocks)];
            ASSERT_TRUE(player.start(rate, maxBlock)) << rate << " Hz, " << maxBlock;
            std::vector<std::pair<ParamID, ParamValue>> extremes;
            for (ParamID id : player.automatable()) {
                const ParamValue value = mix == 0 ? 0.0 : mix == 1 ? 1.0 : static_cast<double>(random() % 2);
                extremes.emplace_back(id, value);
            }
            extremes.emplace_back(kOffOn, 1.0);
            player.play(maxBlock, false, extremes);
            // A quarter of a second loud, then a second of silence in
            // blocks of every size up to the largest (at most 2000 blocks
            // each, so that single frames at high rates stay affordable).
            const int32 quarter = static_cast<int32>(rate / 4);
            for (int b = 0; b < 2000 && b * maxBlock < quarter; ++b)
                player.play(maxBlock, false, {});
            int32 silence = static_cast<int32>(rate);
            for (int b = 0; b < 2000 && silence > 0; ++b) {
                const int32 frames = std::min(silence, 1 + (b * 37) % maxBlock);
                player.play(frames, true, {});
                silence -= frames;
            }
            player.stop();
            total.add(player.check);
            player.check = {};
            expectClean(total, std::to_string(static_cast<int>(rate)) + " Hz, largest block " +
                                   std::to_string(maxBlock) + ", mix " + std::to_string(mix));
            if (HasFailure())
                return;
        }
    }
    std::printf("%zu rates, parameters at their extremes: %ld blocks, %ld frames\n", std::size(kRates),
                total.blocks, total.frames);
}

// Bytes the C library's heap has handed out, where it says (glibc does).
std::optional<size_t> heapInUse()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return std::nullopt;
#endif
}

// A thousand instances made, used and destroyed one after the other: the
// heap is where it was (in the sanitizer build LeakSanitizer checks it).
TEST(Stress, AThousandCreateDestroyCyclesLeakNothing)
{
    vst3host::HostApplication host("stress");
    std::string error;
    std::unique_ptr<vst3host::Module> module = vst3host::Module::load(BRISVAN_VST3_BUNDLE, error);
    ASSERT_TRUE(module) << error;
    vst3host::ClassEntry entry;
    ASSERT_TRUE(module->findClass(kVstAudioEffectClass, entry));
    alignas(8) TUID classId;
    std::memcpy(classId, entry.cid, sizeof(TUID));

    const auto cycle = [&] {
        auto instance = vst3host::PluginInstance::create(module->factory(), classId, &host, error);
        ASSERT_TRUE(instance) << error;
        instance->activateMainBuses();
        // The lowest rate: the delay lines are made and freed all the same,
        // at a fraction of the cost of clearing them.
        ASSERT_TRUE(instance->startProcessing(8000.0, 256));
        vst3host::HostProcessData io(instance->channelCounts(kInput), instance->channelCounts(kOutput), 256,
                                     8000.0);
        io.beginBlock(256);
        io.inputChanges().addPoint(kOffOn, 0, 1.0);
        ASSERT_EQ(instance->process(io.data()), kResultOk);
    };
    for (int i = 0; i < 20; ++i)
        cycle();
    const std::optional<size_t> before = heapInUse();
    const int cycles = (kSanitized ? 50 : 1000) * rounds();
    for (int i = 0; i < cycles && !HasFailure(); ++i)
        cycle();
    const std::optional<size_t> after = heapInUse();
    // The smallest block the C library hands out is 32 bytes, so a leak of
    // even one object per cycle grows the heap by twice the allowance below;
    // the C library's own bookkeeping moves by a few kilobytes either way.
    if (!kSanitized && before && after) {
        EXPECT_LT(*after, *before + 16 * static_cast<size_t>(cycles))
            << "heap grew from " << *before << " to " << *after << " bytes";
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The built module on the audio thread makes no call that can block: no
// allocation, lock, wait, system call or logging while it is inside
// process, over every layout, a range of block sizes and rates, and every
// parameter moved to its extremes by automation, alone and all together.
#include "realtime_interposer.h"

#include "support/hostedplugin.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The parameter the test sets to 1.0 before and between changes; its messages call this switching
// the chorus on.
constexpr ParamID kOffOn = 39;

struct Layout
{
    SpeakerArrangement input;
    SpeakerArrangement output;
    const char* name;
};

const Layout kMonoToMono{SpeakerArr::kMono, SpeakerArr::kMono, "MonoToMono"};
const Layout kMonoToStereo{SpeakerArr::kMono, SpeakerArr::kStereo, "MonoToStereo"};
const Layout kStereoToStereo{SpeakerArr::kStereo, SpeakerArr::kStereo, "StereoToStereo"};

struct Configuration
{
    Layout layout;
    double sampleRate;
    int32 blockSize;
};

// Three layouts by six block sizes at 48 kHz give 18 configurations, plus four rates in stereo at
// 512 frames: 22 in all.
std::vector<Configuration> configurations()
{
    std::vector<Configuration> all;
    for (const Layout& layout : {kMonoToMono, kMonoToStereo, kStereoToStereo})
        for (int32 block : {1, 3, 64, 512, 4096, 8192})
            all.push_back({layout, 48000.0, block});
    for (double rate : {8000.0, 44100.0, 192000.0, 768000.0})
        all.push_back({kStereoToStereo, rate, 512});
    return all;
}

// gtest names allow only letters, digits and underscores, so the rate is cast to an integer:
// "StereoToStereo_44100Hz_Block512".
std::string configurationName(const ::testing::TestParamInfo<Configuration>& info)
{
    return std::string(info.param.layout.name) + "_" +
           std::to_string(static_cast<int>(info.param.sampleRate)) + "Hz_Block" +
           std::to_string(info.param.blockSize);
}

// Found by gtest through argument-dependent lookup, so failure messages show the configuration
// readably.
void PrintTo(const Configuration& configuration, std::ostream* out)
{
    *out << configuration.layout.name << " at " << configuration.sampleRate << " Hz, blocks of "
         << configuration.blockSize;
}

class RealtimeSafety : public ::testing::TestWithParam<Configuration>
{
protected:
    // The order matters: arrangements are set before the buses are activated, and the buffers are
    // made after processing starts, sized by the channel counts the plugin actually reports.
    void SetUp() override
    {
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        const Configuration& configuration = GetParam();
        ASSERT_EQ(plugin().setMainArrangements(configuration.layout.input, configuration.layout.output),
                  kResultTrue);
        plugin().activateMainBuses();
        for (const ParameterInfo& info : plugin().parameters()) {
            if (info.flags & (ParameterInfo::kCanAutomate | ParameterInfo::kIsProgramChange))
                automatable.push_back(info.id);
        }
        // The parameter flush at the end of the test uses automatable.front(), so there must be at
        // least one.
        ASSERT_FALSE(automatable.empty());
        ASSERT_TRUE(plugin().startProcessing(configuration.sampleRate, configuration.blockSize));
        io = std::make_unique<vst3host::HostProcessData>(plugin().channelCounts(kInput),
                                                          plugin().channelCounts(kOutput),
                                                          configuration.blockSize, configuration.sampleRate);
    }

    vst3host::PluginInstance& plugin() { return loaded.instance(); }

    struct Change
    {
        ParamID id;
        ParamValue value;
    };

    // One block with these changes, each as a jump at the start and the
    // same value again in the middle (a ramp's end point); only process
    // itself is counted.
    void play(const std::vector<Change>& changes, const std::string& what, int blocks = 3)
    {
        // Only the first block carries changes; the blocks after it run with none. With blocks of
        // 1, frames / 2 is 0, so both points of a change fall at offset 0.
        const int32 frames = GetParam().blockSize;
        for (int b = 0; b < blocks; ++b) {
            io->beginBlock(frames);
            if (b == 0) {
                for (const Change& change : changes) {
                    io->inputChanges().addPoint(change.id, 0, change.value);
                    io->inputChanges().addPoint(change.id, frames / 2, change.value);
                }
            }
            for (int32 bus = 0; bus < io->inputBusCount(); ++bus)
                for (int32 c = 0; c < io->inputChannelCount(bus); ++c)
                    for (int32 i = 0; i < frames; ++i)
                        io->input(bus, c)[i] = noise(random);
            // Updated after filling, so the silence flags describe the noise just written.
            io->updateInputSilenceFlags();
            // Filling, flags and advanceTime stay outside the region; only process() is counted.
            realtime::enter();
            const tresult result = plugin().process(io->data());
            const realtime::Calls calls = realtime::leave();
            EXPECT_EQ(result, kResultOk) << what;
            if (calls.total() != 0)
                ADD_FAILURE() << "inside process, " << what << ": " << calls.describe();
            io->advanceTime();
        }
    }

    void playAll(ParamValue value, const std::string& what)
    {
        std::vector<Change> changes;
        for (ParamID id : automatable)
            changes.push_back({id, value});
        // Eight blocks instead of the default three for the all-parameters jumps.
        play(changes, what, 8);
    }

    HostedPlugin loaded;
    std::vector<ParamID> automatable;
    std::unique_ptr<vst3host::HostProcessData> io;
    // A fixed seed gives the same noise on every run, so a failure can be reproduced.
    std::mt19937 random{5};
    std::uniform_real_distribution<float> noise{-1.0f, 1.0f};
};

TEST_P(RealtimeSafety, ProcessMakesNoBlockingCall)
{
    // Plain blocks come first, then each parameter at both ends, each followed by the chorus
    // switched back on, then every parameter together.
    play({}, "the first blocks");
    play({{kOffOn, 1.0}}, "the chorus switched on");
    for (ParamID id : automatable) {
        for (ParamValue value : {0.0, 1.0}) {
            play({{id, value}}, "parameter " + std::to_string(id) + " at " + std::to_string(value));
            play({{kOffOn, 1.0}}, "the chorus switched on again");
        }
    }
    playAll(0.0, "every parameter at its minimum");
    playAll(1.0, "every parameter at its maximum");
    playAll(0.0, "every parameter back at its minimum");

    // A parameter flush: changes without audio.
    io->beginBlock(0);
    // A block of 0 frames with one change only, which the plugin must take without blocking
    // either.
    io->inputChanges().addPoint(automatable.front(), 0, 0.5);
    realtime::enter();
    EXPECT_EQ(plugin().process(io->data()), kResultOk);
    const realtime::Calls flush = realtime::leave();
    EXPECT_EQ(flush.total(), 0u) << "inside a parameter flush: " << flush.describe();
}

INSTANTIATE_TEST_SUITE_P(Module, RealtimeSafety, ::testing::ValuesIn(configurations()), configurationName);

// The counter itself: calls made inside a counted region are seen, also
// when they come from another shared library, and nothing outside it is.
TEST(RealtimeInterposer, CountsWhatTheThreadCallsInsideTheRegion)
{
    // Allocated before enter(), so it is not counted.
    std::vector<int> before(16);
    realtime::enter();
    // Its operator new lives in the C++ runtime library, yet its malloc reaches the interposer:
    // exactly one malloc.
    std::vector<int> fromTheLibrary(64);
    std::mutex mutex;
    mutex.lock();
    mutex.unlock();
    // Writing zero bytes prints nothing but still calls write once.
    const ssize_t written = write(STDOUT_FILENO, "", 0);
    // leave() comes before fromTheLibrary is destroyed and before after is allocated, so no free
    // and no second malloc are counted.
    const realtime::Calls calls = realtime::leave();
    EXPECT_EQ(written, 0);
    std::vector<int> after(16);

    EXPECT_EQ(calls.counts[RealtimeMalloc], 1u);
    EXPECT_EQ(calls.counts[RealtimeMutexLock], 1u);
    EXPECT_EQ(calls.counts[RealtimeWrite], 1u);
    // Names appear in enum order, whatever order the calls were made in.
    EXPECT_EQ(calls.describe(), "malloc 1, pthread_mutex_lock 1, write 1");
}

} // namespace

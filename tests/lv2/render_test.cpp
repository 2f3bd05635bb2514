// SPDX-License-Identifier: GPL-3.0-or-later
// Renders through the LV2 plug-ins, loaded by lilv as hosts load them, equal
// the VST3 module's renders of the same settings bit for bit: same kernel,
// same driver, same bypass.
#include "lilvhost.h"
#include "lv2ports.h"

#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_data.h"

#include "pluginkernel/plugincore.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace BrisvanLv2;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A repeatable sequence for signals and settings.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state(seed) {}
    double next() {
        // One linear congruential step, wrapping modulo 2^32 through unsigned overflow.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a value in [0, 1): from seed 0 the state becomes
        // 1013904223 and next() returns 3960563 / 16777216, about 0.236.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    }

private:
    uint32_t state;
};

// One block's settings: normalized values by registry index, and the bypass.
struct BlockSettings {
    std::vector<std::pair<uint32_t, double>> changes;
    bool bypassed = false;
};

// Changes every third block, the chorus switched on from the start, and a
// stretch of blocks in bypass.
std::vector<BlockSettings> settingsFor(size_t blocks, uint32_t seed) {
    constexpr uint32_t kOffOnIndex = 6;
    Sequence random(seed);
    std::vector<BlockSettings> settings(blocks);
    // Block 0 turns the on/off switch to 1.0, so the chorus runs for the whole render.
    settings[0].changes.push_back({kOffOnIndex, 1.0});
    for (size_t b = 1; b < blocks; ++b) {
        // Blocks 3, 6, 9 and so on get four random changes each; the others keep the values they
        // had.
        if (b % 3 == 0) {
            for (int c = 0; c < 4; ++c) {
                // next() stays below 1, so the index falls in [0, kParameterPortCount).
                auto index = static_cast<uint32_t>(random.next() * kParameterPortCount);
                // The chorus stays on: its units are what is compared.
                if (index == kOffOnIndex)
                    index = 0;
                settings[b].changes.push_back({index, random.next()});
            }
        }
        // When there are more than eight blocks, the three from blocks / 3 on are bypassed: 15
        // blocks bypass 5 to 7, 24 blocks 8 to 10, 600 blocks 200 to 202; 6 blocks bypass none.
        settings[b].bypassed = blocks > 8 && b >= blocks / 3 && b < blocks / 3 + 3;
    }
    return settings;
}

void fillInput(float* channel, uint32_t frames, uint64_t start, uint32_t c, double rate, Sequence& noise) {
    for (uint32_t i = 0; i < frames; ++i) {
        // Time comes from the running position, so the sine carries on unbroken across blocks of
        // any size.
        const double t = static_cast<double>(start + i) / rate;
        // A sine of amplitude 0.5 at 220 Hz on channel 0 and 330 Hz on channel 1, plus noise
        // within ±0.05 drawn from the shared sequence in call order.
        channel[i] = static_cast<float>(0.5 * std::sin(6.283185307179586 * (220.0 + 110.0 * c) * t) +
                                        0.1 * (noise.next() - 0.5));
    }
}

SpeakerArrangement arrangementOf(uint32_t channels) {
    // Any count other than one is taken as stereo.
    return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

class RendersEqualTheVst3Module : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Loaded once for the whole suite; the raw pointer is deleted in TearDownTestSuite.
        module = vst3host::Module::load(BRISVAN_VST3_BUNDLE, error).release();
        ASSERT_TRUE(module) << error;
    }
    static void TearDownTestSuite() {
        delete module;
        module = nullptr;
    }

    // Renders the blocks through both formats and compares every sample.
    void compare(const AudioLayout& layout, double rate, const std::vector<uint32_t>& blocks) {
        SCOPED_TRACE(std::string(layout.uri) + " at " + std::to_string(rate) + " Hz");
        // Starting at 1 keeps the maximum block size positive even for an empty list.
        uint32_t maxBlock = 1;
        for (uint32_t frames : blocks)
            maxBlock = std::max(maxBlock, frames);

        ASSERT_TRUE(module);
        vst3host::ClassEntry entry;
        ASSERT_TRUE(module->findClass(kVstAudioEffectClass, entry));
        vst3host::HostApplication application;
        std::string error;
        auto vst3 = vst3host::PluginInstance::create(module->factory(), entry.cid, &application, error);
        ASSERT_TRUE(vst3) << error;
        ASSERT_EQ(vst3->setMainArrangements(arrangementOf(layout.inputCount), arrangementOf(layout.outputCount)),
                  kResultTrue);
        vst3->activateMainBuses();
        ASSERT_TRUE(vst3->startProcessing(rate, static_cast<int32>(maxBlock)));
        // VST3 bypass goes through the parameter flagged kIsBypass, LV2 bypass through
        // kEnabledPort below.
        const ParamID bypassId = vst3->findParameterWithFlag(ParameterInfo::kIsBypass).value().id;
        vst3host::HostProcessData process(vst3->channelCounts(kInput), vst3->channelCounts(kOutput),
                                          static_cast<int32>(maxBlock), rate);

        const LilvPlugin* plugin = host.plugin(layout.uri);
        ASSERT_TRUE(plugin);
        LilvRunner lv2(host, plugin, rate, maxBlock);
        ASSERT_TRUE(lv2.instance());

        // The rate is the seed, so each rate gets its own settings, repeated identically on every
        // run.
        const std::vector<BlockSettings> settings = settingsFor(blocks.size(), static_cast<uint32_t>(rate));
        Sequence noise(7);
        uint64_t position = 0;
        // Whether the chorus changed the sound somewhere: a comparison of two
        // plain copies would prove nothing.
        bool chorusHeard = false;
        for (size_t b = 0; b < blocks.size(); ++b) {
            const uint32_t frames = blocks[b];
            ASSERT_TRUE(process.beginBlock(static_cast<int32>(frames)));
            for (uint32_t c = 0; c < layout.inputCount; ++c) {
                fillInput(process.input(0, static_cast<int32>(c)), frames, position, c, rate, noise);
                // LV2 receives a copy of the samples just written for VST3, so both formats
                // process identical input.
                std::memcpy(lv2.input(c), process.input(0, static_cast<int32>(c)), frames * sizeof(float));
            }
            for (const auto& [index, normalized] : settings[b].changes) {
                const PluginParameter& parameter = *kernel.registry[index];
                // Every change lands at sample offset 0 and so applies from the block's first
                // frame, as the LV2 control written before run() does.
                process.inputChanges().addPoint(parameter.controlId, 0, normalized);
                // The value a host shows for that position, held as a float.
                lv2.control(index) = static_cast<float>(
                    parameter.sanitizedActual(parameter.actualFromNormalized(normalized, true)));
            }
            // The two controls run opposite ways: VST3 bypass 1.0 matches LV2 enabled 0.0.
            process.inputChanges().addPoint(bypassId, 0, settings[b].bypassed ? 1.0 : 0.0);
            lv2.control(kEnabledPort) = settings[b].bypassed ? 0.0f : 1.0f;

            ASSERT_EQ(vst3->process(process.data()), kResultOk);
            lv2.run(frames);
            for (uint32_t c = 0; c < layout.outputCount; ++c) {
                const float* expected = process.output(0, static_cast<int32>(c));
                const float* rendered = lv2.output(c);
                if (std::memcmp(expected, rendered, frames * sizeof(float)) != 0) {
                    uint32_t i = 0;
                    // memcmp has already found a difference within frames, so this scan stops at
                    // the first differing sample before reaching frames.
                    while (std::memcmp(expected + i, rendered + i, sizeof(float)) == 0)
                        ++i;
                    FAIL() << "block " << b << " (" << frames << " frames) output " << c << " frame " << i
                           << ": VST3 " << expected[i] << ", LV2 " << rendered[i];
                }
            }
            // Only channel 0 of running blocks counts: in bypass the output equals the input by
            // design.
            for (uint32_t i = 0; i < frames && !settings[b].bypassed; ++i)
                chorusHeard = chorusHeard || lv2.output(0)[i] != lv2.input(0)[i];
            position += frames;
        }
        EXPECT_TRUE(chorusHeard);
        vst3->stopProcessing();
    }

    static vst3host::Module* module;
    LilvHost host;
    // Registry indices are used directly as LV2 control port numbers.
    const PluginCore kernel;
};

vst3host::Module* RendersEqualTheVst3Module::module = nullptr;

std::vector<uint32_t> repeated(uint32_t frames, size_t count) {
    return std::vector<uint32_t>(count, frames);
}

// Sizes from 1 to 4096 frames in an uneven order, with single frames repeated.
const std::vector<uint32_t> kMixedBlocks = {1, 7, 333, 4096, 2, 511, 64, 1, 1, 97, 4096, 13, 1000, 3, 255};

} // namespace

TEST_F(RendersEqualTheVst3Module, AtSeveralRatesAndBlockSizesForEveryLayout) {
    for (const AudioLayout& layout : kLayouts) {
        for (double rate : {44100.0, 48000.0, 96000.0}) {
            // Each layout and rate is rendered twice: mixed block sizes, then 24 blocks of 512.
            compare(layout, rate, kMixedBlocks);
            compare(layout, rate, repeated(512, 24));
        }
    }
}

TEST_F(RendersEqualTheVst3Module, OneFrameAtATime) {
    for (const AudioLayout& layout : kLayouts)
        compare(layout, 44100.0, repeated(1, 600));
}

TEST_F(RendersEqualTheVst3Module, AtOddRates) {
    // The odd rates are rendered for the first layout only; six blocks of 4096 contain no bypass.
    compare(kLayouts[0], 22050.0, kMixedBlocks);
    compare(kLayouts[0], 192000.0, repeated(4096, 6));
}

// Bypassed, every ordinary input sample passes bit for bit; the block after
// the bypass is the running effect's again.
TEST(Lv2Bypass, PassesTheInputUntouchedAndResumes) {
    LilvHost host;
    for (const AudioLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.uri);
        const LilvPlugin* plugin = host.plugin(layout.uri);
        ASSERT_TRUE(plugin);
        constexpr uint32_t kFrames = 256;
        LilvRunner lv2(host, plugin, 48000.0, kFrames);
        ASSERT_TRUE(lv2.instance());
        lv2.control(6) = 1.0f;  // OffOn: the chorus on
        Sequence noise(3);
        for (uint32_t c = 0; c < layout.inputCount; ++c)
            fillInput(lv2.input(c), kFrames, 0, c, 48000.0, noise);
        lv2.run(kFrames);
        // Bypass from the second block on; the input buffers keep the samples of the first block.
        lv2.control(kEnabledPort) = 0.0f;
        lv2.run(kFrames);
        for (uint32_t c = 0; c < layout.outputCount; ++c) {
            // A mono input feeds every output, so each output is compared with channel 0 when
            // there is one input.
            const float* in = lv2.input(layout.inputCount == 1 ? 0 : c);
            EXPECT_EQ(std::memcmp(in, lv2.output(c), kFrames * sizeof(float)), 0) << "output " << c;
        }
        lv2.control(kEnabledPort) = 1.0f;
        // Enabled again: some sample of output 0 must differ from the input.
        lv2.run(kFrames);
        float difference = 0.0f;
        for (uint32_t i = 0; i < kFrames; ++i)
            difference = std::max(difference, std::fabs(lv2.output(0)[i] - lv2.input(0)[i]));
        EXPECT_GT(difference, 0.0f) << "the chorus is heard again";
    }
}

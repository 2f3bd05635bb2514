// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pluginkernel/pluginbase.h"

namespace {

// One call to onParameterApplied: the id, the value and the flags the driver passed.
struct Notice {
    uint32_t controlId;
    double value;
    ParameterUpdateFlags flags;
};

// One call to prepareSubBlock, taken from subBlockInfo at that moment.
struct SubBlockCall {
    uint32_t index, start, length;
};

// A minimal effect that records what the driver asks of it.
class RecordingKernel : public PluginBase {
public:
    // Five parameters: ids 1, 2 and 4 are bound to fields below, 3 and 5 are not. Id 2 alone
    // smooths, and id 4 is a meter. All are registered at 44100 Hz, which is the rate the driver
    // uses until the effect stores another.
    RecordingKernel() {
        auto* bound = new PluginParameter(1, "Bound", "", kDoubleParameter, 0.0, 10.0, 2.0);
        bound->setBoundVariable(&boundValue, kBoundDouble);
        addParameter(bound, 44100.0);
        auto* smoothed = new PluginParameter(2, "Smoothed", "", kDoubleParameter, 0.0, 1.0, 0.0);
        smoothed->smoothingEnabled = true;
        smoothed->setBoundVariable(&smoothedValue, kBoundDouble);
        addParameter(smoothed, 44100.0);
        addParameter(new PluginParameter(3, "Unbound", "", kDoubleParameter, 0.0, 1.0, 0.5), 44100.0);
        auto* meter = new PluginParameter(4, "Meter", 10.0, 500.0, kMeterRms, false);
        meter->setBoundVariable(&meterValue, kBoundFloat);
        addParameter(meter, 44100.0);
        // A list of A, B, C with B as default, so its unsigned value reads back as 1.
        addParameter(new PluginParameter(5, "List", "A,B,C", "B"), 44100.0);
        // Builds the derived lists that the lookup test counts.
        finalizeParameters();
    }

    // Records each frame index and doubles every input channel into the matching output. Tests can
    // also make it tick parameters once per frame.
    bool renderFrame(AudioFrameInfo& frame) override {
        frames.push_back(frame.currentFrame);
        for (uint32_t c = 0; c < frame.outputCount; ++c)
            frame.outputFrame[c] = frame.inputFrame[c] * 2.0f;
        if (tickInFrames)
            tickParameters();
        return true;
    }
    // Both appliers accept everything and change nothing, so only the notices record what the
    // driver did.
    bool applyParameterValue(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool applyParameterNormalized(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool onParameterApplied(uint32_t id, double value, ParameterUpdateFlags& flags) override {
        notices.push_back(Notice{id, value, flags});
        return true;
    }
    bool beginBuffer(AudioBlockInfo&) override {
        ++begins;
        return true;
    }
    bool endBuffer(AudioBlockInfo&) override {
        ++ends;
        return true;
    }
    bool prepareSubBlock(IMidiEventQueue*) override {
        subBlocks.push_back(SubBlockCall{subBlockInfo.subBlockIndex, subBlockInfo.startFrame,
                                         subBlockInfo.subBlockLength});
        return true;
    }

    using PluginBase::description;
    double boundValue = 0.0;
    double smoothedValue = 0.0;
    float meterValue = 0.0f;
    bool tickInFrames = false;
    int begins = 0;
    int ends = 0;
    std::vector<uint32_t> frames;
    std::vector<SubBlockCall> subBlocks;
    std::vector<Notice> notices;
};

// valueAtSample always fails; nextValue hands out next and reports deliver, so a test can turn
// delivery off without detaching the queue.
class QueueWithValues : public IParameterUpdateQueue {
public:
    uint32_t queueParameterId() override { return 2; }
    bool valueAtSample(uint32_t, double&) override { return false; }
    bool nextValue(double& value) override {
        value = next;
        return deliver;
    }
    double next = 0.5;
    bool deliver = true;
};

// A block with no frames and no channels still gets one beginBuffer and one endBuffer, but no
// frame calls.
TEST(PluginBaseDriver, EmptyBlockStillBeginsAndEnds) {
    RecordingKernel kernel;
    HostTimeInfo time;
    AudioBlockInfo block;
    block.hostTime = &time;
    EXPECT_TRUE(kernel.renderBuffer(block));
    EXPECT_EQ(kernel.begins, 1);
    EXPECT_EQ(kernel.ends, 1);
    EXPECT_TRUE(kernel.frames.empty());
}

TEST(PluginBaseDriver, FrameModeCopiesFramesAndAdvancesHostTime) {
    RecordingKernel kernel;
    std::vector<float> left(100), right(100), outLeft(100), outRight(100);
    for (int i = 0; i < 100; ++i) {
        left[i] = static_cast<float>(i);
        right[i] = static_cast<float>(-i);
    }
    const float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    HostTimeInfo time;
    time.frameIndex = 1000;
    time.timeSeconds = 2.0;
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = block.outputCount = 2;
    block.frameCount = 100;
    block.hostTime = &time;
    // Frame mode calls renderFrame once per frame, with indices 0 to 99. The output at 37 is twice
    // the input, 74 and -74.
    kernel.renderBuffer(block);
    ASSERT_EQ(kernel.frames.size(), 100u);
    EXPECT_EQ(kernel.frames[99], 99u);
    EXPECT_EQ(outLeft[37], 74.0f);
    EXPECT_EQ(outRight[37], -74.0f);
    // Host time moves by the block length: 1000 + 100 frames, and 2.0 + 100/44100 seconds at the
    // constructor's rate.
    EXPECT_EQ(time.frameIndex, 1100u);
    EXPECT_NEAR(time.timeSeconds, 2.0 + 100.0 / 44100.0, 1e-12);
}

TEST(PluginBaseDriver, MissingChannelArraysAreSkipped) {
    RecordingKernel kernel;
    std::vector<float> out(8, 5.0f);
    float* outputs[] = {out.data(), nullptr};
    AudioBlockInfo block;
    block.inputCount = 2;  // but no input array
    block.outputs = outputs;
    block.outputCount = 2;
    block.auxInputCount = 300;  // but no side-chain array
    block.frameCount = 8;
    // The null second output array and the missing input and side-chain arrays are passed over
    // instead of read. All 8 frames still render.
    kernel.renderBuffer(block);
    EXPECT_EQ(kernel.frames.size(), 8u);
    // With no input array the frame sees zero input, so the doubled output overwrites 5.0 with 0.
    EXPECT_EQ(out[3], 0.0f);
}

struct SubBlockLayout {
    uint32_t frameCount;
    std::vector<SubBlockCall> expected;
};

class PluginBaseSubBlocks : public ::testing::TestWithParam<SubBlockLayout> {};

// With frame mode off, the block is cut into sub-blocks of at most 64 frames, and renderFrame is
// never called.
TEST_P(PluginBaseSubBlocks, SplitsTheBlock) {
    RecordingKernel kernel;
    kernel.description.frameMode = false;
    AudioBlockInfo block;
    block.frameCount = GetParam().frameCount;
    // Running the same block twice shows that no split state carries over from one call to the
    // next.
    for (int call = 0; call < 2; ++call) {  // the second call splits the same way
        kernel.subBlocks.clear();
        kernel.renderBuffer(block);
        const auto& expected = GetParam().expected;
        ASSERT_EQ(kernel.subBlocks.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(kernel.subBlocks[k].index, expected[k].index);
            EXPECT_EQ(kernel.subBlocks[k].start, expected[k].start);
            EXPECT_EQ(kernel.subBlocks[k].length, expected[k].length);
        }
    }
    EXPECT_TRUE(kernel.frames.empty());
    EXPECT_EQ(kernel.begins, 2);
    EXPECT_EQ(kernel.ends, 2);
    EXPECT_EQ(kernel.getSubBlockSize(), 64u);
}

// For example, 150 frames split as 64 + 64 + 22 starting at 0, 64 and 128. 40 frames give one
// short sub-block, 128 give exactly two, and 0 give none.
INSTANTIATE_TEST_SUITE_P(Layouts, PluginBaseSubBlocks,
                         ::testing::Values(SubBlockLayout{150, {{0, 0, 64}, {1, 64, 64}, {2, 128, 22}}},
                                           SubBlockLayout{40, {{0, 0, 40}}},
                                           SubBlockLayout{128, {{0, 0, 64}, {1, 64, 64}}},
                                           SubBlockLayout{0, {}}),
                         [](const ::testing::TestParamInfo<SubBlockLayout>& param) {
                             return std::to_string(param.param.frameCount) + "_frames";
                         });

// setParameterValue changes only the stored value. The sync then copies it into the bound variable
// and notifies each bound parameter, in registration order, with fromBufferSync and
// boundVariableUpdated set.
TEST(PluginBaseParameters, SyncNotifiesOnlyBoundParameters) {
    RecordingKernel kernel;
    kernel.setParameterValue(1, 7.5);
    EXPECT_EQ(kernel.boundValue, 2.0);  // the variable follows only at the sync
    kernel.syncBoundVariables();
    EXPECT_EQ(kernel.boundValue, 7.5);
    ASSERT_EQ(kernel.notices.size(), 3u);  // ids 1, 2 and the meter 4
    EXPECT_EQ(kernel.notices[0].controlId, 1u);
    EXPECT_EQ(kernel.notices[0].value, 7.5);
    EXPECT_TRUE(kernel.notices[0].flags.fromBufferSync);
    EXPECT_TRUE(kernel.notices[0].flags.boundVariableUpdated);
    EXPECT_FALSE(kernel.notices[0].flags.fromSmoothing);
    EXPECT_EQ(kernel.notices[1].controlId, 2u);
    EXPECT_EQ(kernel.notices[2].controlId, 4u);
}

// The periodic copy costs nothing while no value changes; every way a value
// can be stored brings the next copy back.
TEST(PluginBaseParameters, SyncCopiesOnlyAfterSomeValueWasStored) {
    // Each entry stores a value by a different route. The loop checks that every route makes the
    // next sync copy again.
    const struct {
        const char* what;
        void (*store)(RecordingKernel&);
    } writers[] = {
        {"setParameterValue", [](RecordingKernel& k) { k.setParameterValue(1, 3.0); }},
        {"setParameterNormalized", [](RecordingKernel& k) { k.setParameterNormalized(5, 1.0); }},
        {"a smoothing target", [](RecordingKernel& k) { k.setParameterValue(2, 0.25); }},
        {"a raw store, as a state restore does",
         [](RecordingKernel& k) { k.findParameter(3)->setValue(0.75f); }},
        {"a parameter set",
         [](RecordingKernel& k) {
             ParameterSetWrite write(k);
             k.setParameterValue(1, 4.0);
         }},
    };
    for (const auto& writer : writers) {
        RecordingKernel kernel;
        // Right after construction the first sync copies. Once the notices are cleared, a second
        // sync with nothing stored must notify no one, yet still report success.
        EXPECT_TRUE(kernel.syncBoundVariables());
        kernel.notices.clear();
        EXPECT_TRUE(kernel.syncBoundVariables()) << writer.what;
        EXPECT_TRUE(kernel.notices.empty()) << writer.what;

        writer.store(kernel);
        EXPECT_TRUE(kernel.syncBoundVariables()) << writer.what;
        // After a store the sync notifies all three bound parameters, not only the one that
        // changed.
        EXPECT_EQ(kernel.notices.size(), 3u) << writer.what;  // every bound parameter
    }
}

// Setting a smoothed parameter moves only its target. Each tick then steps the value toward it,
// here from 0 to about 0.00142 on the first tick. Each step updates the bound variable and sends
// one notice flagged fromSmoothing.
TEST(PluginBaseParameters, SmoothedSetterMovesTheTargetAndTicksFollow) {
    RecordingKernel kernel;
    kernel.setParameterValue(2, 1.0);
    EXPECT_EQ(kernel.getParameterValue(2), 0.0);
    EXPECT_TRUE(kernel.tickParameters());
    EXPECT_FLOAT_EQ(kernel.getParameterValueFloat(2), 0.0014237440864175444f);
    EXPECT_DOUBLE_EQ(kernel.smoothedValue, kernel.getParameterValue(2));
    ASSERT_EQ(kernel.notices.size(), 1u);
    EXPECT_TRUE(kernel.notices[0].flags.fromSmoothing);
    EXPECT_TRUE(kernel.notices[0].flags.boundVariableUpdated);
}

TEST(PluginBaseParameters, ResetRetunesSmoothingForTheNewRate) {
    RecordingKernel kernel;
    ResetRequest request;
    request.sampleRate = 88200.0;
    EXPECT_TRUE(kernel.resetProcessing(request));
    // At 88200 Hz the step is 1/8820, that is, one over a tenth of a second in samples.
    EXPECT_DOUBLE_EQ(kernel.findParameter(2)->smootherStep, 1.0 / 8820.0);
    EXPECT_EQ(kernel.getSampleRate(), 44100.0);  // storing the rate is the effect's business
}

// With sample-accurate automation on, a queued value wins the tick: parameter 1 takes 0.25 of its
// 0..10 range, 2.5. In the same tick the smoother for id 2 stays still, and the only notice is
// flagged fromSampleAccurateQueue.
TEST(PluginBaseParameters, QueueValueTakesTheTickAndSkipsSmoothing) {
    RecordingKernel kernel;
    QueueWithValues queue;
    kernel.apiIdentity.sampleAccurateAutomation = true;
    kernel.findParameter(1)->updateQueue = &queue;
    kernel.setParameterValue(2, 1.0);  // smoothing would move id 2

    queue.next = 0.25;
    EXPECT_TRUE(kernel.tickParameters());
    EXPECT_EQ(kernel.getParameterValue(1), 2.5);  // no taper: 0 + 10 x 0.25
    EXPECT_EQ(kernel.boundValue, 2.5);
    EXPECT_EQ(kernel.getParameterValue(2), 0.0);  // the smoother did not move
    ASSERT_EQ(kernel.notices.size(), 1u);
    EXPECT_TRUE(kernel.notices[0].flags.fromSampleAccurateQueue);

    // On a tick where the queue has nothing to give, smoothing moves id 2 again.
    queue.deliver = false;  // nothing from the queue: smoothing runs again
    EXPECT_TRUE(kernel.tickParameters());
    EXPECT_GT(kernel.getParameterValue(2), 0.0);

    queue.deliver = true;
    queue.next = 7.0;  // a hostile queue value stays in range
    // 7.0 is above the normalized range, so the value is held at the maximum, 10.
    kernel.tickParameters();
    EXPECT_EQ(kernel.getParameterValue(1), 10.0);

    kernel.apiIdentity.sampleAccurateAutomation = false;  // queues ignored without the flag
    queue.next = 0.0;
    kernel.tickParameters();
    EXPECT_EQ(kernel.getParameterValue(1), 10.0);
}

// The sample-accurate list holds three parameters, so the meter and the list are not among them.
// An unknown id gives null or 0 from every lookup, and setParameterNormalized returns the plain
// value it set, 0.5 of 0..10, which is 5.
TEST(PluginBaseParameters, DerivedListsAndLookups) {
    RecordingKernel kernel;
    EXPECT_EQ(kernel.allParameterList().size(), 5u);
    EXPECT_EQ(kernel.sampleAccurateParameterList().size(), 3u);  // continuous ones
    EXPECT_EQ(kernel.smoothingParameterList().size(), 1u);
    EXPECT_EQ(kernel.meterParameterList().size(), 1u);
    EXPECT_EQ(kernel.findParameter(99), nullptr);
    EXPECT_EQ(kernel.getParameterValue(99), 0.0);
    EXPECT_EQ(kernel.getParameterValueUint(5), 1u);
    EXPECT_EQ(kernel.getParameterValueInt(1), 2);
    EXPECT_EQ(kernel.setParameterNormalized(99, 0.5, true), 0.0);
    EXPECT_EQ(kernel.setParameterNormalized(1, 0.5, true), 5.0);

    // A second parameter with a registered id: the map keeps the first one.
    auto* twin = new PluginParameter(1, "Twin", "", kDoubleParameter, 0.0, 1.0, 0.0);
    // addParameter returns the new parameter's index, 5. The registry grows to six entries, but
    // the id map keeps pointing at the first parameter with id 1.
    EXPECT_EQ(kernel.addParameter(twin, 44100.0), 5u);
    EXPECT_EQ(kernel.findParameter(1)->controlName, "Bound");
    EXPECT_EQ(kernel.registry.size(), 6u);
}

TEST(PluginBaseParameters, MetersReadBackTheirVariables) {
    RecordingKernel kernel;
    kernel.meterValue = 0.625f;
    // Reading output parameters copies each meter's bound float back into its parameter value.
    EXPECT_TRUE(kernel.readOutputParameters());
    EXPECT_EQ(kernel.getParameterValue(4), 0.625);
}

// Copies are separate objects in registration order. Setting a copy leaves the kernel's value at
// its default of 2.0, and passing true turns smoothing off in the copies only.
TEST(PluginBaseParameters, CopiesAreIndependentAndCanDropSmoothing) {
    RecordingKernel kernel;
    auto copies = kernel.copyParameters(true);
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[1]->controlId, 2u);
    EXPECT_FALSE(copies[1]->smoothingEnabled);
    EXPECT_TRUE(kernel.findParameter(2)->smoothingEnabled);
    copies[0]->setValue(9.0f);
    EXPECT_EQ(kernel.getParameterValue(1), 2.0);
    EXPECT_TRUE(kernel.copyParameters(false)[1]->smoothingEnabled);
}

TEST(PluginBasePresets, StoreLookUpAndOverwrite) {
    RecordingKernel kernel;
    auto* preset = new PresetInfo(0, "First");
    // The preset gets one entry per parameter, each holding the current value. setPresetParameter
    // returns false for an id with no entry.
    EXPECT_TRUE(kernel.initPresetParameters(preset->presetParameters));
    ASSERT_EQ(preset->presetParameters.size(), 5u);
    EXPECT_EQ(preset->presetParameters[0].value, 2.0);
    EXPECT_TRUE(PluginBase::setPresetParameter(preset->presetParameters, 1, 4.0));
    EXPECT_FALSE(PluginBase::setPresetParameter(preset->presetParameters, 77, 4.0));
    EXPECT_EQ(preset->presetParameters[0].value, 4.0);
    // addPreset returns the new count. Looking up an index past the end gives null or an empty
    // name.
    EXPECT_EQ(kernel.addPreset(preset), 1u);
    EXPECT_EQ(kernel.presetAt(0), preset);
    EXPECT_EQ(kernel.presetAt(1), nullptr);
    EXPECT_EQ(kernel.presetNameAt(0), "First");
    EXPECT_EQ(kernel.presetNameAt(1), "");
}

TEST(PluginBaseChannels, FormatsAndPairs) {
    RecordingKernel kernel;
    kernel.addChannelPair(ChannelPair{1, 1});
    kernel.addChannelPair(ChannelPair{1, 2});
    kernel.addChannelPair(ChannelPair{2, 2});
    // Each side is tested on its own.
    EXPECT_TRUE(kernel.supportsInputFormat(2));
    EXPECT_TRUE(kernel.supportsOutputFormat(1));
    EXPECT_FALSE(kernel.supportsInputFormat(7));
    kernel.addAuxChannelPair(ChannelPair{1, 0});
    EXPECT_EQ(kernel.description.auxChannelPairs.size(), 1u);
    EXPECT_EQ(ChannelPair{}.inputFormat, 2u);

    const uint32_t expected[] = {0, 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 7, 8, 8,
                                 8, 9, 9, 10, 10, 11, 12, 0, 12, 13, 13, 14, 24};
    // Each code from 0 to 26 maps to its own count, and code 21 gives 0. Any code from 27 upward,
    // up to the largest unsigned value, also gives 0.
    for (uint32_t code = 0; code < 27; ++code)
        EXPECT_EQ(PluginBase::channelCountOf(code), expected[code]) << code;
    EXPECT_EQ(channelCountOf(27), 0u);
    EXPECT_EQ(channelCountOf(0xFFFFFFFFu), 0u);
}

TEST(PluginBaseContext, KeepsItsOwnCopyOfTheFolderPath) {
    RecordingKernel kernel;
    std::string path = "/opt/plugins/Brisvan.vst3";
    InitContext context;
    context.pluginFolderPath = path.c_str();
    // The context keeps its own copy of the path, so overwriting the caller's string afterwards
    // does not change what getInitContext returns.
    EXPECT_TRUE(kernel.initializeContext(context));
    path.assign("overwritten");
    EXPECT_STREQ(kernel.getInitContext().pluginFolderPath, "/opt/plugins/Brisvan.vst3");
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "casename.h"
#include "pluginkernel/plugincore.h"
#include "pluginkernel/plugindescription.h"

namespace {

// Renders blocks through a PluginCore with fixed input and output buffers.
class CoreFixture : public ::testing::Test {
protected:
    // Every fixture test starts from a successful reset at 48 kHz; if the reset fails, the test
    // stops here.
    void SetUp() override {
        ResetRequest request;
        request.sampleRate = 48000.0;
        request.sampleSizeValue = 32;
        ASSERT_TRUE(core.resetProcessing(request));
    }

    // One renderBuffer call with constant input samples.
    void render(uint32_t frames, float leftIn, float rightIn, ChannelPair pair = ChannelPair{2, 2}) {
        // Outputs are filled with -99 so that a channel the core does not write shows up; the
        // counts come from the pair, so a pair with one output leaves outRight at -99.
        inLeft.assign(frames, leftIn);
        inRight.assign(frames, rightIn);
        outLeft.assign(frames, -99.0f);
        outRight.assign(frames, -99.0f);
        inputs[0] = inLeft.data();
        inputs[1] = inRight.data();
        outputs[0] = outLeft.data();
        outputs[1] = outRight.data();
        AudioBlockInfo block;
        block.inputs = inputs;
        block.outputs = outputs;
        block.inputCount = pair.inputFormat;
        block.outputCount = pair.outputFormat;
        block.frameCount = frames;
        block.mainPair = pair;
        block.hostTime = &time;
        core.renderBuffer(block);
    }

    // Enough calls to pass the next sync.
    void renderUntilSynced() {
        // Four calls of four silent frames: since a sync comes every fourth call, one of them
        // syncs wherever the counter stands, and the units run on silence meanwhile.
        for (int i = 0; i < 4; ++i)
            render(4, 0.0f, 0.0f);
    }

    PluginCore core;
    HostTimeInfo time;
    std::vector<float> inLeft, inRight, outLeft, outRight;
    const float* inputs[2] = {};
    float* outputs[2] = {};
};

// channelPairs[1] is the mono-to-stereo pair, and the second aux pair has no output.
TEST(PluginCoreDescription, DescriptorAndIdentity) {
    PluginCore core;
    EXPECT_EQ(core.description.name, "BrisvanV0030");
    EXPECT_EQ(core.description.vendorName, "Orbrook Audio");
    EXPECT_TRUE(core.description.hasSidechain);
    EXPECT_TRUE(core.description.frameMode);
    ASSERT_EQ(core.description.channelPairs.size(), 3u);
    EXPECT_EQ(core.description.channelPairs[1].inputFormat, 1u);
    EXPECT_EQ(core.description.channelPairs[1].outputFormat, 2u);
    ASSERT_EQ(core.description.auxChannelPairs.size(), 2u);
    EXPECT_EQ(core.description.auxChannelPairs[1].outputFormat, 0u);
    EXPECT_EQ(core.apiIdentity.vendorCode, 0x746d7651u);  // "Qvmt", lowest byte first
    EXPECT_EQ(core.apiIdentity.pluginCode, 0x6d34715au);  // "Zq4m"
    EXPECT_EQ(core.apiIdentity.aaxPluginId, core.apiIdentity.pluginCode);
    EXPECT_EQ(core.apiIdentity.aaxManufacturerId, "aaxDeveloper.BrisvanV0030");
    EXPECT_EQ(core.apiIdentity.aaxCategory, 0u);
    EXPECT_EQ(core.apiIdentity.vst3ClassIdText, "{c41e9d07-5b2a-3e68-8f1d-92a07b3c5e14}");
    EXPECT_FALSE(core.apiIdentity.sampleAccurateAutomation);
    EXPECT_EQ(core.apiIdentity.auBundleName, "BrisvanVThree");
    EXPECT_EQ(core.getSubBlockSize(), 64u);

    // The free functions must return the same text as the descriptor and identity fields.
    EXPECT_STREQ(getPluginName(), "BrisvanV0030");
    EXPECT_STREQ(getPluginBundleName(), "BrisvanVThree");
    EXPECT_STREQ(getClassIdText(), "{c41e9d07-5b2a-3e68-8f1d-92a07b3c5e14}");
    EXPECT_STREQ(getVendorName(), "Orbrook Audio");
    EXPECT_EQ(getPluginType(), 0u);
    // Only the form is checked: the vendor e-mail must contain '@' and the URL must not be empty.
    EXPECT_NE(std::string(getVendorEmail()).find('@'), std::string::npos);
    EXPECT_NE(std::string(getVendorUrl()), "");
}

// The registry is not sorted by id: OffOn (39) comes between InputChannel (8) and LFO Type (5),
// and VIEW (29) before WetMix (7). An attribute of 0 means auxAttribute(6, ...) must return false
// and leave the value at 0.
TEST(PluginCoreParameters, TableInRegistryOrder) {
    PluginCore core;
    struct Row {
        uint32_t id;
        const char* name;
        double minValue, maxValue, defaultValue;
        int32_t taper;
        uint64_t attribute;  // 0: none
    };
    const Row rows[] = {
        {0, "Volume", 0.1, 1.0, 1.0, kVoltOctaveTaper, 0x80000000u},
        {1, "Rate", 0.02, 1.25, 0.18, kVoltOctaveTaper, 0x80000000u},
        {2, "Depth", 0, 100, 50, kLinearTaper, 0x80000000u},
        {3, "Feedback", -50, 50, 0, kLinearTaper, 0x80000000u},
        {4, "WetDelay", 0, 30, 0, kLinearTaper, 0x80000000u},
        {8, "InputChannel", 0, 3, 0, kLinearTaper, 0x30000000u},
        {39, "OffOn", 0, 1, 0, kLinearTaper, 0x40000001u},
        {5, "LFO Type", 0, 1, 0, kLinearTaper, 0x30000000u},
        {29, "VIEW", 0, 3, 0, kLinearTaper, 0x30000000u},
        {7, "WetMix", 25, 75, 50, kLinearTaper, 0x80000000u},
        {10, "VolumeR", 0.1, 1.0, 1.0, kVoltOctaveTaper, 0x80000000u},
        {11, "RateR", 0.02, 1.25, 0.18, kVoltOctaveTaper, 0x80000000u},
        {12, "DepthR", 0, 100, 50, kLinearTaper, 0x80000000u},
        {13, "FeedbackR", -50, 50, 0, kLinearTaper, 0x80000000u},
        {14, "WetDelayR", 0, 30, 0, kLinearTaper, 0x80000000u},
        {17, "WetMixR", 25, 75, 50, kLinearTaper, 0x80000000u},
        {49, "OutputChannel", 0, 1, 0, kLinearTaper, 0x30000000u},
        {131077, "Scale GUI", 0, 5, 3, kLinearTaper, 0},
    };
    ASSERT_EQ(core.registry.size(), 18u);
    for (size_t i = 0; i < 18; ++i) {
        const PluginParameter& p = *core.registry[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(p.controlId, rows[i].id);
        EXPECT_EQ(p.controlName, rows[i].name);
        EXPECT_EQ(p.minValue, rows[i].minValue);
        EXPECT_EQ(p.maxValue, rows[i].maxValue);
        EXPECT_EQ(p.defaultValue, rows[i].defaultValue);
        // getValue returns a float, so the default is rounded to float before comparing.
        EXPECT_EQ(p.getValue(), static_cast<float>(rows[i].defaultValue));
        EXPECT_EQ(p.taper, rows[i].taper);
        EXPECT_FALSE(p.smoothingEnabled);
        uint64_t attribute = 0;
        EXPECT_EQ(p.auxAttribute(6, attribute), rows[i].attribute != 0);
        EXPECT_EQ(attribute, rows[i].attribute);
        // Scale GUI is the only parameter with no bound variable.
        EXPECT_EQ(p.hasBoundVariable(), rows[i].id != 131077u);
    }
    // Display text examples: Scale GUI's default 3 reads "Normal", and Rate's default carries the
    // unit "Hz".
    EXPECT_EQ(core.findParameter(8)->stringListText, "Stereo,Left,Right,Swap");
    EXPECT_EQ(core.findParameter(131077)->displayText(), "Normal");
    EXPECT_EQ(core.findParameter(0)->displayText(), "1.00 ");
    EXPECT_EQ(core.findParameter(1)->displayText(), "0.18 Hz");
    EXPECT_EQ(core.findParameter(4)->displayText(), "0.00 mSec");
}

// The factory preset lists all 18 values in registry order, each equal to its parameter's default.
TEST(PluginCorePresets, FactoryPresetEqualsDefaults) {
    PluginCore core;
    const PresetInfo* preset = core.presetAt(0);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->index, 0u);
    EXPECT_EQ(preset->name, "Factory Preset");
    ASSERT_EQ(preset->presetParameters.size(), 18u);
    for (size_t i = 0; i < 18; ++i) {
        const PresetValue& value = preset->presetParameters[i];
        EXPECT_EQ(value.controlId, core.registry[i]->controlId);
        EXPECT_EQ(value.value, core.registry[i]->defaultValue) << value.controlId;
    }
    // -0.0 compares equal to the default 0, so only signbit can tell it apart.
    EXPECT_TRUE(std::signbit(preset->presetParameters[5].value));  // InputChannel stored as -0.0
    EXPECT_EQ(preset->presetParameters[17].value, 3.0);

    // Applying it changes nothing.
    for (const PresetValue& value : preset->presetParameters)
        core.setParameterValue(value.controlId, value.value);
    for (const PluginParameter* p : core.registry)
        EXPECT_EQ(p->getValue(), static_cast<float>(p->defaultValue));
}

// Values stored before the first call after a reset are heard from its first
// frame; later changes reach the units at the next of every fourth call.
TEST_F(CoreFixture, SyncRunsAtTheFirstCallAfterAResetThenEveryFourth) {
    // Stored before the first call, so the sync at call 1 gives depth 80 × 0.01 = 0.8.
    core.setParameterValue(PluginCore::kDepth, 80.0);
    for (int call = 1; call <= 12; ++call) {
        render(2, 0.0f, 0.0f);
        // The call that syncs leaves the counter at 0: after calls 1, 5 and 9 it reads 0, and
        // after calls 2 to 4 it reads 1, 2 and 3.
        EXPECT_EQ(core.getSyncCounter(), (call - 1) % 4) << "call " << call;
        if (call < 5) {
            EXPECT_DOUBLE_EQ(core.getLeftUnit().depth, 0.8) << "call " << call;
        } else {
            EXPECT_DOUBLE_EQ(core.getLeftUnit().depth, 0.2) << "call " << call;
        }
        if (call == 1)
            core.setParameterValue(PluginCore::kDepth, 20.0);  // reaches the units at call 5
    }
}

// After the sync each unit holds its parameter scaled: mix 50 × 0.005 = 0.25 and 75 × 0.005 =
// 0.375, depth 100 × 0.01 = 1.0, and the right LFO's increment 1024 × 0.5 / 48000, about 0.01067;
// LFO Type sets the waveform of both units.
TEST_F(CoreFixture, UnitSettingsFollowTheParametersWithTheirFactors) {
    core.setParameterValue(PluginCore::kWetMix, 50.0);
    core.setParameterValue(PluginCore::kFeedback, 50.0);
    core.setParameterValue(PluginCore::kRate, 1.0);
    core.setParameterValue(PluginCore::kWetDelay, 12.0);
    core.setParameterValue(PluginCore::kWetMixR, 75.0);
    core.setParameterValue(PluginCore::kFeedbackR, -50.0);
    core.setParameterValue(PluginCore::kDepthR, 100.0);
    core.setParameterValue(PluginCore::kRateR, 0.5);
    core.setParameterValue(PluginCore::kWetDelayR, 30.0);
    core.setParameterValue(PluginCore::kLfoType, 1.0);
    renderUntilSynced();
    const ModulatedDelayUnit& left = core.getLeftUnit();
    const ModulatedDelayUnit& right = core.getRightUnit();
    EXPECT_DOUBLE_EQ(left.mix, 0.25);
    EXPECT_DOUBLE_EQ(left.feedback, 50.0 * 0.00999000999000999);
    EXPECT_DOUBLE_EQ(left.rate, 1.0);
    EXPECT_DOUBLE_EQ(left.offsetMs, 12.0);
    EXPECT_DOUBLE_EQ(right.mix, 0.375);
    EXPECT_DOUBLE_EQ(right.feedback, -50.0 * 0.00999000999000999);
    EXPECT_DOUBLE_EQ(right.depth, 1.0);
    EXPECT_DOUBLE_EQ(right.offsetMs, 30.0);
    EXPECT_DOUBLE_EQ(right.getLfo().getIncrement(), 1024.0 * 0.5 / 48000.0);
    EXPECT_EQ(left.getLfo().getWaveform(), WavetableLfo::Triangle);
    EXPECT_EQ(right.getLfo().getWaveform(), WavetableLfo::Triangle);
}

// One routing case for the switched-off path; the expected values assume left input 0.5 and right
// input -0.25.
struct RouteCase {
    const char* what;
    ChannelPair pair;
    int inputChannel;
    int outputChannel;
    float volume, volumeR;
    float expectedLeft, expectedRight;  // with input left 0.5, right -0.25
};

class CoreRouting : public CoreFixture, public ::testing::WithParamInterface<RouteCase> {};

// With the switch at its default of off, each output is the routed input times its side's volume:
// in "swap", left gets -0.25 × 0.5 = -0.125 and right gets 0.5 × 0.25 = 0.125. The last frame is
// checked after the settings have synced.
TEST_P(CoreRouting, SwitchedOffRoutesInputTimesVolume) {
    const RouteCase c = GetParam();
    core.setParameterValue(PluginCore::kInputChannel, c.inputChannel);
    core.setParameterValue(PluginCore::kOutputChannel, c.outputChannel);
    core.setParameterValue(PluginCore::kVolume, c.volume);
    core.setParameterValue(PluginCore::kVolumeR, c.volumeR);
    renderUntilSynced();
    render(8, 0.5f, -0.25f, c.pair);
    EXPECT_FLOAT_EQ(outLeft[7], c.expectedLeft) << c.what;
    if (c.pair.outputFormat == 2) {
        EXPECT_FLOAT_EQ(outRight[7], c.expectedRight) << c.what;
    } else {
        EXPECT_EQ(outRight[7], -99.0f) << c.what;  // one output channel: untouched
    }
}

// "mono to stereo" sends the one input to both sides with separate volumes (0.5 × 0.5 and 0.5 ×
// 0.25); "mono output" puts the left result, 0.5 × 0.5, on both sides and ignores VolumeR.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreRouting,
    ::testing::Values(RouteCase{"mono to mono", {1, 1}, 0, 0, 0.5f, 1.0f, 0.25f, 0.0f},
                      RouteCase{"mono to stereo", {1, 2}, 0, 0, 0.5f, 0.25f, 0.25f, 0.125f},
                      RouteCase{"stereo", {2, 2}, 0, 0, 0.5f, 1.0f, 0.25f, -0.25f},
                      RouteCase{"left", {2, 2}, 1, 0, 1.0f, 1.0f, 0.5f, 0.5f},
                      RouteCase{"right", {2, 2}, 2, 0, 1.0f, 1.0f, -0.25f, -0.25f},
                      RouteCase{"swap", {2, 2}, 3, 0, 0.5f, 0.25f, -0.125f, 0.125f},
                      RouteCase{"mono output", {2, 2}, 0, 1, 0.5f, 0.25f, 0.25f, 0.25f}),
    [](const ::testing::TestParamInfo<RouteCase>& param) { return caseName(param.param.what); });

// Hosts may hand the same buffers for input and output.
TEST(PluginCoreInPlace, SharedBuffersGiveTheSameResult) {
    // Renders eight blocks with the chorus on and Swap, writing either over the input buffers or
    // into separate ones; the inputs are regenerated every call because writing in place
    // overwrites them. With Swap each output depends on the other side's input, so an input
    // overwritten before it is read would change the result.
    auto renderTwice = [](bool inPlace) {
        PluginCore core;
        ResetRequest request;
        request.sampleRate = 48000.0;
        core.resetProcessing(request);
        core.setParameterValue(PluginCore::kOffOn, 1.0);
        core.setParameterValue(PluginCore::kInputChannel, 3.0);  // swap: each side reads the other
        std::vector<float> left(256), right(256), outLeft(256), outRight(256);
        std::vector<float> result;
        for (int call = 0; call < 8; ++call) {
            for (int i = 0; i < 256; ++i) {
                left[i] = static_cast<float>(std::sin(0.01 * (call * 256 + i)));
                right[i] = static_cast<float>(std::cos(0.013 * (call * 256 + i)));
            }
            const float* inputs[] = {left.data(), right.data()};
            float* outputs[] = {inPlace ? left.data() : outLeft.data(),
                                inPlace ? right.data() : outRight.data()};
            AudioBlockInfo block;
            block.inputs = inputs;
            block.outputs = outputs;
            block.inputCount = block.outputCount = 2;
            block.frameCount = 256;
            core.renderBuffer(block);
            result.insert(result.end(), outputs[0], outputs[0] + 256);
            result.insert(result.end(), outputs[1], outputs[1] + 256);
        }
        return result;
    };
    EXPECT_EQ(renderTwice(true), renderTwice(false));
}

TEST_F(CoreFixture, UnsupportedPairWritesZeros) {
    render(8, 0.5f, 0.5f, ChannelPair{2, 1});
    EXPECT_EQ(outLeft[3], 0.0f);
}

// Once the off value has synced, a 256-frame render must leave the LFO phase and write index
// unchanged, and the output is the input times volume 1.
TEST_F(CoreFixture, SwitchedOffLeavesTheUnitsUntouched) {
    core.setParameterValue(PluginCore::kOffOn, 1.0);
    renderUntilSynced();
    render(64, 0.3f, 0.3f);
    const double phaseOn = core.getLeftUnit().getLfo().getPhase();
    const int32_t writeOn = core.getLeftUnit().getDelayLine().getWriteIndex();

    core.setParameterValue(PluginCore::kOffOn, 0.0);
    renderUntilSynced();  // the first of these may still run the units
    const double phaseOff = core.getLeftUnit().getLfo().getPhase();
    const int32_t writeOff = core.getLeftUnit().getDelayLine().getWriteIndex();
    // The phase differs from phaseOn because the units still ran before the off value reached
    // them.
    EXPECT_NE(phaseOff, phaseOn);
    render(256, 0.7f, 0.7f);
    EXPECT_EQ(core.getLeftUnit().getLfo().getPhase(), phaseOff);
    EXPECT_EQ(core.getLeftUnit().getDelayLine().getWriteIndex(), writeOff);
    EXPECT_NE(writeOn, 0);
    EXPECT_FLOAT_EQ(outLeft[255], 0.7f);
}

// Left and right outputs must be identical on every frame, even with different inputs and
// different right-side settings.
TEST_F(CoreFixture, MonoOutputUsesTheLeftUnitOnly) {
    core.setParameterValue(PluginCore::kOffOn, 1.0);
    core.setParameterValue(PluginCore::kOutputChannel, 1.0);
    core.setParameterValue(PluginCore::kDepthR, 0.0);
    core.setParameterValue(PluginCore::kVolumeR, 0.1);
    renderUntilSynced();
    for (int i = 0; i < 20; ++i) {
        render(128, 0.5f, -0.5f);
        for (size_t f = 0; f < outLeft.size(); ++f)
            ASSERT_EQ(outLeft[f], outRight[f]);
    }
    // A non-zero write index shows that the right unit keeps running even though its output is not
    // used.
    EXPECT_NE(core.getRightUnit().getDelayLine().getWriteIndex(), 0);  // still runs
}

struct SampleCase {
    const char* what;
    float sample;
};

class CoreInputCleaning : public CoreFixture, public ::testing::WithParamInterface<SampleCase> {};

// Tiny and non-finite input samples are processed as silence and never
// poison the feedback delay line.
TEST_P(CoreInputCleaning, ProcessedAsZero) {
    core.setParameterValue(PluginCore::kOffOn, 1.0);
    core.setParameterValue(PluginCore::kFeedback, 50.0);
    renderUntilSynced();
    render(64, GetParam().sample, GetParam().sample);
    for (float v : outLeft)
        ASSERT_EQ(v, 0.0f) << GetParam().what;
    render(4096, 0.5f, 0.5f);
    for (float v : outLeft)
        ASSERT_TRUE(std::isfinite(v)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Samples, CoreInputCleaning,
                         ::testing::Values(SampleCase{"1e-13", 1e-13f}, SampleCase{"-1e-13", -1e-13f},
                                           SampleCase{"largest float below 1e-12", 9.999999960041972e-13f},
                                           SampleCase{"denormal", 1e-40f},
                                           SampleCase{"NaN", std::numeric_limits<float>::quiet_NaN()},
                                           SampleCase{"+inf", std::numeric_limits<float>::infinity()},
                                           SampleCase{"-inf", -std::numeric_limits<float>::infinity()}),
                         [](const ::testing::TestParamInfo<SampleCase>& param) { return caseName(param.param.what); });

// The first float at or above 1e-12 passes; mono, switched off, volume 1.
TEST_F(CoreFixture, SamplesFromOneTrillionthPass) {
    // With the switch off and volume 1, a sample at this size passes unchanged, and so does the
    // largest finite float through the mono-to-stereo pair.
    const float smallest = 1.0000001044244144e-12f;
    render(4, smallest, -smallest, ChannelPair{2, 2});
    EXPECT_EQ(outLeft[3], smallest);
    EXPECT_EQ(outRight[3], -smallest);
    render(4, std::numeric_limits<float>::max(), 0.0f, ChannelPair{1, 2});
    EXPECT_EQ(outLeft[3], std::numeric_limits<float>::max());
}

// Whatever a host or a corrupt state sends, the units stay inside their
// delay lines and the output recovers.
TEST_F(CoreFixture, HostileParameterValuesKeepTheOutputFinite) {
    // Each value goes to every parameter through both the normalized and the plain setter; OffOn
    // is then forced on and WetDelay also gets the value through applyParameterValue.
    const double hostile[] = {std::numeric_limits<double>::quiet_NaN(), 1e30, -1e30,
                              std::numeric_limits<double>::infinity(), -7.0, 7.0};
    for (double value : hostile) {
        for (const PluginParameter* p : core.registry) {
            core.setParameterNormalized(p->controlId, value, true);
            core.setParameterValue(p->controlId, value);
        }
        core.setParameterValue(PluginCore::kOffOn, 1.0);
        ParameterUpdateFlags flags;
        core.applyParameterValue(PluginCore::kWetDelay, value, flags);
        renderUntilSynced();
        render(2048, 0.5f, -0.5f);
        for (size_t f = 0; f < outLeft.size(); ++f) {
            ASSERT_TRUE(std::isfinite(outLeft[f])) << value;
            ASSERT_TRUE(std::isfinite(outRight[f])) << value;
        }
        // Every stored value must also stay within its parameter's range.
        for (const PluginParameter* p : core.registry) {
            ASSERT_GE(p->getValue(), static_cast<float>(p->minValue)) << p->controlName;
            ASSERT_LE(p->getValue(), static_cast<float>(p->maxValue)) << p->controlName;
        }
    }
}

// A rejected reset leaves the rate at 44100, the value a new core starts with.
TEST(PluginCoreReset, RejectsUnusableSampleRates) {
    PluginCore core;
    for (double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 1e12}) {
        ResetRequest request;
        request.sampleRate = rate;
        EXPECT_FALSE(core.resetProcessing(request)) << rate;
        EXPECT_EQ(core.getSampleRate(), 44100.0);
    }
    ResetRequest request;
    request.sampleRate = 96000.0;
    request.sampleSizeValue = 64;
    EXPECT_TRUE(core.resetProcessing(request));
    EXPECT_EQ(core.getSampleRate(), 96000.0);
    EXPECT_EQ(core.getSampleSizeValue(), 64u);
    // The delay line holds twice the sample rate in samples: 2 × 96000.
    EXPECT_EQ(core.getLeftUnit().getDelayLine().getBufferLength(), 192000);
    // The rate variable holds the parameter's 32-bit value.
    EXPECT_DOUBLE_EQ(core.getLeftUnit().getLfo().getIncrement(),
                     1024.0 * static_cast<double>(0.18f) / 96000.0);
}

// Rates down to 1 Hz and block sizes of 0, 1, 3 and 1031 must all render finite output; both
// output pointers share one buffer, and so do both input pointers.
TEST(PluginCoreReset, OddSampleRatesAndBlockSizesRender) {
    for (double rate : {1.0, 7.5, 8000.0, 44100.0, 352800.0}) {
        PluginCore core;
        ResetRequest request;
        request.sampleRate = rate;
        ASSERT_TRUE(core.resetProcessing(request));
        core.setParameterValue(PluginCore::kOffOn, 1.0);
        core.setParameterValue(PluginCore::kWetDelay, 30.0);
        std::vector<float> in(1031, 0.25f), out(1031);
        const float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {out.data(), out.data()};
        for (uint32_t frames : {0u, 1u, 3u, 1031u, 0u, 512u}) {
            AudioBlockInfo block;
            block.inputs = inputs;
            block.outputs = outputs;
            block.inputCount = block.outputCount = 2;
            block.frameCount = frames;
            core.renderBuffer(block);
            for (uint32_t f = 0; f < frames; ++f)
                ASSERT_TRUE(std::isfinite(out[f])) << rate;
        }
    }
}

// Fixed answers of the hook methods: GUI message kinds 0 to 6 are all declined, and
// onParameterApplied answers false for Volume but true for Rate.
TEST(PluginCoreCallbacks, AnswersOfTheFixedSlots) {
    PluginCore core;
    GuiMessage message;
    for (uint32_t kind = 0; kind <= 6; ++kind) {
        message.kind = static_cast<GuiMessageKind>(kind);
        EXPECT_FALSE(core.handleGuiMessage(message));
    }
    EXPECT_FALSE(core.onGuiParameterChanged(1, 0.5));
    EXPECT_TRUE(core.reservedHook());
    EXPECT_TRUE(core.handleMidiEvent(MidiEventRecord{}));
    EXPECT_TRUE(core.subBlockMidiEventList().empty());  // frame mode ignores events
    ParameterUpdateFlags flags;
    EXPECT_FALSE(core.onParameterApplied(PluginCore::kVolume, 1.0, flags));
    EXPECT_TRUE(core.onParameterApplied(PluginCore::kRate, 1.0, flags));
    InitContext context;
    EXPECT_TRUE(core.initializeContext(context));
}

// The shell's MIDI queue is asked once per frame with the frame's index.
class CountingMidiQueue : public IMidiEventQueue {
public:
    // Same as RecordingQueue: no events, with every polled offset logged.
    uint32_t getEventCount() override { return 0; }
    bool deliverMidiEvents(uint32_t sampleOffset) override {
        offsets.push_back(sampleOffset);
        return false;
    }
    std::vector<uint32_t> offsets;
};

TEST(PluginCoreMidi, DeliveredOncePerFrame) {
    PluginCore core;
    CountingMidiQueue queue;
    std::vector<float> buffer(5);
    const float* inputs[] = {buffer.data(), buffer.data()};
    float* outputs[] = {buffer.data(), buffer.data()};
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = block.outputCount = 2;
    block.frameCount = 5;
    block.midiSource = &queue;
    // Five frames give one poll each, at offsets 0 to 4; the one buffer serves as both input and
    // output.
    core.renderBuffer(block);
    EXPECT_EQ(queue.offsets, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

// A queue that hands the kernel one note at every fifth sample offset.
class NoteEveryFifthFrame : public IMidiEventQueue {
public:
    // Holds a reference to the kernel, which must outlive the queue.
    explicit NoteEveryFifthFrame(PluginBase& target) : kernel(target) {}
    uint32_t getEventCount() override { return 0; }
    // At offsets divisible by 5 it passes a note-on (status 0x90, key 60) with that offset to the
    // kernel and returns true; at the others it returns false.
    bool deliverMidiEvents(uint32_t sampleOffset) override {
        if (sampleOffset % 5 != 0)
            return false;
        MidiEventRecord note;
        note.status = 0x90;
        note.data1 = 60;
        note.sampleOffset = sampleOffset;
        kernel.handleMidiEvent(note);
        return true;
    }

private:
    PluginBase& kernel;
};

class SubBlockCore : public PluginCore {
public:
    // Turns off frame mode, so the base class driver works in sub-blocks of getSubBlockSize()
    // frames (64).
    SubBlockCore() { description.frameMode = false; }
};

TEST(PluginCoreSubBlocks, PassThroughAndCollectEachSubBlocksEvents) {
    SubBlockCore core;
    NoteEveryFifthFrame midi(core);
    std::vector<float> inLeft(150), inRight(150), outLeft(150, -1.0f), outRight(150, -1.0f);
    for (int i = 0; i < 150; ++i) {
        inLeft[i] = static_cast<float>(i);
        inRight[i] = static_cast<float>(-i);
    }
    const float* inputs[] = {inLeft.data(), inRight.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = block.outputCount = 2;
    block.frameCount = 150;
    block.midiSource = &midi;
    // With the switch off and volume 1, each output equals its input exactly.
    core.renderBuffer(block);
    EXPECT_EQ(outLeft, inLeft);
    EXPECT_EQ(outRight, inRight);
    // The list holds the events of the last sub-block (frames 128 to 149).
    const auto& events = core.subBlockMidiEventList();
    // 150 frames make sub-blocks of 0 to 63, 64 to 127 and 128 to 149; the list keeps only the
    // last one's notes, at 130, 135, 140 and 145.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events.front().sampleOffset, 130u);
    EXPECT_EQ(events.back().sampleOffset, 145u);
}

}  // namespace

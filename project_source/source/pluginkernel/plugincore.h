// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dsp/modulateddelaypair.h"
#include "dsp/modulateddelayunit.h"
#include "pluginkernel/pluginbase.h"
#include "pluginkernel/repeatedaddition.h"

// The stereo chorus kernel: two modulated delay units, one per output side,
// with input routing, an on/off switch, an output mode and one factory preset.
class PluginCore : public PluginBase {
public:
    // Control ids of the kernel's parameters.
    enum ControlId : uint32_t {
        kVolume = 0,
        kRate = 1,
        kDepth = 2,
        kFeedback = 3,
        kWetDelay = 4,
        kLfoType = 5,
        kWetMix = 7,
        kInputChannel = 8,
        kVolumeR = 10,
        kRateR = 11,
        kDepthR = 12,
        kFeedbackR = 13,
        kWetDelayR = 14,
        kWetMixR = 17,
        kView = 29,
        kOffOn = 39,
        kOutputChannel = 49,
        kScaleGui = 131077,
    };

    // Factors from the user ranges to the units' settings.
    static constexpr double kDepthFactor = 0.01;
    static constexpr double kFeedbackFactor = 0.00999000999000999;  // 1 / 100.1
    static constexpr double kWetMixFactor = 0.005;
    // Upper end of "WetDelay" and "WetDelayR", the units' extra delay.
    static constexpr double kLongestWetDelayMs = 30.0;

    PluginCore();
    ~PluginCore() override;

    // Final, so that the frame driver calls it directly.
    bool renderFrame(AudioFrameInfo& frame) final;
    bool applyParameterValue(uint32_t controlId, double actual,
                             ParameterUpdateFlags& flags) override;
    bool applyParameterNormalized(uint32_t controlId, double normalized,
                                  ParameterUpdateFlags& flags) override;
    bool onParameterApplied(uint32_t controlId, double actual,
                            ParameterUpdateFlags& flags) override;
    bool beginBuffer(AudioBlockInfo& block) override;
    bool endBuffer(AudioBlockInfo& block) override;
    bool resetProcessing(ResetRequest& request) override;
    bool initializeContext(InitContext& context) override;
    // The inherited driver, with this class's frame step inlined.
    bool renderBuffer(AudioBlockInfo& block) override;
    bool prepareSubBlock(IMidiEventQueue* midiSource) override;
    bool renderSubBlock(SubBlockInfo& subBlock) override;
    bool onGuiParameterChanged(int32_t controlId, double actual) override;
    bool handleGuiMessage(GuiMessage& message) override;
    bool handleMidiEvent(const MidiEventRecord& event) override;
    bool reservedHook() override;
    void resumeAfterBypass() override;

    // Lowest and highest sample rates resetProcessing accepts.
    static constexpr double kMinSampleRate = 1.0;
    static constexpr double kMaxSampleRate = 3072000.0;

    const ModulatedDelayUnit& getLeftUnit() const { return *leftUnit; }
    const ModulatedDelayUnit& getRightUnit() const { return *rightUnit; }
    int32_t getSyncCounter() const { return syncCounter; }
    int32_t getSyncDivider() const { return syncDivider; }

protected:
    double sampleRateCopy;
    int32_t sampleRateInt;
    ModulatedDelayUnit* leftUnit = nullptr;
    ModulatedDelayUnit* rightUnit = nullptr;
    int32_t syncDivider = 4;
    int32_t syncCounter = 0;
    // Whether the units ran in the last block: when they come back they
    // start from silence.
    bool unitsInSignalPath = false;
    // Both units' settings as the blockwise path steps them, made again
    // after any of them changed.
    ModulatedDelayPair::Settings pairSettings;
    bool pairSettingsStale = true;
    // Advances the host time over a rendered block.
    RememberedAddition blockClock;

    // Bound variables.
    double volume = 0.0;
    double rate = 0.0;
    double depth = 0.0;
    double feedback = 0.0;
    double wetDelay = 0.0;
    double wetMix = 0.0;
    double volumeR = 0.0;
    double rateR = 0.0;
    double depthR = 0.0;
    double feedbackR = 0.0;
    double wetDelayR = 0.0;
    double wetMixR = 0.0;
    int32_t inputChannel = 0;
    int32_t offOn = 0;
    int32_t lfoType = 0;
    int32_t view = 0;
    int32_t outputChannel = 0;

private:
    // renderFrame's body, inlined into the frame driver.
    bool processFrame(AudioFrameInfo& frame);
    // The frame driver's work for a block in which parameter ticks change
    // nothing: the same results, with each unit run over runs of frames.
    void renderBlockwise(AudioBlockInfo& block);
    void restartUnitsFromSilence();
    ModulatedDelayPair::Settings& currentPairSettings();
    void registerParameters();
    void addFactoryPreset();
};

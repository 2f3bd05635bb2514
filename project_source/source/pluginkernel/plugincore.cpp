// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/plugincore.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "dsp/doublepair.h"
#include "dsp/modulateddelaypair.h"
#include "dsp/sweepbatch.h"
#include "pluginkernel/plugindescription.h"
#include "pluginkernel/samplecleaning.h"

namespace {

constexpr int32_t kLfoTableLength = 1024;

// Four characters, lowest byte first.
constexpr uint32_t fourCharCode(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

// out[i] = static_cast<float>(in[i] * gain), two at a time.
void scaleToFloats(const double* in, double gain, float* out, uint32_t n) {
    const DoublePair gains = DoublePair::both(gain);
    uint32_t i = 0;
    for (; i + 2 <= n; i += 2)
        (DoublePair::load(in + i) * gains).storeFloats(out + i);
    if (i < n)
        out[i] = static_cast<float>(in[i] * gain);
}

}  // namespace

PluginCore::PluginCore() : sampleRateCopy(sampleRate), sampleRateInt(static_cast<int32_t>(sampleRate)) {
    leftUnit = new ModulatedDelayUnit(sampleRateInt, kLfoTableLength, 2 * sampleRateInt,
                                      ModulatedDelayUnit::Chorus);
    rightUnit = new ModulatedDelayUnit(sampleRateInt, kLfoTableLength, 2 * sampleRateInt,
                                       ModulatedDelayUnit::Chorus);

    description.name = getPluginName();
    description.shortName = getPluginName();
    description.vendorName = getVendorName();
    description.pluginType = getPluginType();
    description.hasSidechain = true;
    description.frameMode = true;
    subBlockSize = 64;
    description.latencySamples = 0;
    // With the chorus on, the output rings on after the input stops: up to
    // 60 ms of delay recirculating with feedback up to about 0.5 takes about
    // 1.5 s to fall below -140 dB. The delay line's length bounds it safely.
    description.tailTimeMs = 2000.0;
    description.infiniteTail = false;

    apiIdentity.vendorCode = fourCharCode("Qvmt");
    apiIdentity.pluginCode = fourCharCode("Zq4m");
    apiIdentity.aaxManufacturerId = std::string("aaxDeveloper.") + getPluginName();
    apiIdentity.aaxBundleId = "developer.aax.brisvanvthree.bundleID";
    apiIdentity.aaxCategory = 0;
    apiIdentity.aaxPluginId = apiIdentity.pluginCode;
    apiIdentity.vst3ClassIdText = getClassIdText();
    apiIdentity.sampleAccurateAutomation = false;
    apiIdentity.automationGranularity = 1;
    apiIdentity.vst3BundleId = "developer.vst3.brisvanvthree.bundleID";
    apiIdentity.auBundleId = "developer.au.brisvanvthree.bundleID";
    apiIdentity.auBundleName = getPluginBundleName();

    addChannelPair(ChannelPair{1, 1});
    addChannelPair(ChannelPair{1, 2});
    addChannelPair(ChannelPair{2, 2});
    addAuxChannelPair(ChannelPair{1, 0});
    addAuxChannelPair(ChannelPair{2, 0});

    if (registry.empty())
        registerParameters();
    addFactoryPreset();
}

PluginCore::~PluginCore() {
    delete leftUnit;
    delete rightUnit;
}

void PluginCore::registerParameters() {
    constexpr double kRegistrationRate = 44100.0;
    auto addContinuous = [this](uint32_t id, const char* name, const char* units, double minimum,
                                double maximum, double defaultValue, int32_t taper,
                                double* variable) {
        auto* parameter = new PluginParameter(id, name, units, kDoubleParameter, minimum, maximum,
                                              defaultValue, taper, 2);
        parameter->smoothingEnabled = false;
        parameter->smoothingTimeMs = 100.0;
        parameter->setBoundVariable(variable, kBoundDouble);
        addParameter(parameter, kRegistrationRate);
    };
    auto addList = [this](uint32_t id, const char* name, const char* strings,
                          const char* defaultString, int32_t* variable) {
        auto* parameter = new PluginParameter(id, name, std::string(strings), defaultString);
        if (variable)
            parameter->setBoundVariable(variable, kBoundInt);
        addParameter(parameter, kRegistrationRate);
    };

    addContinuous(kVolume, "Volume", "", 0.1, 1.0, 1.0, kVoltOctaveTaper, &volume);
    addContinuous(kRate, "Rate", "Hz", 0.02, 1.25, 0.18, kVoltOctaveTaper, &rate);
    addContinuous(kDepth, "Depth", "%", 0.0, 100.0, 50.0, kLinearTaper, &depth);
    addContinuous(kFeedback, "Feedback", "%", -50.0, 50.0, 0.0, kLinearTaper, &feedback);
    addContinuous(kWetDelay, "WetDelay", "mSec", 0.0, kLongestWetDelayMs, 0.0, kLinearTaper,
                  &wetDelay);
    addList(kInputChannel, "InputChannel", "Stereo,Left,Right,Swap", "Stereo", &inputChannel);
    addList(kOffOn, "OffOn", "SWITCH OFF,SWITCH ON", "SWITCH OFF", &offOn);
    addList(kLfoType, "LFO Type", "Sin,Tri", "Sin", &lfoType);
    addList(kView, "VIEW", "Left,Right,Options,About", "Left", &view);
    addContinuous(kWetMix, "WetMix", "%", 25.0, 75.0, 50.0, kLinearTaper, &wetMix);
    addContinuous(kVolumeR, "VolumeR", "", 0.1, 1.0, 1.0, kVoltOctaveTaper, &volumeR);
    addContinuous(kRateR, "RateR", "Hz", 0.02, 1.25, 0.18, kVoltOctaveTaper, &rateR);
    addContinuous(kDepthR, "DepthR", "%", 0.0, 100.0, 50.0, kLinearTaper, &depthR);
    addContinuous(kFeedbackR, "FeedbackR", "%", -50.0, 50.0, 0.0, kLinearTaper, &feedbackR);
    addContinuous(kWetDelayR, "WetDelayR", "mSec", 0.0, kLongestWetDelayMs, 0.0, kLinearTaper,
                  &wetDelayR);
    addContinuous(kWetMixR, "WetMixR", "%", 25.0, 75.0, 50.0, kLinearTaper, &wetMixR);
    addList(kOutputChannel, "OutputChannel", "Stereo,Mono", "Stereo", &outputChannel);

    constexpr uint32_t kAttributeKey = 6;
    constexpr uint64_t kContinuousAttribute = 0x80000000u;
    constexpr uint64_t kListAttribute = 0x30000000u;
    constexpr uint64_t kSwitchAttribute = 0x40000001u;
    const struct {
        uint32_t id;
        uint64_t value;
    } attributes[] = {
        {kVolume, kContinuousAttribute},   {kRate, kContinuousAttribute},
        {kDepth, kContinuousAttribute},    {kFeedback, kContinuousAttribute},
        {kWetDelay, kContinuousAttribute}, {kInputChannel, kListAttribute},
        {kOffOn, kSwitchAttribute},        {kLfoType, kListAttribute},
        {kView, kListAttribute},           {kWetMix, kContinuousAttribute},
        {kVolumeR, kContinuousAttribute},  {kRateR, kContinuousAttribute},
        {kDepthR, kContinuousAttribute},   {kFeedbackR, kContinuousAttribute},
        {kWetDelayR, kContinuousAttribute}, {kWetMixR, kContinuousAttribute},
        {kOutputChannel, kListAttribute},
    };
    for (const auto& attribute : attributes)
        setParameterAuxAttribute(attribute.id, AuxAttribute{kAttributeKey, attribute.value});

    addList(kScaleGui, "Scale GUI", "Tiny,Small,Medium,Normal,Large,Giant", "Normal", nullptr);

    finalizeParameters();
}

void PluginCore::addFactoryPreset() {
    auto* preset = new PresetInfo(0, "Factory Preset");
    initPresetParameters(preset->presetParameters);
    const struct {
        uint32_t id;
        double value;
    } values[] = {
        {kVolume, 1.0},   {kRate, 0.18},      {kDepth, 50.0},   {kFeedback, 0.0},
        {kWetDelay, 0.0}, {kInputChannel, -0.0}, {kOffOn, -0.0}, {kLfoType, -0.0},
        {kView, -0.0},    {kWetMix, 50.0},    {kVolumeR, 1.0},  {kRateR, 0.18},
        {kDepthR, 50.0},  {kFeedbackR, 0.0},  {kWetDelayR, 0.0}, {kWetMixR, 50.0},
        {kOutputChannel, -0.0},
    };
    for (const auto& entry : values)
        setPresetParameter(preset->presetParameters, entry.id, entry.value);
    addPreset(preset);
}

BRISVAN_FORCE_INLINE bool PluginCore::processFrame(AudioFrameInfo& frame) {
    if (frame.midiSource)
        frame.midiSource->deliverMidiEvents(frame.currentFrame);
    tickParameters();

    const float* in = frame.inputFrame;
    float* out = frame.outputFrame;
    const ChannelPair pair = frame.mainPair;

    if (pair.inputFormat == 1 && pair.outputFormat == 1) {
        double x = cleanSample(in[0]);
        if (offOn == 1)
            x = leftUnit->process(x);
        out[0] = static_cast<float>(x * volume);
        return true;
    }

    double left;
    double right;
    if (pair.inputFormat == 1 && pair.outputFormat == 2) {
        const double x = cleanSample(in[0]);
        left = x;
        right = x;
        if (offOn == 1) {
            left = leftUnit->process(x);
            right = rightUnit->process(x);
        }
    } else if (pair.inputFormat == 2 && pair.outputFormat == 2) {
        const double inLeft = cleanSample(in[0]);
        const double inRight = cleanSample(in[1]);
        left = inLeft;  // "Stereo"
        right = inRight;
        if (inputChannel != 0) {
            switch (inputChannel) {
            case 1: right = inLeft; break;                   // "Left"
            case 2: left = inRight; break;                   // "Right"
            case 3: left = inRight; right = inLeft; break;   // "Swap"
            default: break;
            }
        }
        if (offOn == 1) {
            left = leftUnit->process(left);
            right = rightUnit->process(right);
        }
    } else {
        return false;
    }

    out[0] = static_cast<float>(left * volume);
    out[1] = outputChannel != 0 ? out[0] : static_cast<float>(right * volumeR);
    return true;
}

bool PluginCore::renderFrame(AudioFrameInfo& frame) { return processFrame(frame); }

bool PluginCore::renderBuffer(AudioBlockInfo& block) {
    if (!description.frameMode)
        return PluginBase::renderBuffer(block);
    const ChannelPair pair = block.mainPair;
    const bool supportedPair = (pair.inputFormat == 1 && pair.outputFormat <= 2 && pair.outputFormat >= 1) ||
                               (pair.inputFormat == 2 && pair.outputFormat == 2);
    if (supportedPair && parameterTicksIdle()) {
        // prepareBuffer's work without clearing the frame arrays, which
        // only the frame-by-frame driver uses (and clears before each use).
        if (block.hostTime)
            apiIdentity.sampleAccurateAutomation = block.hostTime->sampleAccurateAutomation;
        renderBlockwise(block);
    } else {
        prepareBuffer(block);
        renderFramesWith(
            [this](AudioFrameInfo& frame) BRISVAN_LAMBDA_FORCE_INLINE { return processFrame(frame); },
            block);
    }
    return true;
}

// Frame by frame, renderFrame would: deliver the frame's MIDI events (which
// this core ignores in frame mode), tick parameters (idle here), then run
// both units on the routed input and write the output stage. With ticks idle
// and MIDI ignored, nothing changes the bound variables or the units between
// frames, so the units can run over a whole run of frames with their state
// in registers; every sample is computed exactly as frame by frame.
void PluginCore::renderBlockwise(AudioBlockInfo& block) {
    beginBuffer(block);  // the periodic sync happens here, as in the driver

    const uint32_t inputCount = usableChannels(block.inputs, block.inputCount);
    const uint32_t outputCount = usableChannels(block.outputs, block.outputCount);
    const uint32_t auxOutputCount = usableChannels(block.auxOutputs, block.auxOutputCount);
    const uint32_t frameCount = block.frameCount;
    const ChannelPair pair = block.mainPair;
    const bool monoOut = pair.outputFormat == 1;
    const bool stereoIn = pair.inputFormat == 2;
    const bool unitsOn = offOn == 1;
    // Channels the core never writes keep the zeros of the frame arrays.
    const uint32_t writtenOutputs = monoOut ? 1 : 2;

    IMidiEventQueue* const midi = block.midiSource;

    // Routing is fixed for the block: pick each unit's source channel once.
    // A missing input channel reads as silence, like the zeroed frame array.
    constexpr uint32_t kRun = 64;
    static constexpr float kSilence[kRun] = {};
    const float* const in0 = inputCount > 0 ? block.inputs[0] : nullptr;
    const float* const in1 = inputCount > 1 ? block.inputs[1] : nullptr;
    const float* leftSource = in0;
    const float* rightSource = in0;
    if (stereoIn) {
        switch (inputChannel) {
        case 1: rightSource = in0; break;                      // "Left"
        case 2: leftSource = in1; rightSource = in1; break;    // "Right"
        case 3: leftSource = in1; rightSource = in0; break;    // "Swap"
        default: rightSource = in1; break;                     // "Stereo"
        }
    }
    const bool rightUsed = !monoOut;
    // Both outputs of a stereo pair carry the left result in "Mono" mode.
    const bool rightFromLeft = outputChannel != 0;
    float* const out0 = outputCount > 0 ? block.outputs[0] : nullptr;
    float* const out1 = outputCount > 1 ? block.outputs[1] : nullptr;
    const bool plainStereo = !monoOut && outputCount == 2 && auxOutputCount == 0;
    // The common case needs no arrays of its own and takes the block in one
    // run (a missing input reads from kSilence, which holds one run only).
    // With vectors wider than a pair its input and output go through pairs
    // in vectors, a longer run at a time.
    const bool onePass = unitsOn && plainStereo && !rightFromLeft && leftSource && rightSource;
    const bool widerVectors = SweepBatch::widerVectorsInUse();
    constexpr uint32_t kPairRun = 256;
    const uint32_t runLength = !onePass ? kRun : widerVectors ? kPairRun : frameCount;
    const double gains[2] = {volume, volumeR};
    const DoublePair gainPair = DoublePair::load(gains);
    float smallestAudible;
    std::memcpy(&smallestAudible, &kSmallestAudibleBits, sizeof smallestAudible);

    double left[kRun];
    double right[kRun];
    alignas(32) double pairs[2 * kPairRun];
    for (uint32_t start = 0; start < frameCount; start += runLength) {
        const uint32_t count = frameCount - start < runLength ? frameCount - start : runLength;
        if (midi) {
            for (uint32_t i = 0; i < count; ++i)
                midi->deliverMidiEvents(start + i);
        }
        const float* const leftIn = leftSource ? leftSource + start : kSilence;
        const float* const rightIn = rightSource ? rightSource + start : kSilence;

        if (onePass && !widerVectors) {
            // Input, both units and output stage frame by frame, the two
            // sides in the lanes of a pair.
            float* const leftOut = out0 + start;
            float* const rightOut = out1 + start;
            ModulatedDelayPair::processFrames(
                *leftUnit, *rightUnit, currentPairSettings(), count,
                [=](uint32_t i) BRISVAN_LAMBDA_FORCE_INLINE { return cleanSamplePair(leftIn[i], rightIn[i]); },
                [=](uint32_t i, DoublePair result) BRISVAN_LAMBDA_FORCE_INLINE {
                    (result * gainPair).storeFloats(&leftOut[i], &rightOut[i]);
                });
        } else if (onePass) {
            // Input cleaned and output scaled in vectors; both units frame
            // by frame between, the two sides in the lanes of a pair.
            SweepBatch::takeInputs(leftIn, rightIn, count, smallestAudible, FLT_MAX, pairs);
            ModulatedDelayPair::processFrames(
                *leftUnit, *rightUnit, currentPairSettings(), count,
                [&](uint32_t i) BRISVAN_LAMBDA_FORCE_INLINE { return DoublePair::load(pairs + 2 * i); },
                [&](uint32_t i, DoublePair result) BRISVAN_LAMBDA_FORCE_INLINE {
                    result.store(pairs + 2 * i);
                });
            SweepBatch::giveOutputs(pairs, gains, count, out0 + start, out1 + start);
        } else {
            cleanSamples(leftIn, left, count);
            if (rightUsed)
                cleanSamples(rightIn, right, count);

            if (unitsOn && rightUsed) {
                ModulatedDelayPair::processFrames(
                    *leftUnit, *rightUnit, currentPairSettings(), count,
                    [&](uint32_t i) { return DoublePair(left[i], right[i]); },
                    [&](uint32_t i, DoublePair result) { result.store(&left[i], &right[i]); });
            } else if (unitsOn) {
                leftUnit->processBlock(left, count);
            }

            // Output stage, then the driver's copy-out.
            if (plainStereo && !rightFromLeft) {
                scaleToFloats(left, volume, out0 + start, count);
                scaleToFloats(right, volumeR, out1 + start, count);
            } else if (plainStereo) {
                scaleToFloats(left, volume, out0 + start, count);
                std::copy_n(out0 + start, count, out1 + start);
            } else {
                for (uint32_t i = 0; i < count; ++i) {
                    const uint32_t frameIndex = start + i;
                    const float outLeft = static_cast<float>(left[i] * volume);
                    if (out0)
                        out0[frameIndex] = outLeft;
                    if (out1) {
                        out1[frameIndex] = monoOut ? 0.0f
                                           : rightFromLeft ? outLeft
                                                           : static_cast<float>(right[i] * volumeR);
                    }
                    for (uint32_t c = writtenOutputs; c < outputCount; ++c)
                        block.outputs[c][frameIndex] = 0.0f;
                    for (uint32_t c = 0; c < auxOutputCount; ++c)
                        block.auxOutputs[c][frameIndex] = 0.0f;
                }
            }
        }
    }
    // Where the driver's one addition per frame leaves the clock.
    if (HostTimeInfo* const time = block.hostTime) {
        time->frameIndex += frameCount;
        blockClock.add(time->timeSeconds, 1.0 / sampleRate, frameCount);
    }

    endBuffer(block);
}

bool PluginCore::applyParameterValue(uint32_t controlId, double actual,
                                     ParameterUpdateFlags& flags) {
    setParameterValue(controlId, actual);
    onParameterApplied(controlId, actual, flags);
    return true;
}

bool PluginCore::applyParameterNormalized(uint32_t controlId, double normalized,
                                          ParameterUpdateFlags& flags) {
    const double actual = setParameterNormalized(controlId, normalized, flags.applyTaper);
    onParameterApplied(controlId, actual, flags);
    return true;
}

bool PluginCore::onParameterApplied(uint32_t controlId, double actual, ParameterUpdateFlags&) {
    pairSettingsStale = true;
    switch (controlId) {
    case kRate: leftUnit->setRate(rate); return true;
    case kDepth: leftUnit->setDepth(depth * kDepthFactor); return true;
    case kFeedback: leftUnit->setFeedback(feedback * kFeedbackFactor); return true;
    case kWetDelay: leftUnit->offsetMs = wetDelay; return true;
    case kLfoType: {
        const int32_t waveform =
            actual != 0.0 ? WavetableLfo::Triangle : WavetableLfo::Sine;
        leftUnit->setWaveform(waveform);
        rightUnit->setWaveform(waveform);
        return true;
    }
    case kWetMix: leftUnit->setMix(wetMix * kWetMixFactor); return true;
    case kRateR: rightUnit->setRate(rateR); return true;
    case kDepthR: rightUnit->setDepth(depthR * kDepthFactor); return true;
    case kFeedbackR: rightUnit->setFeedback(feedbackR * kFeedbackFactor); return true;
    case kWetDelayR: rightUnit->offsetMs = wetDelayR; return true;
    case kWetMixR: rightUnit->setMix(wetMixR * kWetMixFactor); return true;
    default: return false;
    }
}

bool PluginCore::beginBuffer(AudioBlockInfo&) {
    syncCounter += 1;
    if (syncCounter >= syncDivider) {
        // A set of values still being stored is taken whole at the next block.
        syncCounter = syncBoundVariables() ? 0 : syncDivider - 1;
    }
    restartUnitsFromSilence();
    return true;
}

ModulatedDelayPair::Settings& PluginCore::currentPairSettings() {
    if (pairSettingsStale) {
        ModulatedDelayPair::prepare(*leftUnit, *rightUnit, pairSettings);
        pairSettingsStale = false;
    }
    return pairSettings;
}

void PluginCore::resumeAfterBypass() { unitsInSignalPath = false; }

void PluginCore::restartUnitsFromSilence() {
    const bool inPath = offOn == 1;
    if (inPath && !unitsInSignalPath) {
        // What the units held when they left the signal path is stale: they
        // come back from silence. Only the span the longest delay can reach
        // is cleared, so this stays cheap at any sample rate.
        leftUnit->clearHistory(kLongestWetDelayMs);
        rightUnit->clearHistory(kLongestWetDelayMs);
    }
    unitsInSignalPath = inPath;
}

bool PluginCore::endBuffer(AudioBlockInfo&) {
    readOutputParameters();
    return true;
}

bool PluginCore::resetProcessing(ResetRequest& request) {
    // A rate that is not a usable number of samples per second would size
    // the delay lines from garbage: refuse it and keep the current set-up.
    if (!(request.sampleRate >= kMinSampleRate && request.sampleRate <= kMaxSampleRate))
        return false;

    // The units are set up from the values stored so far, and the first
    // block after the reset syncs again, so that whatever is stored before
    // it (a state, a preset, the block's automation) plays from its first
    // frame.
    syncBoundVariables();
    syncCounter = syncDivider - 1;

    sampleRate = request.sampleRate;
    sampleRateCopy = request.sampleRate;
    sampleSizeValue = request.sampleSizeValue;
    sampleRateInt = static_cast<int32_t>(request.sampleRate);

    const int32_t waveform = lfoType != 0 ? WavetableLfo::Triangle : WavetableLfo::Sine;
    leftUnit->setup(sampleRateInt, rate, depth * kDepthFactor, waveform, 0,
                    feedback * kFeedbackFactor, wetMix * kWetMixFactor, ModulatedDelayUnit::Chorus);
    leftUnit->offsetMs = wetDelay;
    rightUnit->setup(sampleRateInt, rateR, depthR * kDepthFactor, waveform, 0,
                     feedbackR * kFeedbackFactor, wetMixR * kWetMixFactor,
                     ModulatedDelayUnit::Chorus);
    rightUnit->offsetMs = wetDelayR;
    pairSettingsStale = true;
    // The set-up cleared the delay lines.
    unitsInSignalPath = offOn == 1;

    return PluginBase::resetProcessing(request);
}

// The host's floating-point modes are left alone: the shell switches
// flush-to-zero on around rendering, on the audio thread only.
bool PluginCore::initializeContext(InitContext&) { return true; }

bool PluginCore::prepareSubBlock(IMidiEventQueue* midiSource) {
    subBlockMidiEvents.clear();
    if (midiSource) {
        const uint32_t end = subBlockInfo.startFrame + subBlockInfo.subBlockLength;
        for (uint32_t s = subBlockInfo.startFrame; s < end; ++s)
            midiSource->deliverMidiEvents(s);
    }
    tickParameters();
    return true;
}

bool PluginCore::renderSubBlock(SubBlockInfo& subBlock) {
    if (!subBlock.inputs || !subBlock.outputs)
        return true;
    const uint32_t channels = std::min(subBlock.inputCount, subBlock.outputCount);
    const uint32_t end = subBlock.startFrame + subBlock.subBlockLength;
    for (uint32_t c = 0; c < channels; ++c) {
        const float* in = subBlock.inputs[c];
        float* out = subBlock.outputs[c];
        if (!in || !out)
            continue;
        for (uint32_t i = subBlock.startFrame; i < end; ++i)
            out[i] = in[i];
    }
    return true;
}

bool PluginCore::onGuiParameterChanged(int32_t, double) { return false; }

bool PluginCore::handleGuiMessage(GuiMessage&) { return false; }

bool PluginCore::handleMidiEvent(const MidiEventRecord& event) {
    if (!description.frameMode)
        subBlockMidiEvents.push_back(event);
    return true;
}

bool PluginCore::reservedHook() { return true; }

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pluginkernel/audioblockinfo.h"
#include "pluginkernel/audioframeinfo.h"
#include "pluginkernel/auxattribute.h"
#include "pluginkernel/channelformat.h"
#include "pluginkernel/guimessage.h"
#include "pluginkernel/hosttimeinfo.h"
#include "pluginkernel/imidieventqueue.h"
#include "pluginkernel/initcontext.h"
#include "pluginkernel/ipluginhostconnector.h"
#include "pluginkernel/midieventrecord.h"
#include "pluginkernel/parameterupdateflags.h"
#include "pluginkernel/pluginparameter.h"
#include "pluginkernel/presetinfo.h"
#include "pluginkernel/resetrequest.h"
#include "pluginkernel/subblockinfo.h"

// What the plug-in is, as the shell reads it.
struct PluginDescription {
    std::string name = "Long Plugin Name";
    std::string shortName = "ShortPIName";
    std::string vendorName = "Plugin Developer";
    uint32_t pluginType = 0;  // 0 effect, 1 synthesizer
    bool hasSidechain = false;
    bool frameMode = true;    // false: the driver renders sub-blocks
    uint32_t latencySamples = 0;
    double tailTimeMs = 0.0;
    bool infiniteTail = false;
    std::vector<ChannelPair> channelPairs;     // supported main formats
    std::vector<ChannelPair> auxChannelPairs;  // supported side-chain formats
};

// Identity codes and bundle ids for the various plug-in APIs.
struct ApiIdentity {
    uint32_t vendorCode = 0;
    uint32_t pluginCode = 0;
    std::string aaxManufacturerId;
    std::string aaxBundleId;
    uint32_t aaxCategory = 8192;
    uint32_t aaxPluginId = 0;
    std::string vst3ClassIdText;
    bool sampleAccurateAutomation = false;
    uint32_t automationGranularity = 1;
    std::string vst3BundleId;
    std::string auBundleId;
    std::string auBundleName;
};

// The host-independent base of the kernel: descriptor, parameter registry,
// processing driver, parameter ticks and sync, presets and channel pairs.
// A concrete effect fills the descriptor and registry in its constructor and
// overrides the virtual operations.
class PluginBase {
public:
    static constexpr uint32_t kMaxFrameChannels = 128;

    PluginBase();
    virtual ~PluginBase();
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    // --- overridden by the effect ----------------------------------------
    virtual bool renderFrame(AudioFrameInfo& frame) = 0;
    virtual bool applyParameterValue(uint32_t controlId, double actual,
                                     ParameterUpdateFlags& flags) = 0;
    virtual bool applyParameterNormalized(uint32_t controlId, double normalized,
                                          ParameterUpdateFlags& flags) = 0;
    virtual bool onParameterApplied(uint32_t controlId, double actual,
                                    ParameterUpdateFlags& flags) = 0;
    virtual bool beginBuffer(AudioBlockInfo& block) = 0;
    virtual bool endBuffer(AudioBlockInfo& block) = 0;
    // Re-tunes every parameter's smoother for the request's sample rate.
    virtual bool resetProcessing(ResetRequest& request);
    // Keeps a copy of the context.
    virtual bool initializeContext(InitContext& context);
    // The processing driver: frames or sub-blocks.
    virtual bool renderBuffer(AudioBlockInfo& block);
    virtual bool prepareSubBlock(IMidiEventQueue* midiSource);
    virtual bool renderSubBlock(SubBlockInfo& subBlock);
    virtual bool onGuiParameterChanged(int32_t controlId, double actual);
    virtual bool handleGuiMessage(GuiMessage& message);
    virtual bool handleMidiEvent(const MidiEventRecord& event);
    virtual bool reservedHook();
    // The shell's bypass kept the effect out of the signal path: what it held
    // from before is stale. Called on the audio thread before the next block.
    virtual void resumeAfterBypass();

    // --- registry ----------------------------------------------------------
    // Takes ownership; returns the parameter's registry index.
    uint32_t addParameter(PluginParameter* parameter, double sampleRate);
    void finalizeParameters();
    PluginParameter* findParameter(uint32_t controlId) const;

    // Values from outside (shell, editor, presets): sanitized to the range
    // (NaN gives the default) and stored; the effect's variable follows at
    // the next sync.
    void setParameterValue(uint32_t controlId, double actual);
    // Maps through the taper (or linearly) and stores; returns the stored
    // actual value, 0 for an unknown id.
    double setParameterNormalized(uint32_t controlId, double normalized, bool applyTaper = true);
    void setParameterAuxAttribute(uint32_t controlId, const AuxAttribute& attribute);

    // Current values; 0 for an unknown id.
    double getParameterValue(uint32_t controlId) const;
    float getParameterValueFloat(uint32_t controlId) const;
    int32_t getParameterValueInt(uint32_t controlId) const;
    uint32_t getParameterValueUint(uint32_t controlId) const;

    // One tick of sample-accurate updates and smoothing; true when some
    // parameter changed. Nearly free when both lists are empty.
    bool tickParameters() {
        if (parameterTicksIdle())
            return false;
        return tickParameterLists();
    }
    // Copies every parameter value into its bound variable and tells the
    // effect; when no value was stored since the last copy there is nothing
    // to copy, and the answer is true at once. All values are read first and used only when no set of values
    // (beginParameterSet) was being stored meanwhile; otherwise nothing is
    // applied and the answer is false, so that the caller tries again at the
    // next block. Never waits.
    bool syncBoundVariables();

    // Values that belong together (a loaded state, a preset) are stored
    // between these two calls, from any thread: the sync takes them all or
    // none of them. Neither call waits.
    void beginParameterSet();
    void endParameterSet();
    // Stores every value of the preset at index as one set; false when there
    // is no such preset. Allocates nothing.
    bool loadPreset(uint32_t index);
    bool readOutputParameters();

    const std::vector<PluginParameter*>& allParameterList() const { return allParameters; }
    const std::vector<PluginParameter*>& sampleAccurateParameterList() const {
        return sampleAccurateParameters;
    }
    const std::vector<PluginParameter*>& smoothingParameterList() const {
        return smoothingParameters;
    }
    const std::vector<PluginParameter*>& meterParameterList() const { return meterParameters; }
    uint32_t parameterCount() const { return static_cast<uint32_t>(registry.size()); }

    // --- presets -----------------------------------------------------------
    uint32_t addPreset(PresetInfo* preset);
    PresetInfo* presetAt(uint32_t index) const;
    std::string presetNameAt(uint32_t index) const;
    uint32_t presetCount() const { return static_cast<uint32_t>(presets.size()); }
    bool initPresetParameters(std::vector<PresetValue>& list) const;
    static bool setPresetParameter(std::vector<PresetValue>& list, uint32_t controlId, double value);

    // Copies of every parameter in registry order, owned by the caller.
    std::vector<std::unique_ptr<PluginParameter>> copyParameters(bool disableSmoothing) const;

    // --- channel formats ---------------------------------------------------
    void addChannelPair(const ChannelPair& pair);
    void addAuxChannelPair(const ChannelPair& pair);
    bool supportsInputFormat(ChannelFormat format) const;
    bool supportsOutputFormat(ChannelFormat format) const;
    static uint32_t channelCountOf(ChannelFormat format) { return ::channelCountOf(format); }

    // --- host connector ----------------------------------------------------
    void setHostConnector(IPluginHostConnector* connector) { hostConnector = connector; }

    // Frames per sub-block in sub-block mode (at least 1).
    uint32_t getSubBlockSize() const { return subBlockSize; }
    void setSubBlockSize(uint32_t frames) { subBlockSize = frames > 0 ? frames : 1; }
    const std::vector<MidiEventRecord>& subBlockMidiEventList() const { return subBlockMidiEvents; }

    double getSampleRate() const { return sampleRate; }
    uint32_t getSampleSizeValue() const { return sampleSizeValue; }
    const InitContext& getInitContext() const { return initContext; }
    const std::string& getPluginFolderPath() const { return pluginFolderPath; }

    PluginDescription description;
    ApiIdentity apiIdentity;
    // Owning, in registration order; read by the shell for export and state.
    std::vector<PluginParameter*> registry;
    IPluginHostConnector* hostConnector = nullptr;

protected:
    bool tickParameterLists();

    double sampleRate = 44100.0;
    uint32_t sampleSizeValue = 16;
    InitContext initContext;
    std::string pluginFolderPath;  // copy of the context's path, which is valid only during the call
    float inputFrame[kMaxFrameChannels] = {};
    float outputFrame[kMaxFrameChannels] = {};
    float auxInputFrame[kMaxFrameChannels] = {};
    float auxOutputFrame[kMaxFrameChannels] = {};
    SubBlockInfo subBlockInfo;
    uint32_t subBlockSize = 64;
    std::vector<MidiEventRecord> subBlockMidiEvents;

    std::map<uint32_t, PluginParameter*> parameterMap;
    std::vector<PluginParameter*> allParameters;
    std::vector<PluginParameter*> sampleAccurateParameters;
    std::vector<PluginParameter*> smoothingParameters;
    std::vector<PluginParameter*> meterParameters;
    std::vector<PresetInfo*> presets;
    // The sync's copy of the values, sized with the registry.
    std::vector<float> syncedValues;
    // Writers of a parameter set at work, and how many sets were finished.
    std::atomic<uint32_t> parameterSetWriters{0};
    std::atomic<uint32_t> parameterSetsStored{0};
    // Counts every value stored into a registered parameter, from any
    // thread; the sync copies only when it moved since the last copy. It
    // starts one ahead, so that the first sync always copies.
    std::atomic<uint32_t> parameterChanges{1};
    uint32_t changesAtLastSync = 0;
    // Whether the derived lists have entries; spares the per-frame tick a
    // walk over empty lists.
    bool hasSampleAccurateParameters = false;
    bool hasSmoothingParameters = false;

    // The driver's opening: clears the frame arrays and takes the host's
    // sample-accurate automation flag.
    void prepareBuffer(AudioBlockInfo& block);
    // The frame-mode driver; frameStep(AudioFrameInfo&) renders one frame.
    // An effect can hand in its own step so that it is inlined.
    template <typename FrameStep>
    void renderFramesWith(FrameStep&& frameStep, AudioBlockInfo& block);
    void renderSubBlocks(AudioBlockInfo& block);

    // Channels that can really be read or written: the leading ones with a
    // buffer, at most the frame arrays' width.
    template <typename Channel>
    static uint32_t usableChannels(Channel* const* channels, uint32_t count) {
        if (!channels)
            return 0;
        const uint32_t limit = count < kMaxFrameChannels ? count : kMaxFrameChannels;
        uint32_t usable = 0;
        while (usable < limit && channels[usable])
            ++usable;
        return usable;
    }
    // True when a tick can change nothing: no smoothing, and no
    // sample-accurate queues in use.
    bool parameterTicksIdle() const {
        return !hasSmoothingParameters &&
               !(hasSampleAccurateParameters && apiIdentity.sampleAccurateAutomation);
    }
};

// Stores a parameter set for as long as it lives (beginParameterSet and
// endParameterSet), whichever way the scope is left.
class ParameterSetWrite {
public:
    explicit ParameterSetWrite(PluginBase& writtenKernel) : kernel(writtenKernel) {
        kernel.beginParameterSet();
    }
    ~ParameterSetWrite() { kernel.endParameterSet(); }
    ParameterSetWrite(const ParameterSetWrite&) = delete;
    ParameterSetWrite& operator=(const ParameterSetWrite&) = delete;

private:
    PluginBase& kernel;
};

template <typename FrameStep>
void PluginBase::renderFramesWith(FrameStep&& frameStep, AudioBlockInfo& block) {
    const double frameDuration = 1.0 / sampleRate;
    AudioFrameInfo frame;
    frame.inputFrame = inputFrame;
    frame.outputFrame = outputFrame;
    frame.auxInputFrame = auxInputFrame;
    frame.auxOutputFrame = auxOutputFrame;
    frame.inputCount = block.inputCount;
    frame.outputCount = block.outputCount;
    frame.auxInputCount = block.auxInputCount;
    frame.auxOutputCount = block.auxOutputCount;
    frame.mainPair = block.mainPair;
    frame.auxPair = block.auxPair;
    frame.hostTime = block.hostTime;
    frame.midiSource = block.midiSource;

    beginBuffer(block);

    // Everything the frame loop needs, read once.
    const float* const* const inputs = block.inputs;
    float* const* const outputs = block.outputs;
    const float* const* const auxInputs = block.auxInputs;
    float* const* const auxOutputs = block.auxOutputs;
    const uint32_t inputCount = usableChannels(inputs, block.inputCount);
    const uint32_t outputCount = usableChannels(outputs, block.outputCount);
    const uint32_t auxInputCount = usableChannels(auxInputs, block.auxInputCount);
    const uint32_t auxOutputCount = usableChannels(auxOutputs, block.auxOutputCount);
    const uint32_t frameCount = block.frameCount;
    // Without host time the advance lands in a scratch record.
    HostTimeInfo scratchTime;
    HostTimeInfo* const time = block.hostTime ? block.hostTime : &scratchTime;

    if (inputCount == 2 && outputCount == 2 && auxInputCount == 0 && auxOutputCount == 0) {
        // The usual stereo case, without per-channel loops.
        const float* const inLeft = inputs[0];
        const float* const inRight = inputs[1];
        float* const outLeft = outputs[0];
        float* const outRight = outputs[1];
        for (uint32_t i = 0; i < frameCount; ++i) {
            inputFrame[0] = inLeft[i];
            inputFrame[1] = inRight[i];
            frame.currentFrame = i;
            frameStep(frame);
            outLeft[i] = outputFrame[0];
            outRight[i] = outputFrame[1];
            time->frameIndex += 1;
            time->timeSeconds += frameDuration;
        }
    } else {
        for (uint32_t i = 0; i < frameCount; ++i) {
            for (uint32_t c = 0; c < inputCount; ++c)
                inputFrame[c] = inputs[c][i];
            for (uint32_t c = 0; c < auxInputCount; ++c)
                auxInputFrame[c] = auxInputs[c][i];
            frame.currentFrame = i;
            frameStep(frame);
            for (uint32_t c = 0; c < outputCount; ++c)
                outputs[c][i] = outputFrame[c];
            for (uint32_t c = 0; c < auxOutputCount; ++c)
                auxOutputs[c][i] = auxOutputFrame[c];
            time->frameIndex += 1;
            time->timeSeconds += frameDuration;
        }
    }

    endBuffer(block);
}

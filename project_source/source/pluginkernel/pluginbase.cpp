// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/pluginbase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PluginBase::PluginBase() = default;

// The object owns every preset and parameter handed to addPreset and addParameter, and deletes
// each here.
PluginBase::~PluginBase() {
    for (PresetInfo* preset : presets)
        delete preset;
    for (PluginParameter* parameter : registry)
        delete parameter;
}

// Each registered parameter's smoother is retuned to the new sample rate; always reports success.
bool PluginBase::resetProcessing(ResetRequest& request) {
    for (PluginParameter* parameter : registry)
        parameter->retuneSmoother(request.sampleRate);
    return true;
}

bool PluginBase::initializeContext(InitContext& context) {
    // A null path is kept as an empty string.
    pluginFolderPath = context.pluginFolderPath ? context.pluginFolderPath : "";
    // The caller's text is valid only during this call: keep our own copy.
    initContext.pluginFolderPath = pluginFolderPath.c_str();
    return true;
}

// Default hooks: each accepts and does nothing.
bool PluginBase::prepareSubBlock(IMidiEventQueue*) { return true; }
bool PluginBase::renderSubBlock(SubBlockInfo&) { return true; }
bool PluginBase::onGuiParameterChanged(int32_t, double) { return true; }
bool PluginBase::handleGuiMessage(GuiMessage&) { return true; }
bool PluginBase::handleMidiEvent(const MidiEventRecord&) { return true; }
bool PluginBase::reservedHook() { return true; }
void PluginBase::resumeAfterBypass() {}

// Frame mode hands renderFrame one frame at a time through renderFramesWith; otherwise the buffer
// is cut into sub-blocks. Always reports success.
bool PluginBase::renderBuffer(AudioBlockInfo& block) {
    prepareBuffer(block);
    if (description.frameMode)
        renderFramesWith([this](AudioFrameInfo& frame) { return renderFrame(frame); }, block);
    else
        renderSubBlocks(block);
    return true;
}

// The frame scratch buffers start each buffer cleared, and the host's sample-accurate flag is
// copied so tickParameterLists follows it for this buffer.
void PluginBase::prepareBuffer(AudioBlockInfo& block) {
    std::memset(inputFrame, 0, sizeof inputFrame);
    std::memset(outputFrame, 0, sizeof outputFrame);
    std::memset(auxInputFrame, 0, sizeof auxInputFrame);
    std::memset(auxOutputFrame, 0, sizeof auxOutputFrame);
    if (block.hostTime)
        apiIdentity.sampleAccurateAutomation = block.hostTime->sampleAccurateAutomation;
}

void PluginBase::renderSubBlocks(AudioBlockInfo& block) {
    beginBuffer(block);

    // A size of 0 counts as 1, so the division never divides by zero. With 1000 frames and size
    // 64: 15 full sub-blocks and a remainder of 40.
    const uint32_t size = subBlockSize > 0 ? subBlockSize : 1;
    const uint32_t fullBlocks = block.frameCount / size;
    const uint32_t remainder = block.frameCount % size;

    subBlockInfo.inputs = block.inputs;
    subBlockInfo.outputs = block.outputs;
    subBlockInfo.auxInputs = block.auxInputs;
    subBlockInfo.auxOutputs = block.auxOutputs;
    // A count is zeroed when its array is null, so renderSubBlock never sees a count without
    // channels.
    subBlockInfo.inputCount = block.inputs ? block.inputCount : 0;
    subBlockInfo.outputCount = block.outputs ? block.outputCount : 0;
    subBlockInfo.auxInputCount = block.auxInputs ? block.auxInputCount : 0;
    subBlockInfo.auxOutputCount = block.auxOutputs ? block.auxOutputCount : 0;
    // Without host time, subBlockInfo keeps the time values of the previous buffer.
    if (block.hostTime) {
        subBlockInfo.timeSeconds = block.hostTime->timeSeconds;
        subBlockInfo.tempoBpm = block.hostTime->tempoBpm;
        subBlockInfo.timeSignatureNumerator = block.hostTime->timeSignatureNumerator;
        subBlockInfo.timeSignatureDenominator = block.hostTime->timeSignatureDenominator;
    }

    for (uint32_t k = 0; k < fullBlocks; ++k) {
        subBlockInfo.subBlockIndex = k;
        subBlockInfo.startFrame = k * size;
        subBlockInfo.subBlockLength = size;
        // Each sub-block first gets the MIDI events for its span, then renders.
        prepareSubBlock(block.midiSource);
        renderSubBlock(subBlockInfo);
    }
    if (remainder > 0) {
        subBlockInfo.subBlockIndex = fullBlocks;
        // In the 1000-frame example: index 15, starting at 960, 40 frames long.
        subBlockInfo.startFrame = block.frameCount - remainder;
        subBlockInfo.subBlockLength = remainder;
        prepareSubBlock(block.midiSource);
        renderSubBlock(subBlockInfo);
    }

    endBuffer(block);
}

// A null parameter registers nothing but still returns size - 1, which wraps to 0xFFFFFFFF on an
// empty registry. Otherwise ownership is taken and the returned value is the new parameter's index
// in the registry.
uint32_t PluginBase::addParameter(PluginParameter* parameter, double rate) {
    if (!parameter)
        return static_cast<uint32_t>(registry.size()) - 1;
    // emplace does not replace an existing entry: with a duplicate control id, findParameter keeps
    // returning the first parameter.
    parameterMap.emplace(parameter->controlId, parameter);
    registry.push_back(parameter);
    // Wires the parameter to the shared counter that syncBoundVariables compares against
    // changesAtLastSync.
    parameter->setChangeCounter(&parameterChanges);
    parameter->initSmoother(rate);
    return static_cast<uint32_t>(registry.size()) - 1;
}

// Rebuilds the lists the processing paths walk; run it after the last addParameter, as parameters
// added later reach none of them.
void PluginBase::finalizeParameters() {
    allParameters.clear();
    sampleAccurateParameters.clear();
    smoothingParameters.clear();
    meterParameters.clear();
    for (PluginParameter* parameter : registry) {
        allParameters.push_back(parameter);
        // Only float and double parameters join the smoothing list, even when smoothing is enabled
        // on another kind.
        const bool continuous =
            parameter->kind == kFloatParameter || parameter->kind == kDoubleParameter;
        if (parameter->rampsSampleAccurately())
            sampleAccurateParameters.push_back(parameter);
        if (parameter->smoothingEnabled && continuous)
            smoothingParameters.push_back(parameter);
        if (parameter->kind == kMeterParameter)
            meterParameters.push_back(parameter);
    }
    // One slot per parameter, in allParameters order, for syncBoundVariables to copy into.
    syncedValues.assign(allParameters.size(), 0.0f);
    hasSampleAccurateParameters = !sampleAccurateParameters.empty();
    hasSmoothingParameters = !smoothingParameters.empty();
}

PluginParameter* PluginBase::findParameter(uint32_t controlId) const {
    const auto found = parameterMap.find(controlId);
    return found == parameterMap.end() ? nullptr : found->second;
}

void PluginBase::setParameterValue(uint32_t controlId, double actual) {
    if (PluginParameter* parameter = findParameter(controlId))
        parameter->storeActual(actual);
}

// An unknown control id stores nothing and returns 0.0.
double PluginBase::setParameterNormalized(uint32_t controlId, double normalized, bool applyTaper) {
    PluginParameter* parameter = findParameter(controlId);
    if (!parameter)
        return 0.0;
    return parameter->storeFromNormalized(normalized, applyTaper);
}

void PluginBase::setParameterAuxAttribute(uint32_t controlId, const AuxAttribute& attribute) {
    if (PluginParameter* parameter = findParameter(controlId))
        parameter->setAuxAttribute(attribute.key, attribute.value);
}

double PluginBase::getParameterValue(uint32_t controlId) const {
    const PluginParameter* parameter = findParameter(controlId);
    return parameter ? static_cast<double>(parameter->getValue()) : 0.0;
}

float PluginBase::getParameterValueFloat(uint32_t controlId) const {
    const PluginParameter* parameter = findParameter(controlId);
    return parameter ? parameter->getValue() : 0.0f;
}

int32_t PluginBase::getParameterValueInt(uint32_t controlId) const {
    const PluginParameter* parameter = findParameter(controlId);
    return parameter ? PluginParameter::toInt32(parameter->getValue()) : 0;
}

uint32_t PluginBase::getParameterValueUint(uint32_t controlId) const {
    const PluginParameter* parameter = findParameter(controlId);
    if (!parameter)
        return 0;
    const float v = parameter->getValue();
    // Negative values and NaN give 0, values at or past 2^32 give 0xFFFFFFFF, and the rest
    // truncate: 3.9 gives 3.
    if (!(v > 0.0f))  // negative or NaN
        return 0;
    if (v >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(v);
}

bool PluginBase::tickParameterLists() {
    bool changed = false;
    // The queues are read only when the host reports sample-accurate automation.
    if (!sampleAccurateParameters.empty() && apiIdentity.sampleAccurateAutomation) {
        for (PluginParameter* parameter : sampleAccurateParameters) {
            IParameterUpdateQueue* queue = parameter->updateQueue;
            double normalized = 0.0;
            if (!queue || !queue->nextValue(normalized))
                continue;
            const double actual = parameter->actualFromNormalized(normalized, false);
            // A host value outside [0, 1] or NaN must not leave the range.
            parameter->setValue(static_cast<float>(parameter->sanitizedActual(actual)));
            ParameterUpdateFlags flags;
            flags.fromSampleAccurateQueue = true;
            flags.boundVariableUpdated = parameter->writeBoundVariable();
            onParameterApplied(parameter->controlId, parameter->getValue(), flags);
            changed = true;
        }
        if (changed)
            return true;  // this tick belongs to the queues: no smoothing
    }

    for (PluginParameter* parameter : smoothingParameters) {
        // The list is fixed when finalizeParameters runs, so a parameter whose smoothing was
        // turned off since then is skipped here.
        if (!parameter->smoothingEnabled)
            continue;
        double smoothed = 0.0;
        // No step this tick for this parameter.
        if (!parameter->smoothStep(smoothed))
            continue;
        parameter->setValue(static_cast<float>(smoothed));
        ParameterUpdateFlags flags;
        flags.fromSmoothing = true;
        flags.boundVariableUpdated = parameter->writeBoundVariable();
        onParameterApplied(parameter->controlId, parameter->getValue(), flags);
        changed = true;
    }
    // True when any parameter took a new value this tick.
    return changed;
}

// False means a set of values was being stored or completed during the copy; nothing is written to
// the bound variables then and changesAtLastSync stays, so a later call copies again. True means
// the copy was consistent or nothing had changed.
bool PluginBase::syncBoundVariables() {
    // Read like a sequence lock: take every value, then check that no set
    // was stored while they were taken. The writers never wait either.
    if (parameterSetWriters.load(std::memory_order_acquire) != 0)
        return false;
    // Read before the values: a value stored after this load moves the
    // counter past it, so the next sync copies again.
    const uint32_t changes = parameterChanges.load(std::memory_order_acquire);
    // Nothing has changed since the last consistent copy.
    if (changes == changesAtLastSync)
        return true;
    const uint32_t setsBefore = parameterSetsStored.load(std::memory_order_acquire);
    // The smaller size guards against parameters added after finalizeParameters.
    const size_t count = std::min(allParameters.size(), syncedValues.size());
    for (size_t i = 0; i < count; ++i)
        syncedValues[i] = allParameters[i]->getValue();
    // Keeps the value loads above from moving past the two checks below.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (parameterSetWriters.load(std::memory_order_relaxed) != 0 ||
        parameterSetsStored.load(std::memory_order_relaxed) != setsBefore)
        return false;

    for (size_t i = 0; i < count; ++i) {
        PluginParameter* parameter = allParameters[i];
        // No notice for a parameter whose bound variable was not updated.
        if (!parameter->writeBoundVariable(syncedValues[i]))
            continue;
        ParameterUpdateFlags flags;
        flags.boundVariableUpdated = true;
        flags.fromBufferSync = true;
        onParameterApplied(parameter->controlId, syncedValues[i], flags);
    }
    // Advanced only after a consistent copy has been applied.
    changesAtLastSync = changes;
    return true;
}

// The writer count is raised before any value is stored; syncBoundVariables refuses to copy while
// it is not zero.
void PluginBase::beginParameterSet() {
    parameterSetWriters.fetch_add(1, std::memory_order_acq_rel);
    // The values stored after this must not be seen before the count.
    std::atomic_thread_fence(std::memory_order_release);
}

void PluginBase::endParameterSet() {
    // Counted as stored before the writer leaves, so a reader that copied meanwhile sees at least
    // one of the two counters change.
    parameterSetsStored.fetch_add(1, std::memory_order_release);
    parameterSetWriters.fetch_sub(1, std::memory_order_release);
}

bool PluginBase::loadPreset(uint32_t index) {
    const PresetInfo* preset = presetAt(index);
    if (!preset)
        return false;
    ParameterSetWrite write(*this);
    // Every value of the preset is stored while `write` lives; control ids the plug-in does not
    // know are skipped by setParameterValue.
    for (const PresetValue& entry : preset->presetParameters)
        setParameterValue(entry.controlId, entry.value);
    return true;
}

// Meter parameters take their values from their bound variables; true when there is at least one.
bool PluginBase::readOutputParameters() {
    for (PluginParameter* parameter : meterParameters)
        parameter->readBoundVariable();
    return !meterParameters.empty();
}

// Ownership is taken; a null preset is ignored. Returns the count afterwards, not an index: the
// first preset added gives 1.
uint32_t PluginBase::addPreset(PresetInfo* preset) {
    if (preset)
        presets.push_back(preset);
    return static_cast<uint32_t>(presets.size());
}

PresetInfo* PluginBase::presetAt(uint32_t index) const {
    // An index out of range gives null.
    return index < presets.size() ? presets[index] : nullptr;
}

std::string PluginBase::presetNameAt(uint32_t index) const {
    return index < presets.size() ? presets[index]->name : std::string();
}

// Appends one entry per parameter without clearing `list`; false when no parameters are
// registered.
bool PluginBase::initPresetParameters(std::vector<PresetValue>& list) const {
    for (const PluginParameter* parameter : registry)
        list.push_back(PresetValue{parameter->controlId, parameter->getValue()});
    return !registry.empty();
}

// Every entry with that control id is updated, not just the first; false when none matches.
bool PluginBase::setPresetParameter(std::vector<PresetValue>& list, uint32_t controlId,
                                    double value) {
    bool matched = false;
    for (PresetValue& entry : list) {
        if (entry.controlId == controlId) {
            entry.value = value;
            matched = true;
        }
    }
    return matched;
}

// Copies each parameter by value, in registry order; with disableSmoothing only the copies lose
// smoothing, the originals keep it.
std::vector<std::unique_ptr<PluginParameter>> PluginBase::copyParameters(
    bool disableSmoothing) const {
    std::vector<std::unique_ptr<PluginParameter>> copies;
    copies.reserve(registry.size());
    for (const PluginParameter* parameter : registry) {
        copies.push_back(std::make_unique<PluginParameter>(*parameter));
        if (disableSmoothing)
            copies.back()->smoothingEnabled = false;
    }
    return copies;
}

void PluginBase::addChannelPair(const ChannelPair& pair) { description.channelPairs.push_back(pair); }

void PluginBase::addAuxChannelPair(const ChannelPair& pair) {
    description.auxChannelPairs.push_back(pair);
}

// True when any channel pair has this input format.
bool PluginBase::supportsInputFormat(ChannelFormat format) const {
    return std::any_of(description.channelPairs.begin(), description.channelPairs.end(),
                       [format](const ChannelPair& pair) { return pair.inputFormat == format; });
}

bool PluginBase::supportsOutputFormat(ChannelFormat format) const {
    return std::any_of(description.channelPairs.begin(), description.channelPairs.end(),
                       [format](const ChannelPair& pair) { return pair.outputFormat == format; });
}

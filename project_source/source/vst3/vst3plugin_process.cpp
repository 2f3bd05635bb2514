// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "channelformats.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "pluginkernel/bypassedblock.h"
#include "pluginkernel/denormalguard.h"
#include "pluginkernel/listindex.h"
#include "pluginkernel/pluginbase.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

ResetRequest resetRequestFrom(const ProcessSetup& setup)
{
    ResetRequest request;
    request.sampleRate = setup.sampleRate;
    request.sampleSizeValue = static_cast<uint32_t>(setup.symbolicSampleSize);
    return request;
}

// Channels of a host bus that can really be used: at most `wanted`, and
// only as many leading channel pointers as are present.
uint32 usableChannels(const AudioBusBuffers& bus, int32 wanted)
{
    if (!bus.channelBuffers32 || wanted <= 0)
        return 0;
    int32 count = bus.numChannels < wanted ? bus.numChannels : wanted;
    if (count > static_cast<int32>(PluginBase::kMaxFrameChannels))
        count = static_cast<int32>(PluginBase::kMaxFrameChannels);
    int32 usable = 0;
    while (usable < count && bus.channelBuffers32[usable])
        ++usable;
    return static_cast<uint32>(usable);
}

} // namespace

void VST3Plugin::busesChanged()
{
    AudioBus* input = getAudioInput(0);
    AudioBus* output = getAudioOutput(0);
    AudioBus* sidechain = getAudioInput(1);
    const SpeakerArrangement mainInput = input ? input->getArrangement() : 0;
    const SpeakerArrangement mainOutput = output ? output->getArrangement() : 0;
    busLayout.mainInputChannels = SpeakerArr::getChannelCount(mainInput);
    busLayout.mainOutputChannels = SpeakerArr::getChannelCount(mainOutput);
    busLayout.mainPair = ChannelPair{channelFormatOf(mainInput), channelFormatOf(mainOutput)};
    busLayout.sidechainActive = sidechain && sidechain->isActive();
}

tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup)
{
    // The reset uses the setup held before this call; the new rate reaches
    // the kernel at the next setActive(true). While active the audio thread
    // owns the kernel, so there is no reset then.
    if (kernel && !active)
    {
        ResetRequest request = resetRequestFrom(processSetup);
        kernel->resetProcessing(request);
    }
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API VST3Plugin::setActive(TBool state)
{
    if (state && kernel && !active)
    {
        ResetRequest request = resetRequestFrom(processSetup);
        kernel->resetProcessing(request);
        // The reset started the effect afresh.
        bypassedLastBlock = false;
    }
    active = state != 0;
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setProcessing(TBool)
{
    return kNotImplemented;
}

tresult PLUGIN_API VST3Plugin::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API VST3Plugin::getLatencySamples()
{
    return latencySamples;
}

uint32 PLUGIN_API VST3Plugin::getTailSamples()
{
    if (!kernel)
        return 0;
    if (kernel->description.infiniteTail)
        return kInfiniteTail;
    const double samples =
        kernel->description.tailTimeMs * 0.001 * processSetup.sampleRate;
    // A nonsensical rate or tail time must not make the conversion undefined.
    if (!(samples > 0.0))
        return 0;
    if (samples >= static_cast<double>(kInfiniteTail))
        return kInfiniteTail - 1;
    return static_cast<uint32>(samples);
}

uint32 PLUGIN_API VST3Plugin::getProcessContextRequirements()
{
    return processContextRequirements;
}

int32 VST3Plugin::registryIndexOf(uint32 controlId) const
{
    if (!kernel)
        return -1;
    const auto& registry = kernel->registry;
    for (size_t i = 0; i < registry.size(); ++i)
        if (registry[i] && registry[i]->controlId == controlId)
            return static_cast<int32>(i);
    return -1;
}

void VST3Plugin::releaseUpdateQueues()
{
    if (!updateQueues || !kernel)
        return;
    for (uint32 i = 0; i < updateQueueCount && i < kernel->registry.size(); ++i)
    {
        if (!updateQueues[i])
            continue;
        PluginParameter* parameter = kernel->registry[i];
        if (parameter && parameter->updateQueue == updateQueues[i])
            parameter->updateQueue = nullptr;
        updateQueues[i]->releaseBlock();
    }
}

void VST3Plugin::applyUnrenderedUpdateQueues()
{
    if (!updateQueues || !kernel)
        return;
    for (uint32 i = 0; i < updateQueueCount && i < kernel->registry.size(); ++i)
    {
        PluginParameter* parameter = kernel->registry[i];
        if (!updateQueues[i] || !parameter || parameter->updateQueue != updateQueues[i])
            continue;
        double value = 0.0;
        if (updateQueues[i]->lastPointValue(value))
            parameter->storeFromNormalized(value, true);
    }
    releaseUpdateQueues();
}

bool VST3Plugin::applyParameterChanges(ProcessData& data)
{
    if (midiQueue)
        midiQueue->clearControllerEvents();
    IParameterChanges* changes = data.inputParameterChanges;
    if (!changes || !kernel)
        return false;
    const int32 queueCount = changes->getParameterCount();
    if (queueCount <= 0)
        return false;
    return applyParameterQueues(*changes, queueCount, data.numSamples);
}

bool VST3Plugin::applyParameterQueues(IParameterChanges& changes, int32 queueCount, int32 numSamples)
{
    bool changed = false;
    // Every queue is looked at: an empty queue, a bypass change or a
    // MIDI-controller change does not end the loop.
    for (int32 i = 0; i < queueCount; ++i)
    {
        IParamValueQueue* queue = changes.getParameterData(i);
        if (!queue)
            continue;
        const ParamID id = queue->getParameterId();
        const int32 pointCount = queue->getPointCount();
        if (pointCount <= 0)
            continue;
        int32 offset = 0;
        ParamValue value = 0.0;
        if (queue->getPoint(pointCount - 1, offset, value) != kResultTrue)
            continue;
        // Host values are normalized: anything outside [0, 1] is limited
        // before conversion, and a value that is not a number is ignored.
        if (std::isnan(value))
            continue;
        value = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
        changed = true;

        if (id == kBypassId)
        {
            bypassed = value > 0.5;
            continue;
        }
        if (id == kProgramChangeId)
        {
            // The preset's values are stored as one set before the block.
            kernel->loadPreset(listIndexFromNormalized(value, kernel->presetCount()));
            continue;
        }
        if (id >= kMidiControllerFirstId && id <= kMidiControllerLastId)
        {
            const uint32 controller = id - kMidiControllerFirstId;
            const float v = static_cast<float>(value);
            MidiEventRecord event;
            if (controller < 128)
            {
                event.status = 0xB0;
                event.data1 = controller;
                event.data2 = static_cast<uint32_t>(v * 127.0f);
            }
            else if (controller == 128)
            {
                event.status = 0xD0;
                event.data1 = 128;
                event.data2 = static_cast<uint32_t>(v * 127.0f);
            }
            else
            {
                uint32_t bend = static_cast<uint32_t>(v * 16384.0f);
                if (bend > 16383)
                    bend = 16383;
                event.status = 0xE0;
                event.data1 = bend & 0x7F;
                event.data2 = (bend >> 7) & 0x7F;
            }
            if (midiQueue)
                midiQueue->addControllerEvent(event);
            continue;
        }

        PluginParameter* parameter = kernel->findParameter(id);
        if (!parameter)
            continue;
        // Without sample-accurate automation, and for parameters that take
        // one value per block anyway (lists), the last point is stored
        // before the block.
        if (!sampleAccurateAutomation || !parameter->rampsSampleAccurately())
        {
            parameter->storeFromNormalized(value, true);
            continue;
        }
        const int32 index = registryIndexOf(id);
        if (index < 0 || static_cast<uint32>(index) >= updateQueueCount || !updateQueues[index])
            continue;
        updateQueues[index]->prepareBlock(queue, numSamples);
        parameter->updateQueue = updateQueues[index];
    }
    return changed;
}

void VST3Plugin::writeMeterOutputs(ProcessData& data, bool forceOff)
{
    // Most kernels have no meters; the loop stays out of the way then.
    if (kernel && data.outputParameterChanges && !kernel->meterParameterList().empty())
        writeMeters(*data.outputParameterChanges, forceOff);
}

void VST3Plugin::writeMeters(IParameterChanges& outputs, bool forceOff)
{
    int32 pointOffset = 0;
    for (PluginParameter* meter : kernel->meterParameterList())
    {
        if (!meter)
            continue;
        int32 queueIndex = 0;
        IParamValueQueue* queue = outputs.addParameterData(meter->controlId, queueIndex);
        if (!queue)
            continue;
        const ParamValue value = forceOff ? 0.0 : static_cast<double>(meter->getValue());
        int32 pointIndex = 0;
        queue->addPoint(pointOffset, value, pointIndex);
        ++pointOffset;
    }
}

void VST3Plugin::fillSidechain(ProcessData& data, AudioBlockInfo& block)
{
    block.auxPair.inputFormat = 0;
    block.auxPair.outputFormat = 0;
    if (!hasSidechain || !busLayout.sidechainActive || data.numInputs <= 1)
        return;
    AudioBusBuffers& sidechain = data.inputs[1];
    const uint32 sidechainCount = usableChannels(sidechain, sidechain.numChannels);
    if (sidechainCount > 0)
    {
        block.auxInputs = sidechain.channelBuffers32;
        block.auxInputCount = sidechainCount;
    }
    block.auxPair.inputFormat = channelFormatOfCount(static_cast<int32>(block.auxInputCount));
}

void VST3Plugin::fillHostTime(ProcessData& data, HostTimeInfo& hostTime)
{
    if (data.processContext)
    {
        const ProcessContext& context = *data.processContext;
        hostTime.frameIndex = static_cast<uint32_t>(context.projectTimeSamples);
        hostTime.timeSeconds = static_cast<double>(hostTime.frameIndex) / kernel->getSampleRate();
        hostTime.tempoBpm = context.tempo;
        hostTime.timeSignatureNumerator = static_cast<float>(context.timeSigNumerator);
        hostTime.timeSignatureDenominator = static_cast<uint32_t>(context.timeSigDenominator);
    }
    hostTime.sampleAccurateAutomation = kernel->apiIdentity.sampleAccurateAutomation;
}

tresult PLUGIN_API VST3Plugin::process(ProcessData& data)
{
    if (!kernel)
        return kResultFalse;
    // 64-bit buffers were refused in setupProcessing; reading them as 32-bit
    // ones would be garbage.
    if (data.symbolicSampleSize != kSample32)
        return kResultFalse;

    // 1. Parameter changes, before anything else.
    applyParameterChanges(data);

    // 2. Nowhere to write (or no frames): a parameter flush.
    if (data.numOutputs <= 0 || !data.outputs || !data.outputs[0].channelBuffers32 ||
        data.numSamples <= 0)
    {
        applyUnrenderedUpdateQueues();
        return kResultOk;
    }

    // 3. The block. A host that passes no input (no bus, no buffers or null
    //    channels) has the effect run on silence: its outputs are written
    //    either way.
    AudioBusBuffers& outputBus = data.outputs[0];
    const AudioBusBuffers* inputBus = data.numInputs > 0 && data.inputs ? &data.inputs[0] : nullptr;
    const uint32 inputCount = inputBus ? usableChannels(*inputBus, busLayout.mainInputChannels) : 0;
    const uint32 outputCount = usableChannels(outputBus, busLayout.mainOutputChannels);

    AudioBlockInfo block;
    block.inputs = inputCount > 0 ? inputBus->channelBuffers32 : nullptr;
    block.outputs = outputBus.channelBuffers32;
    block.inputCount = inputCount;
    block.outputCount = outputCount;
    block.frameCount = static_cast<uint32>(data.numSamples);
    block.mainPair = busLayout.mainPair;
    block.auxInputs = nullptr;
    block.auxOutputs = nullptr;
    block.auxInputCount = 0;
    block.auxOutputCount = 0;

    // The output is never known to be silent.
    outputBus.silenceFlags = 0;

    // 4. Bypass: the input passes, the effect is not called.
    if (bypassed)
    {
        writeBypassedBlock(block);
        bypassedLastBlock = true;
        writeMeterOutputs(data, true);
        applyUnrenderedUpdateQueues();
        return kResultOk;
    }
    if (bypassedLastBlock)
    {
        kernel->resumeAfterBypass();
        bypassedLastBlock = false;
    }

    // 5. The effect renders the block.
    fillSidechain(data, block);
    midiQueue->beginBlock(data.inputEvents);
    // Most blocks bring no MIDI: then the kernel is spared asking the queue
    // at every frame.
    block.midiSource = midiQueue->holdsEvents() ? midiQueue : nullptr;
    HostTimeInfo hostTime;
    fillHostTime(data, hostTime);
    block.hostTime = &hostTime;
    {
        DenormalGuard flushDenormals;
        kernel->renderBuffer(block);
    }
    midiQueue->endBlock();
    releaseUpdateQueues();

    // 6. Outputs to the host.
    writeMeterOutputs(data, false);
    return kResultOk;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lv2instance.h"

#include <cstring>

#include "pluginkernel/bypassedblock.h"
#include "pluginkernel/denormalguard.h"
#include "pluginkernel/plugincore.h"

#include "lv2/log/logger.h"

namespace BrisvanLv2 {

namespace {

// A control port's value. The host may write it from another thread (its
// UI's) while run() reads it: one relaxed atomic load, a plain load on every
// platform we build for.
float readControl(const float* port) {
    float value;
    __atomic_load(port, &value, __ATOMIC_RELAXED);
    return value;
}

template <class Feature>
Feature* findFeature(const LV2_Feature* const* features, const char* uri) {
    if (!features)
        return nullptr;
    for (const LV2_Feature* const* f = features; *f; ++f) {
        if ((*f)->URI && std::string((*f)->URI) == uri)
            return static_cast<Feature*>((*f)->data);
    }
    return nullptr;
}

ResetRequest resetRequestAt(double sampleRate) {
    ResetRequest request;
    request.sampleRate = sampleRate;
    request.sampleSizeValue = 32;
    return request;
}

} // namespace

Lv2Instance* Lv2Instance::create(const AudioLayout& layout, double sampleRate, const char* bundlePath,
                                 const LV2_Feature* const* features) {
    LV2_URID_Map* map = findFeature<LV2_URID_Map>(features, LV2_URID__map);
    LV2_Log_Log* log = findFeature<LV2_Log_Log>(features, LV2_LOG__log);
    LV2_Log_Logger logger{};
    lv2_log_logger_init(&logger, map, log);
    try {
        std::unique_ptr<PluginBase> kernel(new PluginCore());
        // The kernel copies the folder if it keeps it.
        InitContext context;
        context.pluginFolderPath = bundlePath;
        kernel->initializeContext(context);
        // The kernel checks the rate as it does for the VST3 module, and
        // keeps its set-up when it refuses.
        ResetRequest request = resetRequestAt(sampleRate);
        if (!kernel->resetProcessing(request)) {
            if (log && map)
                lv2_log_error(&logger, "Brisvan: sample rate %g Hz refused (%g to %g Hz work)\n",
                              sampleRate, PluginCore::kMinSampleRate, PluginCore::kMaxSampleRate);
            return nullptr;
        }
        std::unique_ptr<Lv2Instance> instance(new Lv2Instance(layout, std::move(kernel), sampleRate));
        instance->mapStateKeys(map);
        return instance.release();
    } catch (...) {
        if (log && map)
            lv2_log_error(&logger, "Brisvan: out of memory\n");
        return nullptr;
    }
}

Lv2Instance::Lv2Instance(const AudioLayout& audioLayout, std::unique_ptr<PluginBase> madeKernel,
                         double rate)
    : layout(audioLayout), kernel(std::move(madeKernel)), sampleRate(rate) {}

Lv2Instance::~Lv2Instance() = default;

void Lv2Instance::connectPort(uint32_t port, void* data) {
    if (port < kParameterPortCount) {
        parameterPorts[port] = static_cast<const float*>(data);
        portsSettled = false;
        return;
    }
    if (port == kEnabledPort) {
        enabledPort = static_cast<const float*>(data);
        return;
    }
    if (port < kFirstAudioPort)
        return;
    const uint32_t audio = port - kFirstAudioPort;
    if (audio < layout.inputCount)
        inputs[audio] = static_cast<const float*>(data);
    else if (audio - layout.inputCount < layout.outputCount)
        outputs[audio - layout.inputCount] = static_cast<float*>(data);
}

void Lv2Instance::activate() {
    // The effect starts afresh, from the values stored so far; the first
    // block's port values are heard from its first frame.
    ResetRequest request = resetRequestAt(sampleRate);
    kernel->resetProcessing(request);
    bypassedLastBlock = false;
}

void Lv2Instance::applyPortValues() {
    // Most blocks move no control: one pass over the ports tells.
    float values[kParameterPortCount];
    bool moved = !portsSettled;
    for (uint32_t i = 0; i < kParameterPortCount; ++i) {
        values[i] = parameterPorts[i] ? readControl(parameterPorts[i]) : appliedPortValues[i];
        moved |= std::memcmp(&values[i], &appliedPortValues[i], sizeof values[i]) != 0;
    }
    if (!moved)
        return;

    const auto& registry = kernel->registry;
    const uint32_t count =
        registry.size() < kParameterPortCount ? static_cast<uint32_t>(registry.size()) : kParameterPortCount;
    for (uint32_t i = 0; i < count; ++i) {
        if (!parameterPorts[i] || !registry[i])
            continue;
        // Bit for bit, so that NaN (which the kernel takes as the default)
        // is handed on once, not at every block.
        if (portValuesApplied[i] && std::memcmp(&values[i], &appliedPortValues[i], sizeof values[i]) == 0)
            continue;
        appliedPortValues[i] = values[i];
        portValuesApplied[i] = true;
        registry[i]->storeActual(static_cast<double>(values[i]));
    }
    portsSettled = true;
}

void Lv2Instance::run(uint32_t frames) {
    applyPortValues();
    // No frames or nowhere to write: the values are taken, nothing else.
    if (frames == 0 || !outputs[0])
        return;

    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    // Only leading connected channels count; an input the host left
    // unconnected is silence.
    block.inputCount = inputs[0] ? (layout.inputCount > 1 && inputs[1] ? 2 : 1) : 0;
    block.outputCount = layout.outputCount > 1 && outputs[1] ? 2 : 1;
    block.frameCount = frames;
    // The kernel's layout codes are the channel counts: 1 mono, 2 stereo.
    block.mainPair.inputFormat = layout.inputCount;
    block.mainPair.outputFormat = layout.outputCount;

    // The host's bypass: 0 bypasses, anything else (NaN too) processes.
    const bool bypassed = enabledPort && readControl(enabledPort) == 0.0f;
    if (bypassed) {
        writeBypassedBlock(block);
        bypassedLastBlock = true;
        return;
    }
    if (bypassedLastBlock) {
        kernel->resumeAfterBypass();
        bypassedLastBlock = false;
    }

    HostTimeInfo hostTime;
    hostTime.sampleAccurateAutomation = kernel->apiIdentity.sampleAccurateAutomation;
    block.hostTime = &hostTime;
    DenormalGuard flushDenormals;
    kernel->renderBuffer(block);
}

} // namespace BrisvanLv2

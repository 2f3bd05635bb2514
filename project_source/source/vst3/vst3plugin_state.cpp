// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "componentstate.h"
#include "valuelimits.h"

#include "pluginkernel/pluginbase.h"
#include "pluginkernel/restoredvalue.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

std::size_t kernelParameterCount(const PluginBase& kernel)
{
    std::size_t count = 0;
    for (const PluginParameter* parameter : kernel.registry) {
        if (parameter)
            ++count;
    }
    return count;
}

} // namespace

// A stored state is read whole before anything is applied: a short or
// broken stream answers kResultFalse and leaves every setting as it was.
// Stored values are taken into each parameter's range (NaN becomes the
// default), so a corrupt or hand-made project cannot push the kernel
// outside what it can render.

tresult PLUGIN_API VST3Plugin::getState(IBStream* state)
{
    if (!kernel)
        return kResultFalse;
    try {
        ComponentState current;
        current.values.reserve(kernel->registry.size());
        for (const PluginParameter* parameter : kernel->registry) {
            if (parameter)
                current.values.push_back(static_cast<double>(parameter->getValue()));
        }
        current.bypassed = bypassed;
        return writeComponentState(state, current) ? kResultOk : kResultFalse;
    } catch (...) {
        return kResultFalse;
    }
}

tresult PLUGIN_API VST3Plugin::setState(IBStream* state)
{
    if (!kernel)
        return kResultFalse;
    try {
        ComponentState stored;
        if (!readComponentState(state, kernelParameterCount(*kernel), stored))
            return kResultFalse;
        {
            // One set: the audio thread takes all of these values or none.
            ParameterSetWrite write(*kernel);
            std::size_t next = 0;
            for (PluginParameter* parameter : kernel->registry) {
                if (!parameter)
                    continue;
                // Straight into the current value, past any smoothing target:
                // a restored project starts where it was saved.
                parameter->setValue(
                    static_cast<float>(restoredValue(*parameter, stored.values[next++])));
            }
        }
        bypassed = stored.bypassed;
        setParamNormalized(kBypassId, bypassed ? 1.0 : 0.0);
        return kResultOk;
    } catch (...) {
        return kResultFalse;
    }
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    if (!kernel)
        return kResultFalse;
    try {
        ComponentState stored;
        if (!readComponentState(state, kernelParameterCount(*kernel), stored))
            return kResultFalse;
        std::size_t next = 0;
        for (const PluginParameter* parameter : kernel->registry) {
            if (!parameter)
                continue;
            const double plain = restoredValue(*parameter, stored.values[next++]);
            if (Parameter* hostParameter = getParameterObject(parameter->controlId)) {
                EditControllerEx1::setParamNormalized(
                    parameter->controlId, clampNormalized(hostParameter->toNormalized(plain)));
            }
        }
        bypassed = stored.bypassed;
        // The host-side bypass follows too, so that host and plug-in agree
        // whichever of the two state calls a host makes.
        EditControllerEx1::setParamNormalized(kBypassId, bypassed ? 1.0 : 0.0);
        return kResultOk;
    } catch (...) {
        return kResultFalse;
    }
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

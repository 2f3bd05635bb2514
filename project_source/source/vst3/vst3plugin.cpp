// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "plugindescription.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

VST3Plugin::VST3Plugin()
{
    processContextRequirements = IProcessContextRequirements::kNeedTempo;
}

VST3Plugin::~VST3Plugin() = default;

FUnknown* VST3Plugin::createInstance(void*)
{
    return static_cast<IAudioProcessor*>(new VST3Plugin());
}

const FUID& VST3Plugin::classId()
{
    static const FUID id = [] {
        FUID parsed;
        parsed.fromRegistryString(pluginDescription().classIdText);
        return parsed;
    }();
    return id;
}

tresult VST3Plugin::receiveText(const char8*)
{
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context)
{
    return SingleComponentEffect::initialize(context);
}

tresult PLUGIN_API VST3Plugin::terminate()
{
    return SingleComponentEffect::terminate();
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup)
{
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API VST3Plugin::setActive(TBool)
{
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
    return 0;
}

uint32 PLUGIN_API VST3Plugin::getProcessContextRequirements()
{
    return IProcessContextRequirements::kNeedTempo;
}

tresult PLUGIN_API VST3Plugin::process(ProcessData&)
{
    return kResultFalse;
}

bool VST3Plugin::applyParameterChanges(ProcessData&)
{
    return false;
}

void VST3Plugin::writeMeterOutputs(ProcessData&, bool)
{
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

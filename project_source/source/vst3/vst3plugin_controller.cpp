// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

void PLUGIN_API VST3Plugin::update(FUnknown* changedUnknown, int32 message)
{
    EditControllerEx1::update(changedUnknown, message);
}

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID tag, ParamValue value)
{
    return EditControllerEx1::setParamNormalized(tag, value);
}

tresult PLUGIN_API VST3Plugin::setKnobMode(KnobMode)
{
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::openHelp(TBool)
{
    return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::openAboutBox(TBool)
{
    return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::getProgramName(ProgramListID listId, int32 programIndex,
                                              String128 name)
{
    return EditControllerEx1::getProgramName(listId, programIndex, name);
}

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&)
{
    return kResultFalse;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

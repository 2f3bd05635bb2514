// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "valuelimits.h"

#include "pluginkernel/pluginbase.h"

#include <atomic>
#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// Remembered for the host's sake only; nothing reads it.
std::atomic<int32> processKnobMode{kCircularMode};

constexpr int32 kMidiControllerCount = 130; // CC 0..127, aftertouch, pitch bend

} // namespace

void PLUGIN_API VST3Plugin::update(FUnknown* changedUnknown, int32 message)
{
    EditControllerEx1::update(changedUnknown, message);
}

// The SDK's list parameter indexes its strings with the converted value and
// throws on a stray index, and its text scanning throws on malformed UTF-16:
// every query clamps its value and no exception leaves these calls.

tresult PLUGIN_API VST3Plugin::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
        return kResultFalse;
    return EditControllerEx1::getParameterInfo(paramIndex, info);
}

tresult PLUGIN_API VST3Plugin::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                     String128 string)
{
    if (!string)
        return kInvalidArgument;
    try {
        return EditControllerEx1::getParamStringByValue(tag, clampNormalized(valueNormalized),
                                                        string);
    } catch (...) {
        string[0] = 0;
        return kResultFalse;
    }
}

tresult PLUGIN_API VST3Plugin::getParamValueByString(ParamID tag, TChar* string,
                                                     ParamValue& valueNormalized)
{
    if (!string)
        return kInvalidArgument;
    try {
        ParamValue scanned = valueNormalized;
        const tresult result = EditControllerEx1::getParamValueByString(tag, string, scanned);
        if (result == kResultTrue) {
            if (std::isnan(scanned))
                return kResultFalse;
            valueNormalized = clampNormalized(scanned);
        }
        return result;
    } catch (...) {
        return kResultFalse;
    }
}

ParamValue PLUGIN_API VST3Plugin::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
    return EditControllerEx1::normalizedParamToPlain(tag, clampNormalized(valueNormalized));
}

ParamValue PLUGIN_API VST3Plugin::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
    return clampNormalized(EditControllerEx1::plainParamToNormalized(tag, plainValue));
}

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID tag, ParamValue value)
{
    // NaN names no position; a host that sends it changes nothing.
    if (std::isnan(value))
        return kResultFalse;
    value = clampNormalized(value);

    if (tag == kProgramChangeId) {
        // A one-shot load of the chosen preset into kernel and host
        // parameters; the program parameter itself keeps its value.
        Parameter* programChange = getParameterObject(kProgramChangeId);
        if (!programChange || !kernel)
            return kResultFalse;
        const auto index = static_cast<uint32>(programChange->toPlain(value));
        const PresetInfo* preset = kernel->presetAt(index);
        if (!preset)
            return kResultFalse;
        // The kernel takes the preset as one set; the host parameters follow.
        kernel->loadPreset(index);
        tresult result = kResultFalse;
        for (const PresetValue& entry : preset->presetParameters) {
            result = EditControllerEx1::setParamNormalized(
                entry.controlId, plainParamToNormalized(entry.controlId, entry.value));
        }
        return result;
    }

    const tresult result = EditControllerEx1::setParamNormalized(tag, value);
    // Ids the kernel does not know (MIDI controllers, bypass) are ignored there.
    if (kernel)
        kernel->setParameterValue(tag, normalizedParamToPlain(tag, value));
    return result;
}

tresult PLUGIN_API VST3Plugin::setKnobMode(KnobMode mode)
{
    processKnobMode.store(mode);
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

tresult PLUGIN_API VST3Plugin::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    if (unitIndex < 0 || unitIndex >= getUnitCount())
        return kResultFalse;
    return EditControllerEx1::getUnitInfo(unitIndex, info);
}

tresult PLUGIN_API VST3Plugin::getProgramName(ProgramListID listId, int32 programIndex,
                                              String128 name)
{
    if (listId != kFactoryProgramListId || !name)
        return kResultFalse;
    Parameter* programChange = getParameterObject(kProgramChangeId);
    ProgramList* programList = getProgramList(kFactoryProgramListId);
    if (!programChange || !programList)
        return kResultFalse;
    // The list parameter would answer its nearest entry for any index; an
    // index that names no program is refused instead.
    if (programIndex < 0 || programIndex >= programList->getCount())
        return kResultFalse;
    try {
        programChange->toString(programChange->toNormalized(programIndex), name);
    } catch (...) {
        name[0] = 0;
        return kResultFalse;
    }
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16,
                                                           CtrlNumber midiControllerNumber,
                                                           ParamID& id)
{
    if (!kernel)
        return kResultFalse;
    id = kNoParamId;
    if (busIndex != 0)
        return kResultFalse;
    // Every channel maps onto the same parameters.
    if (midiControllerNumber >= 0 && midiControllerNumber < kMidiControllerCount) {
        id = kMidiControllerFirstId + static_cast<ParamID>(midiControllerNumber);
        return kResultOk;
    }
    id = 0;
    return kResultFalse;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

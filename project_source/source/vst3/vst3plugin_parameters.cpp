// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "hostparameterfactory.h"
#include "linearparameter.h"
#include "parametertext.h"

#include "pluginkernel/pluginbase.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// With kMidiControllerFirstId at 1000, n = 0..129 gives ids 1000..1129, matching
// kMidiControllerLastId.
constexpr int32 kMidiControllerParameterCount = 130; // CC 0..127, aftertouch, pitch bend
constexpr int32 kVolumeController = 7;               // starts at full, like a mixer fader

// For example, n = 7 gives "midiCC_7", 128 gives "midiAT" and 129 gives "midiPB".
std::string midiControllerTitle(int32 n)
{
    if (n == 128)
        return "midiAT";
    if (n == 129)
        return "midiPB";
    return "midiCC_" + std::to_string(n);
}

} // namespace

void VST3Plugin::exportParameters()
{
    if (!kernel)
        return;

    // Null registry slots are skipped, so the host's parameter indices need not equal registry
    // indices.
    for (PluginParameter* kernelParameter : kernel->registry) {
        if (kernelParameter)
            parameters.addParameter(makeHostParameter(*kernelParameter));
    }

    for (int32 n = 0; n < kMidiControllerParameterCount; ++n) {
        String128 title;
        widenToString128(midiControllerTitle(n).c_str(), title);
        // Each controller is a 0..1 linear parameter defaulting to 0, except CC 7, which defaults
        // to 1.
        parameters.addParameter(new LinearParameter(title, kMidiControllerFirstId + n, STR16(""),
                                                    0.0, 1.0, n == kVolumeController ? 1.0 : 0.0,
                                                    ParameterInfo::kCanAutomate, kRootUnitId));
    }

    parameters.addParameter(
        new LinearParameter(STR16("Bypass"), kBypassId, STR16(""), 0.0, 1.0, 0.0,
                            ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kRootUnitId));

    const uint32 presetCount = kernel->presetCount();
    // Without presets there is no program parameter, list or unit, so program changes and
    // getProgramName find nothing and refuse.
    if (presetCount == 0)
        return;

    auto* programChange = new StringListParameter(STR16("MyPresets"), kProgramChangeId, STR16(""),
                                                  ParameterInfo::kIsProgramChange, kRootUnitId);
    auto* programList =
        new ProgramList(STR16("Factory Presets"), kFactoryProgramListId, kRootUnitId);
    // Each name goes into both the string list and the program list, so index i names the same
    // preset in each.
    for (uint32 i = 0; i < presetCount; ++i) {
        String128 name;
        widenToString128(kernel->presetNameAt(i).c_str(), name);
        programChange->appendString(name);
        programList->addProgram(name);
    }
    parameters.addParameter(programChange);
    addProgramList(programList);
    // The root unit carries the factory program list, which ties the presets to the unit the host
    // sees.
    addUnit(new Unit(STR16("Root"), kRootUnitId, kNoParentUnitId, kFactoryProgramListId));
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

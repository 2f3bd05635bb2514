// SPDX-License-Identifier: GPL-3.0-or-later
#include "hostparameterfactory.h"

#include "antilogparameter.h"
#include "linearparameter.h"
#include "logparameter.h"
#include "parametertext.h"
#include "peakparameter.h"
#include "voltoctaveparameter.h"

#include "pluginkernel/pluginparameter.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// The list starts with no units and no entries; each appended string adds a step to the list.
Parameter* makeListParameter(const PluginParameter& source, const TChar* title)
{
    auto* list = new StringListParameter(title, source.controlId, nullptr,
                                         ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                                         kRootUnitId, nullptr);
    // Entries keep the kernel's order, so entry i stands for value i.
    for (const std::string& entry : source.stringList) {
        String128 text;
        widenToString128(entry.c_str(), text);
        list->appendString(text);
    }
    // The host starts at, and resets to, the entry the kernel starts at.
    const ParamValue defaultNormalized = list->toNormalized(source.defaultValue);
    list->getInfo().defaultNormalizedValue = defaultNormalized;
    list->setNormalized(defaultNormalized);
    return list;
}

Parameter* makeContinuousParameter(const PluginParameter& source, const TChar* title)
{
    String128 units;
    widenToString128(source.units.c_str(), units);
    const ParamID id = source.controlId;
    const int32 flags = ParameterInfo::kCanAutomate;
    // Integer parameters are continuous to the host too (no step count);
    // only their text drops the decimals.
    Parameter* parameter = nullptr;
    // Only the three named tapers get a curved class; any other taper falls to the straight line.
    switch (source.taper) {
    case kLogTaper:
        parameter = new LogParameter(title, id, units, source.minValue, source.maxValue,
                                     source.defaultValue, 0, flags, kRootUnitId);
        break;
    case kAntiLogTaper:
        parameter = new AntiLogParameter(title, id, units, source.minValue, source.maxValue,
                                         source.defaultValue, 0, flags, kRootUnitId);
        break;
    case kVoltOctaveTaper:
        parameter = new VoltOctaveParameter(title, id, units, source.minValue, source.maxValue,
                                            source.defaultValue, 0, flags, kRootUnitId);
        break;
    default:
        parameter = new LinearParameter(title, id, units, source.minValue, source.maxValue,
                                        source.defaultValue, flags, kRootUnitId);
        break;
    }
    // Integers print with no decimals; the rest use the kernel's display precision.
    parameter->setPrecision(source.kind == kIntParameter ? 0 : source.displayPrecision);
    return parameter;
}

} // namespace

// The title is widened and cut to 127 units; meter and non-void output kinds become read-only peak
// parameters, lists string lists, everything else a continuous parameter.
Parameter* makeHostParameter(const PluginParameter& source)
{
    String128 title;
    widenToString128(source.controlName.c_str(), title);
    switch (source.kind) {
    case kMeterParameter:
    case kNonVoidOutputParameter: {
        auto* peak = new PeakParameter(ParameterInfo::kIsReadOnly, source.controlId, title);
        // Overrides the 1.0 the peak constructor sets, so a meter starts at the bottom and shows
        // "-∞".
        peak->setNormalized(0.0);
        return peak;
    }
    case kUnsignedListParameter:
        return makeListParameter(source, title);
    default:
        return makeContinuousParameter(source, title);
    }
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

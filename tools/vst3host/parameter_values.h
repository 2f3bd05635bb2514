// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>
#include <utility>
#include <vector>

namespace vst3host {

class PluginInstance;

// Splits "NAME=VALUE" (the last '=' separates, so titles may hold '=').
std::pair<std::string, std::string> splitAssignment (const std::string& text, const std::string& option);

// The parameter a title or id names; throws UsageError when there is none.
Steinberg::Vst::ParamID resolveParameter (const PluginInstance& instance, const std::string& name);

// A value for a parameter as a user writes it: a list entry's text, a plain
// number, or any text the plug-in itself parses (getParamValueByString).
// With normalized set, a number in [0, 1]. Throws UsageError.
Steinberg::Vst::ParamValue resolveValue (const PluginInstance& instance, Steinberg::Vst::ParamID id,
                                         const std::string& value, bool normalized);

using ParameterValues = std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>>;
using Assignments = std::vector<std::pair<std::string, std::string>>;

// --set and --set-normalized assignments resolved, in that order. Throws
// UsageError.
ParameterValues resolveAssignments (const PluginInstance& instance, const Assignments& plain,
                                    const Assignments& normalized);

// Gives the values to the processor through a parameter flush (a block of
// no frames) and to the controller through setParamNormalized, as a host
// does outside playback. Throws CommandError when the plug-in refuses.
void applyValues (PluginInstance& instance, const ParameterValues& values);

} // namespace vst3host

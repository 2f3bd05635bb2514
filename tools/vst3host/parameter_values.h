// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>
#include <utility>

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

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace BrisvanLv2 {

// A parameter's port symbol: its name with every character outside
// [A-Za-z0-9_] replaced by '_' ("LFO Type" is LFO_Type).
std::string portSymbol(const std::string& parameterName);

} // namespace BrisvanLv2

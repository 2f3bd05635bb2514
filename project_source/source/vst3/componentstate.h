// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <cstddef>
#include <vector>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The component state as the host stores it with its project, all
// little-endian, with no magic and no length field:
//   int64   version, always 0 when written, ignored when read
//   double  one plain value per kernel parameter, in registry order
//   int16   bypass, 1 or 0 when written, any non-zero value reads as on
struct ComponentState
{
    std::vector<double> values;
    bool bypassed = false;
};

// Writes every field in order; false at the first write that fails.
bool writeComponentState(IBStream* stream, const ComponentState& state);

// Reads a state of valueCount parameter values. The result is complete or
// absent: on a null, empty or short stream it answers false and leaves
// state untouched, so a caller never applies half a state. Bytes after the
// bypass field are left unread.
bool readComponentState(IBStream* stream, std::size_t valueCount, ComponentState& state);

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

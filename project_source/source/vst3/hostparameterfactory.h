// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

class PluginParameter;

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The host parameter that stands for one kernel parameter, of the class its
// kind and taper call for: meters become read-only peak parameters, lists
// string-list parameters, continuous values a parameter on the same curve
// as the kernel's. The caller owns the returned reference.
Parameter* makeHostParameter(const PluginParameter& kernelParameter);

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "voltoctaveparameter.h"

#include "valuelimits.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The conversions round where the kernel's 32-bit parameter values round, so
// that host and kernel agree on every step.

VoltOctaveParameter::VoltOctaveParameter(const TChar* title, ParamID id, const TChar* units,
                                         ParamValue minPlainValue, ParamValue maxPlainValue,
                                         ParamValue defaultPlain, int32 stepCount, int32 flags,
                                         UnitID unitId)
    : TaperedParameter(title, id, units, minPlainValue, maxPlainValue, stepCount, flags, unitId)
{
    setDefaultPlain(defaultPlain);
}

ParamValue VoltOctaveParameter::toPlain(ParamValue normalized) const
{
    // The curve extrapolates beyond [0, 1]; a host value out there is taken
    // as the nearest end instead.
    const float n = static_cast<float>(clampNormalized(normalized));
    const double octaves = std::log2(maxPlain / minPlain);
    const float swept = static_cast<float>(std::exp2(n * octaves) * minPlain);
    const float position =
        static_cast<float>((swept - minPlain) / static_cast<float>(maxPlain - minPlain));
    return minPlain + (maxPlain - minPlain) * position;
}

ParamValue VoltOctaveParameter::toNormalized(ParamValue plain) const
{
    const float position = static_cast<float>(std::log2(static_cast<float>(plain) / minPlain) /
                                              std::log2(maxPlain / minPlain));
    return clampNormalized(position);
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "logparameter.h"

#include "pluginkernel/taper.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The conversions round where the kernel's 32-bit parameter values round, so
// that host and kernel agree on every step.

LogParameter::LogParameter(const TChar* title, ParamID id, const TChar* units,
                           ParamValue minPlainValue, ParamValue maxPlainValue,
                           ParamValue defaultPlain, int32 stepCount, int32 flags, UnitID unitId)
    : TaperedParameter(title, id, units, minPlainValue, maxPlainValue, stepCount, flags, unitId)
{
    setDefaultPlain(defaultPlain);
}

ParamValue LogParameter::toPlain(ParamValue normalized) const
{
    const float a = static_cast<float>(normalized);
    double curve = 0.0;
    if (a >= 1.0f)
        curve = 1.0;
    else if (a > 0.0f) // NaN falls to the bottom with the negatives
        curve = static_cast<float>((1.0 + TaperConstants::k * std::log10(a + TaperConstants::eps)) *
                                   TaperConstants::L);
    return minPlain + (maxPlain - minPlain) * curve;
}

ParamValue LogParameter::toNormalized(ParamValue plain) const
{
    const float c = static_cast<float>((plain - minPlain) / (maxPlain - minPlain));
    if (c >= 1.0f)
        return 1.0;
    if (!(c > 0.0f))
        return 0.0;
    return static_cast<float>((std::pow(10.0, 2.4 * (c - 1.0)) - TaperConstants::eps) *
                              TaperConstants::N);
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

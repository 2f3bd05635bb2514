// SPDX-License-Identifier: GPL-3.0-or-later
#include "taperedparameter.h"

#include "parametertext.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

TaperedParameter::TaperedParameter(const TChar* title, ParamID id, const TChar* units,
                                   ParamValue minPlainValue, ParamValue maxPlainValue,
                                   int32 stepCount, int32 flags, UnitID unitId)
    : Parameter(title, id, units, 0.0, stepCount, flags, unitId), minPlain(minPlainValue),
      maxPlain(maxPlainValue)
{
}

void TaperedParameter::setDefaultPlain(ParamValue defaultPlain)
{
    info.defaultNormalizedValue = valueNormalized = toNormalized(defaultPlain);
}

void TaperedParameter::toString(ParamValue normalized, String128 string) const
{
    printPlainValue(toPlain(normalized), precision, string);
}

bool TaperedParameter::fromString(const TChar* string, ParamValue& normalized) const
{
    // Text that names no number is refused, so a host never receives a
    // value it did not type.
    double plain = 0.0;
    if (!scanPlainValue(string, plain))
        return false;
    normalized = toNormalized(plain);
    return true;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

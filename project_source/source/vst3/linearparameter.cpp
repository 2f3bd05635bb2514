// SPDX-License-Identifier: GPL-3.0-or-later
#include "linearparameter.h"

#include "parametertext.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A step count of 0 keeps the parameter continuous; the default is given in plain units.
LinearParameter::LinearParameter(const TChar* title, ParamID id, const TChar* units,
                                 ParamValue minPlainValue, ParamValue maxPlainValue,
                                 ParamValue defaultPlain, int32 flags, UnitID unitId)
    : RangeParameter(title, id, units, minPlainValue, maxPlainValue, defaultPlain, 0, flags, unitId)
{
}

void LinearParameter::toString(ParamValue normalized, String128 string) const
{
    // Uses the precision set through setPrecision, so the factory's choice of decimals applies
    // here.
    printPlainValue(toPlain(normalized), precision, string);
}

bool LinearParameter::fromString(const TChar* string, ParamValue& normalized) const
{
    double plain = 0.0;
    // Rejected text leaves normalized untouched.
    if (!scanPlainValue(string, plain))
        return false;
    // Beyond the bounds: the nearest bound, as the SDK's range parameter does.
    if (plain < getMin())
        plain = getMin();
    else if (plain > getMax())
        plain = getMax();
    // With bounds 0 to 10, "12" is clamped to 10 and gives 1.0.
    normalized = toNormalized(plain);
    return true;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

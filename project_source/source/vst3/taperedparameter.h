// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// What the logarithmic, anti-logarithmic and volt/octave host parameters
// share: plain bounds, and text that prints and reads the plain value. Each
// subclass supplies its curve through toPlain and toNormalized.
// The class declares no FObject name of its own, so type queries on it and
// its subclasses answer "Parameter".
class TaperedParameter : public Parameter
{
public:
    void toString(ParamValue normalized, String128 string) const SMTG_OVERRIDE;
    bool fromString(const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE;

    virtual ParamValue getMin() const { return minPlain; }
    virtual void setMin(ParamValue value) { minPlain = value; }
    virtual ParamValue getMax() const { return maxPlain; }
    virtual void setMax(ParamValue value) { maxPlain = value; }

protected:
    // Subclasses set the default with setDefaultPlain once their curve is
    // usable, because a base constructor cannot reach the subclass's.
    TaperedParameter(const TChar* title, ParamID id, const TChar* units, ParamValue minPlain,
                     ParamValue maxPlain, int32 stepCount, int32 flags, UnitID unitId);

    void setDefaultPlain(ParamValue defaultPlain);

    ParamValue minPlain;
    ParamValue maxPlain;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

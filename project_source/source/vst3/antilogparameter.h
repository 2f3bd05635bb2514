// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "taperedparameter.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A host parameter on the kernel's anti-logarithmic curve: the plain value
// rises slowly near the bottom of the normalized range.
class AntiLogParameter : public TaperedParameter
{
public:
    AntiLogParameter(const TChar* title, ParamID id, const TChar* units, ParamValue minPlain,
                     ParamValue maxPlain, ParamValue defaultPlain, int32 stepCount, int32 flags,
                     UnitID unitId);

    ParamValue toPlain(ParamValue normalized) const SMTG_OVERRIDE;
    ParamValue toNormalized(ParamValue plain) const SMTG_OVERRIDE;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A host parameter on a straight line between its plain bounds, whose text
// is printed and read like the tapered parameters' (with a '.' in every
// locale; the SDK's own text uses the process's locale).
class LinearParameter : public RangeParameter
{
public:
    LinearParameter(const TChar* title, ParamID id, const TChar* units, ParamValue minPlain,
                    ParamValue maxPlain, ParamValue defaultPlain, int32 flags, UnitID unitId);

    void toString(ParamValue normalized, String128 string) const SMTG_OVERRIDE;
    bool fromString(const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A read-only meter value shown to the host as its normalized level: three
// decimals above 0.0001, minus infinity at and below it. There is no
// conversion to decibels and no way to set it from text.
class PeakParameter : public Parameter
{
public:
    PeakParameter(int32 flags, ParamID id, const TChar* title);

    void toString(ParamValue normalized, String128 string) const SMTG_OVERRIDE;
    bool fromString(const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

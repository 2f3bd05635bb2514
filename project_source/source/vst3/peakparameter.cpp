// SPDX-License-Identifier: GPL-3.0-or-later
#include "peakparameter.h"

#include "parametertext.h"


namespace Steinberg {
namespace Vst {
namespace Oriel {

// Built with no units, no steps and a default of 0.5; the value itself then starts at the top.
PeakParameter::PeakParameter(int32 flags, ParamID id, const TChar* title)
    : Parameter(title, id, nullptr, 0.5, 0, flags, kRootUnitId)
{
    valueNormalized = 1.0;
}

void PeakParameter::toString(ParamValue normalized, String128 string) const
{
    // The normalized value itself is shown, cut to float precision and printed with three
    // decimals, so 0.5 reads "0.500"; 0.0001 and below show "-∞".
    if (normalized > 0.0001) {
        printPlainValue(static_cast<double>(static_cast<float>(normalized)), 3, string);
        return;
    }
    string[0] = u'-';
    string[1] = 0x221E; // the infinity sign
    string[2] = 0;
}

bool PeakParameter::fromString(const TChar*, ParamValue&) const
{
    // Typed text never sets a meter.
    return false;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "parametertext.h"

#include "pluginkernel/valuetext.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

void widenToString128(const char* text, String128 out)
{
    int i = 0;
    if (text) {
        // At most 127 units, so the terminator always fits in the 128-unit string; null text gives
        // an empty string.
        for (; i < 127 && text[i] != 0; ++i)
            out[i] = static_cast<TChar>(static_cast<unsigned char>(text[i]));
    }
    out[i] = 0;
}

std::string narrowFromHost(const TChar* text, int maxUnits)
{
    std::string narrowed;
    if (!text)
        return narrowed;
    for (int i = 0; i < maxUnits && text[i] != 0; ++i)
        narrowed.push_back(static_cast<char>(text[i] & 0xFF));
    return narrowed;
}

void printPlainValue(double plain, int32 precision, String128 out)
{
    widenToString128(plainValueText(plain, precision).c_str(), out);
}

bool scanPlainValue(const TChar* text, double& plain)
{
    // The host text is narrowed first, read up to 128 units.
    return ::scanPlainValue(narrowFromHost(text), plain);
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "parametertext.h"

#include <cmath>
#include <cstdio>

namespace Steinberg {
namespace Vst {
namespace Oriel {

void widenToString128(const char* text, String128 out)
{
    int i = 0;
    if (text) {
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
    char printed[128];
    if (std::snprintf(printed, sizeof(printed), "%.*lf", static_cast<int>(precision), plain) < 0)
        printed[0] = 0;
    widenToString128(printed, out);
}

bool scanPlainValue(const TChar* text, double& plain)
{
    const std::string narrowed = narrowFromHost(text);
    double scanned = 0.0;
    if (std::sscanf(narrowed.c_str(), "%lf", &scanned) != 1)
        return false;
    if (std::isnan(scanned))
        return false;
    plain = scanned;
    return true;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

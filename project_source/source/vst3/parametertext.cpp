// SPDX-License-Identifier: GPL-3.0-or-later
#include "parametertext.h"

#include <cctype>
#include <charconv>
#include <cmath>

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

// Both directions use the charconv functions, which always write and read a
// '.', whatever locale the host process has set (GTK hosts set the user's,
// where printf would write "0,50").

void printPlainValue(double plain, int32 precision, String128 out)
{
    // Room for the widest double in fixed notation with the most decimals.
    char printed[400];
    // A negative precision means printf's default of six decimals.
    const int decimals = precision < 0 ? 6 : (precision > 32 ? 32 : static_cast<int>(precision));
    const auto result =
        std::to_chars(printed, printed + sizeof(printed) - 1, plain, std::chars_format::fixed, decimals);
    *(result.ec == std::errc() ? result.ptr : printed) = 0;
    widenToString128(printed, out);
}

bool scanPlainValue(const TChar* text, double& plain)
{
    const std::string narrowed = narrowFromHost(text);
    const char* begin = narrowed.c_str();
    const char* end = begin + narrowed.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-')
        ++begin;
    double scanned = 0.0;
    const auto result = std::from_chars(begin, end, scanned, std::chars_format::general);
    if (result.ec != std::errc() || std::isnan(scanned))
        return false;
    plain = scanned;
    return true;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

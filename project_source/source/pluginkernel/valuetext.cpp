// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/valuetext.h"

#include <cctype>
#include <charconv>
#include <cmath>

std::string plainValueText(double plain, int32_t precision) {
    // Room for the widest double in fixed notation with the most decimals.
    char printed[400];
    // Negative precision means six decimals; more than 32 is cut to 32.
    const int decimals = precision < 0 ? 6 : (precision > 32 ? 32 : static_cast<int>(precision));
    const auto result =
        std::to_chars(printed, printed + sizeof(printed), plain, std::chars_format::fixed, decimals);
    // If the text does not fit, the result is an empty string, never a partial number.
    return result.ec == std::errc() ? std::string(printed, result.ptr) : std::string();
}

bool scanPlainValue(const std::string& text, double& plain) {
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    // from_chars takes no leading '+', so one is skipped here; "+-3" keeps it and fails.
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-')
        ++begin;
    double scanned = 0.0;
    const auto result = std::from_chars(begin, end, scanned, std::chars_format::general);
    // Out-of-range numbers come back as an error; "nan" parses but is refused.
    if (result.ec != std::errc() || std::isnan(scanned))
        return false;
    plain = scanned;
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Readable, stable names for parameterised test cases, built from the
// case's own description. GoogleTest accepts letters, digits and '_' only.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

// "rate at 0.5" -> "rate_at_0_5", "-12.50 %" -> "minus12_50_percent",
// "anti-log" -> "anti_log".
inline std::string caseName(const std::string& text) {
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string word;
        if (std::isalnum(c))
            word = std::string(1, static_cast<char>(c));
        else if (c == '%')
            word = "percent";
        else if ((c == '-' || c == '+') && (i == 0 || text[i - 1] == ' ') && i + 1 < text.size() &&
                 std::isalnum(static_cast<unsigned char>(text[i + 1])))
            word = c == '-' ? "minus" : "plus";  // a sign, not a hyphen
        if (word.empty()) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        name += word;
        gap = false;
    }
    return name.empty() ? "empty" : name;
}

// A number as a name: "0", "minus3", "1023_5", "NaN", "inf".
inline std::string caseName(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "inf" : "minusinf";
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return caseName(std::string(text));
}

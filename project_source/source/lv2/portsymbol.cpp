// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsymbol.h"

namespace BrisvanLv2 {

// Works byte by byte, so the length is kept: each byte of a multibyte UTF-8 character becomes its
// own '_', and an empty name stays empty.
std::string portSymbol(const std::string& parameterName) {
    std::string symbol = parameterName;
    for (char& c : symbol) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
            c = '_';
    }
    return symbol;
}

} // namespace BrisvanLv2

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Basic types shared by the whole toolkit.

#include <cstddef>
#include <cstdint>
#include <string>

namespace VSTGUI {

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;

// Coordinates are doubles: views are laid out in points and drawn through
// transforms, so fractions matter.
using CCoord = double;

// Text is UTF-8 throughout.
using UTF8String = std::string;
using UTF8StringPtr = const char*;
// Identity of a notification message: compared by address, not by text.
using IdStringPtr = const char*;

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Text crosses between the kernel's 8-bit strings and the host's UTF-16
// strings unit by unit: a byte widens to the unit of the same value, a unit
// narrows to its low byte.

// Copies text into a host string, cut to what a String128 holds.
void widenToString128(const char* text, String128 out);

// The 8-bit form of a zero-terminated host string, read up to maxUnits units.
std::string narrowFromHost(const TChar* text, int maxUnits = 128);

// A plain value as the continuous parameters show it: fixed notation with
// the given decimals (0 to 32), without units, with a '.' in every locale.
void printPlainValue(double plain, int32 precision, String128 out);

// Reads the decimal number at the start of host text (blanks and a '+'
// before it skipped, anything after it ignored), with a '.' in every locale.
// False for an empty or blank text, for text that does not start with a
// number, for a number beyond the double range and for "nan": none of these
// names a value.
bool scanPlainValue(const TChar* text, double& plain);

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

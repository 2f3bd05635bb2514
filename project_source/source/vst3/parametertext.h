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

// A plain value as the tapered parameters show it: printf's "%.*lf" with the
// given decimals, without units.
void printPlainValue(double plain, int32 precision, String128 out);

// Reads a decimal number from host text as scanf's "%lf" does. False for an
// empty or blank text, for text that does not start with a number and for
// "nan": none of these names a value.
bool scanPlainValue(const TChar* text, double& plain);

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A parameter's plain value as text and back, the same in every host and
// locale: both directions always use a '.', whatever locale the host
// process has set (GTK hosts set the user's, where printf would write
// "0,50").

// Fixed notation with the given decimals (0 to 32; a negative count means
// six), without units.
std::string plainValueText(double plain, int32_t precision);

// Reads the decimal number at the start of text (blanks and a '+' before it
// skipped, anything after it ignored). False for an empty or blank text, for
// text that does not start with a number, for a number beyond the double
// range and for "nan": none of these names a value.
bool scanPlainValue(const std::string& text, double& plain);

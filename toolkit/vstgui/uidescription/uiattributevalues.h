// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text forms of attribute values in a UI description: numbers, lists of
// numbers such as points ("741, 700", "216 ,375") and rectangles, truth values and
// comma-separated name lists. Parsing never depends on
// the process locale, since a host may have switched the decimal separator.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI {
namespace UIValueText {

/** A whole text holding one number (blanks around it allowed). */
bool parseDouble (std::string_view text, double& value);

/** A whole text holding one integer, decimal or "0x" hexadecimal, optionally
 *  signed, within the 32-bit range (blanks around it allowed). */
bool parseInteger (std::string_view text, int32_t& value);

/** Exactly `count` numbers separated by commas, with any blanks around each. */
bool parseNumberList (std::string_view text, std::size_t count, double* values);

/** "true" or "false". */
bool parseBool (std::string_view text, bool& value);

/** Splits at commas; each entry is trimmed of blanks. An empty text gives an
 *  empty list. */
std::vector<std::string> splitList (std::string_view text, char separator = ',');

std::string_view trim (std::string_view text);

/** Writes a number in the shortest form that reads back the same. */
std::string formatDouble (double value);

} // UIValueText
} // VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "uiattributevalues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace VSTGUI {
namespace UIValueText {

namespace {

// Only space, tab, newline and carriage return count as blanks, so trim() and every parser built
// on it leave other whitespace characters in place.
bool isBlank (char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string_view trim (std::string_view text)
{
	while (!text.empty () && isBlank (text.front ()))
		text.remove_prefix (1);
	while (!text.empty () && isBlank (text.back ()))
		text.remove_suffix (1);
	return text;
}

bool parseDouble (std::string_view text, double& value)
{
	text = trim (text);
	// from_chars takes no leading plus sign.
	if (!text.empty () && text.front () == '+')
	{
		text.remove_prefix (1);
		if (!text.empty () && (text.front () == '+' || text.front () == '-'))
			return false;
	}
	if (text.empty ())
		return false;
	double result = 0.;
	auto [end, error] = std::from_chars (text.data (), text.data () + text.size (), result);
	// The whole trimmed text must be consumed: "1.5x" fails. Out-of-range values fail through the
	// error code. "inf" and "nan", which from_chars accepts, are refused by the isfinite test.
	if (error != std::errc () || end != text.data () + text.size () || !std::isfinite (result))
		return false;
	value = result;
	return true;
}

bool parseInteger (std::string_view text, int32_t& value)
{
	text = trim (text);
	bool negative = false;
	if (!text.empty () && (text.front () == '+' || text.front () == '-'))
	{
		negative = text.front () == '-';
		text.remove_prefix (1);
	}
	int base = 10;
	// The length must exceed 2, so a bare "0x" stays decimal and then fails because the 'x' is
	// left unconsumed.
	if (text.size () > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
	{
		base = 16;
		text.remove_prefix (2);
	}
	// A sign after the prefix or a second sign is refused, so "--5" or "0x-1" can never negate
	// twice; from_chars would accept a minus here.
	if (text.empty () || text.front () == '+' || text.front () == '-')
		return false;
	int64_t magnitude = 0;
	auto [end, error] = std::from_chars (text.data (), text.data () + text.size (), magnitude, base);
	if (error != std::errc () || end != text.data () + text.size ())
		return false;
	// The magnitude is never negative, so negating it cannot overflow. For example, "0xFFFFFFFF"
	// gives 4294967295, which the hex branch stores as -1, while decimal "4294967295" fails the
	// range check below.
	const int64_t result = negative ? -magnitude : magnitude;
	// Hexadecimal tags may spell an unsigned 32-bit pattern ("0xFFFFFFFF").
	if (base == 16 && !negative && result <= int64_t {std::numeric_limits<uint32_t>::max ()})
	{
		value = static_cast<int32_t> (static_cast<uint32_t> (result));
		return true;
	}
	if (result < std::numeric_limits<int32_t>::min () || result > std::numeric_limits<int32_t>::max ())
		return false;
	value = static_cast<int32_t> (result);
	return true;
}

bool parseNumberList (std::string_view text, std::size_t count, double* values)
{
	std::size_t index = 0;
	while (index < count)
	{
		const auto comma = text.find (',');
		const bool last = index + 1 == count;
		// Every entry but the last must end at a comma and the last must have none; with count 2,
		// "1,2,3" fails on its second entry and "1" fails on its first.
		if (last != (comma == std::string_view::npos))
			return false;
		if (!parseDouble (text.substr (0, comma), values[index]))
			return false;
		if (!last)
			text.remove_prefix (comma + 1);
		++index;
	}
	// A count of zero reads nothing and reports failure.
	return count > 0;
}

bool parseBool (std::string_view text, bool& value)
{
	text = trim (text);
	if (text == "true")
		value = true;
	else if (text == "false")
		value = false;
	else
		return false;
	return true;
}

std::vector<std::string> splitList (std::string_view text, char separator)
{
	std::vector<std::string> result;
	// An all-blank text gives no entries. Otherwise empty entries are kept: "a,,b" gives three
	// entries with an empty middle one, and "a," gives "a" and "".
	if (trim (text).empty ())
		return result;
	while (true)
	{
		const auto position = text.find (separator);
		result.emplace_back (trim (text.substr (0, position)));
		if (position == std::string_view::npos)
			break;
		text.remove_prefix (position + 1);
	}
	return result;
}

std::string formatDouble (double value)
{
	char buffer[64];
	auto [end, error] = std::to_chars (buffer, buffer + sizeof (buffer), value);
	// If to_chars fails, the text written is "0".
	if (error != std::errc ())
		return "0";
	return std::string (buffer, end);
}

} // UIValueText
} // VSTGUI

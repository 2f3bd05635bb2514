// SPDX-License-Identifier: GPL-3.0-or-later
#include "base64decoder.h"

namespace VSTGUI {

namespace {

// The 0..63 value of a character of the standard alphabet, or -1 for any other: 'A' is 0, 'a' is
// 26, '0' is 52.
int sextet (char c)
{
	if (c >= 'A' && c <= 'Z')
		return c - 'A';
	if (c >= 'a' && c <= 'z')
		return c - 'a' + 26;
	if (c >= '0' && c <= '9')
		return c - '0' + 52;
	if (c == '+')
		return 62;
	if (c == '/')
		return 63;
	return -1;
}

bool isBlank (char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool fail (std::vector<uint8_t>& out)
{
	out.clear ();
	return false;
}

} // namespace

bool decodeBase64 (std::string_view text, std::vector<uint8_t>& out)
{
	out.clear ();
	// An upper bound on the output size; blanks and padding make the real count smaller.
	out.reserve (text.size () / 4 * 3);
	uint32_t group = 0;
	int sextets = 0;
	int padding = 0;
	bool finished = false; // a padded group closed the data
	for (char c : text)
	{
		if (isBlank (c))
			continue;
		if (finished)
			return fail (out);
		if (c == '=')
		{
			// Padding fills the last one or two places of a group.
			if (sextets < 2)
				return fail (out);
			++padding;
			// A "=" shifts in zero bits so that the group still fills 24 bits.
			group <<= 6;
		}
		else
		{
			const int value = sextet (c);
			if (value < 0 || padding > 0)
				return fail (out);
			group = (group << 6) | static_cast<uint32_t> (value);
		}
		if (++sextets < 4)
			continue;
		// "TWE=" gives group 0x4D6100 (19, 22, 4, then zero), so the bytes out are 77 and 97, and
		// the third byte is dropped for one padding.
		out.push_back (static_cast<uint8_t> (group >> 16));
		if (padding < 2)
			out.push_back (static_cast<uint8_t> (group >> 8));
		if (padding < 1)
			out.push_back (static_cast<uint8_t> (group));
		// After a padded group only blanks may follow, so "TQ==TQ==" fails.
		finished = padding > 0;
		group = 0;
		sextets = 0;
	}
	// One to three sextets left over, as in "TWE", means a truncated group.
	if (sextets != 0)
		return fail (out);
	return true;
}

} // VSTGUI

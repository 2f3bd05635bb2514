// SPDX-License-Identifier: GPL-3.0-or-later
#include "ccolor.h"

#include <cstring>

namespace VSTGUI {

// A linear, case-sensitive search over ten entries; the name must match exactly, including the "~
// " prefix. On a miss `color` is left untouched.
bool getBuiltInColor (const std::string& name, CColor& color)
{
	struct Named
	{
		const char* name;
		CColor color;
	};
	// The table is static and constexpr, so it is built at compile time rather than on each call.
	static constexpr Named table[] = {
	    {"~ BlackCColor", kBlackCColor},     {"~ WhiteCColor", kWhiteCColor},
	    {"~ GreyCColor", kGreyCColor},       {"~ RedCColor", kRedCColor},
	    {"~ GreenCColor", kGreenCColor},     {"~ BlueCColor", kBlueCColor},
	    {"~ YellowCColor", kYellowCColor},   {"~ CyanCColor", kCyanCColor},
	    {"~ MagentaCColor", kMagentaCColor}, {"~ TransparentCColor", kTransparentCColor},
	};
	for (const auto& entry : table)
	{
		if (name == entry.name)
		{
			color = entry.color;
			return true;
		}
	}
	return false;
}

namespace {
int hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}
} // namespace

bool parseColorString (const std::string& text, CColor& color)
{
	// The size is checked before text[0] is read, so an empty string fails safely. Only a length
	// of 7 or 9 passes.
	if ((text.size () != 7 && text.size () != 9) || text[0] != '#')
		return false;
	uint8 parts[4] = {0, 0, 0, 255};
	// This runs 3 pairs for "#rrggbb" and 4 for "#rrggbbaa". A missing alpha keeps 255, so
	// "#ff8000" gives (255, 128, 0, 255).
	for (size_t i = 0; i < (text.size () - 1) / 2; ++i)
	{
		const int hi = hexDigit (text[1 + 2 * i]);
		const int lo = hexDigit (text[2 + 2 * i]);
		// Any non-hex character aborts before `color` is assigned, so a failed parse never changes
		// it.
		if (hi < 0 || lo < 0)
			return false;
		parts[i] = static_cast<uint8> (hi * 16 + lo);
	}
	color = CColor (parts[0], parts[1], parts[2], parts[3]);
	return true;
}

} // namespace VSTGUI

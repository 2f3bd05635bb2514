// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstguibase.h"

#include <string>

namespace VSTGUI {

// An 8-bit RGBA colour, not premultiplied.
struct CColor
{
	uint8 red {255};
	uint8 green {255};
	uint8 blue {255};
	uint8 alpha {255};

	constexpr CColor () = default;
	constexpr CColor (uint8 r, uint8 g, uint8 b, uint8 a = 255) : red (r), green (g), blue (b), alpha (a) {}

	constexpr bool operator== (const CColor& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	constexpr bool operator!= (const CColor& o) const { return !(*this == o); }

	// Components as fractions 0..1.
	double normRed () const { return red / 255.; }
	double normGreen () const { return green / 255.; }
	double normBlue () const { return blue / 255.; }
	double normAlpha () const { return alpha / 255.; }
};

constexpr CColor MakeCColor (uint8 r = 0, uint8 g = 0, uint8 b = 0, uint8 a = 255)
{
	return CColor (r, g, b, a);
}

constexpr CColor kTransparentCColor (255, 255, 255, 0);
constexpr CColor kBlackCColor (0, 0, 0, 255);
constexpr CColor kWhiteCColor (255, 255, 255, 255);
constexpr CColor kGreyCColor (127, 127, 127, 255);
constexpr CColor kRedCColor (255, 0, 0, 255);
constexpr CColor kGreenCColor (0, 255, 0, 255);
constexpr CColor kBlueCColor (0, 0, 255, 255);
constexpr CColor kYellowCColor (255, 255, 0, 255);
constexpr CColor kMagentaCColor (255, 0, 255, 255);
constexpr CColor kCyanCColor (0, 255, 255, 255);

// The built-in named colours of UI descriptions: "~ BlackCColor",
// "~ WhiteCColor", "~ GreyCColor", "~ RedCColor", "~ GreenCColor",
// "~ BlueCColor", "~ YellowCColor", "~ CyanCColor", "~ MagentaCColor" and
// "~ TransparentCColor". Answers false for any other name.
bool getBuiltInColor (const std::string& name, CColor& color);

// "#rrggbb" or "#rrggbbaa"; answers false (color untouched) otherwise.
bool parseColorString (const std::string& text, CColor& color);

} // namespace VSTGUI

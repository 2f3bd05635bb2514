// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/cbitmap.h"

#include <algorithm>

namespace LayoutTest {

// Relative brightness, 0 black to 1 white.
inline double luminance (const VSTGUI::CColor& c)
{
	// Weights green about ten times blue, as the eye does; dividing by 255 maps white to 1.
	return (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue) / 255.;
}

struct Brightness
{
	// Starts inverted so the first pixel sets both ends; an empty rectangle leaves darkest above
	// brightest.
	double darkest {1.};
	double brightest {0.};
};

inline Brightness brightnessIn (const VSTGUI::CBitmap& image, const VSTGUI::CRect& rect)
{
	Brightness range;
	for (int y = int (rect.top); y < int (rect.bottom); ++y)
		for (int x = int (rect.left); x < int (rect.right); ++x)
		{
			const double l = luminance (image.getPixel (x, y));
			range.darkest = std::min (range.darkest, l);
			range.brightest = std::max (range.brightest, l);
		}
	return range;
}

} // LayoutTest

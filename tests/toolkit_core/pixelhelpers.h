// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ToolkitTest {

// Each of the four channels, alpha included, must lie within tolerance of the expected value in
// either direction. On failure, the message gives both colours with every channel cast to int.
inline ::testing::AssertionResult colorNear (const VSTGUI::CColor& actual, const VSTGUI::CColor& expected,
                                             int tolerance = 2)
{
	auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
	if (close (actual.red, expected.red) && close (actual.green, expected.green) &&
	    close (actual.blue, expected.blue) && close (actual.alpha, expected.alpha))
		return ::testing::AssertionSuccess ();
	return ::testing::AssertionFailure ()
	       << "got (" << int (actual.red) << "," << int (actual.green) << "," << int (actual.blue) << ","
	       << int (actual.alpha) << ") expected (" << int (expected.red) << "," << int (expected.green) << ","
	       << int (expected.blue) << "," << int (expected.alpha) << ")";
}

// A view that fills itself with one colour and counts its draws.
class SolidView : public VSTGUI::CView
{
public:
	SolidView (const VSTGUI::CRect& r, VSTGUI::CColor c) : CView (r), color (c) {}
	void draw (VSTGUI::CDrawContext* context) override
	{
		// The counter lets tests wait for a first draw or check that a redraw happened;
		// setDirty(false) marks the view as drawn.
		++draws;
		context->setFillColor (color);
		context->drawRect (getViewSize (), VSTGUI::kDrawFilled);
		setDirty (false);
	}
	VSTGUI::CColor color;
	int draws {0};
};

// Pixels in `rect` darker than mid grey.
inline int darkPixels (const VSTGUI::CBitmap& image, const VSTGUI::CRect& rect)
{
	int count = 0;
	// The rectangle's edges are cast to int, and right and bottom are exclusive, so (0,0,40,30)
	// scans columns 0 to 39 and rows 0 to 29.
	for (int y = int (rect.top); y < int (rect.bottom); ++y)
		for (int x = int (rect.left); x < int (rect.right); ++x)
		{
			const auto c = image.getPixel (x, y);
			// Pixels with alpha of 128 or less never count. An opaque pixel counts when its
			// channel sum is under 384, i.e. when the average channel is below 128.
			if (c.alpha > 128 && c.red + c.green + c.blue < 3 * 128)
				++count;
		}
	return count;
}

} // namespace ToolkitTest

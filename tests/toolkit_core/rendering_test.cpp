// SPDX-License-Identifier: GPL-3.0-or-later
// Views drawn offscreen, checked pixel by pixel.
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// A view that fills itself with one colour and counts its draws.
class SolidView : public CView
{
public:
	SolidView (const CRect& r, CColor c) : CView (r), color (c) {}
	void draw (CDrawContext* context) override
	{
		++draws;
		context->setFillColor (color);
		context->drawRect (getViewSize (), kDrawFilled);
		setDirty (false);
	}
	CColor color;
	int draws {0};
};

::testing::AssertionResult colorNear (const CColor& actual, const CColor& expected, int tolerance = 2)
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

} // namespace

TEST (ToolkitRendering, ContainerBackgroundAndChildInDrawingOrder)
{
	auto container = makeOwned<CViewContainer> (CRect (0, 0, 40, 30));
	container->setBackgroundColor (kRedCColor);
	container->setBackgroundColorDrawStyle (kDrawFilled);
	container->addView (new SolidView (CRect (10, 10, 20, 20), kBlueCColor));
	// Added later, drawn on top where they overlap.
	container->addView (new SolidView (CRect (15, 15, 25, 25), kGreenCColor));

	auto image = renderViewToBitmap (container);
	ASSERT_TRUE (image);
	EXPECT_EQ (image->getWidth (), 40);
	EXPECT_EQ (image->getHeight (), 30);
	EXPECT_TRUE (colorNear (image->getPixel (2, 2), kRedCColor));
	EXPECT_TRUE (colorNear (image->getPixel (12, 12), kBlueCColor));
	EXPECT_TRUE (colorNear (image->getPixel (17, 17), kGreenCColor));
	EXPECT_TRUE (colorNear (image->getPixel (22, 22), kGreenCColor));
	EXPECT_TRUE (colorNear (image->getPixel (26, 26), kRedCColor));
}

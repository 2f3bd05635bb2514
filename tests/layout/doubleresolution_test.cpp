// SPDX-License-Identifier: GPL-3.0-or-later
// The double-resolution bitmaps the module carries beside the document
// ("NAME@2x.png"): twice the pixels of each bitmap, frame for frame, drawn
// alike.

#include "layoutfixture.h"
#include "pixels.h"

#include "vstgui/cbitmap.h"

#include <cmath>

using namespace LayoutTest;

namespace {

SharedPointer<CBitmap> doubleResolution (const std::string& name)
{
	registerEditorResources ();
	const void* data = nullptr;
	std::size_t size = 0;
	SharedPointer<CBitmap> bitmap;
	if (findResource (CResourceDescription (name + "@2x.png"), data, size))
		bitmap = CBitmap::createFromPNG (data, size);
	unregisterEditorResources ();
	return bitmap;
}

TEST (DoubleResolutionArt, EveryBitmapHasTwiceThePixels)
{
	// The same nine names as the single-resolution bitmaps. For example, sslblue at 42x3360 must
	// become 84x6720.
	const auto& names = {"Silver_for_Pedals", "Red", "Transparent_Pedal_Switch_275x415", "Brisvan_V0020_Container",
	                     "Brisvan_V0030_About", "medtoggleswitch", "sslblue", "vsbackground", "vshandle"};
	for (const char* name : names)
	{
		auto single = editorDescription ().getBitmap (name);
		auto twice = doubleResolution (name);
		ASSERT_NE (single, nullptr) << name;
		ASSERT_NE (twice, nullptr) << name;
		EXPECT_EQ (twice->getWidth (), 2 * single->getWidth ()) << name;
		EXPECT_EQ (twice->getHeight (), 2 * single->getHeight ()) << name;
	}
}

TEST (DoubleResolutionArt, HitAreaStaysTransparentAndIndicatorDimThenLit)
{
	auto hitArea = doubleResolution ("Transparent_Pedal_Switch_275x415");
	ASSERT_NE (hitArea, nullptr);
	// 580x856 is twice 290x428. Sampling every third pixel covers it without reading all of them.
	for (int y = 0; y < 856; y += 3)
		for (int x = 0; x < 580; x += 3)
			ASSERT_EQ (hitArea->getPixel (x, y).alpha, 0) << x << "," << y;
	auto indicator = doubleResolution ("Red");
	ASSERT_NE (indicator, nullptr);
	// (32, 38) and (32, 102) are twice (16, 19) and (16, 51). Frames are now 64 rows tall.
	EXPECT_LT (indicator->getPixel (32, 38).red, 120);
	EXPECT_GT (indicator->getPixel (32, 64 + 38).red, 220);
}

TEST (DoubleResolutionArt, KnobFramesPointLikeTheSingleResolutionOnes)
{
	auto twice = doubleResolution ("Silver_for_Pedals");
	ASSERT_NE (twice, nullptr);
	for (int frame : {0, 31, 62})
	{
		// Same angle as the single-resolution test. Frames are 192 rows, the centre is (96, 96)
		// and the radius is 36: all doubled.
		const double angle = (135. + 270. * frame / 62.) * 3.14159265358979323846 / 180.;
		const int top = frame * 192;
		// Turn π reads the point opposite the pointer, which must be light.
		auto at = [&] (double turn) {
			return twice->getPixel (int (96. + std::cos (angle + turn) * 36.), top + int (96. + std::sin (angle + turn) * 36.));
		};
		EXPECT_LT (luminance (at (0.)), 0.2) << "frame " << frame;
		EXPECT_GT (luminance (at (3.14159265358979323846)), 0.4) << "frame " << frame;
	}
}

TEST (DoubleResolutionArt, BackgroundsMatchTheSingleResolutionOnesPointForPoint)
{
	for (const char* name : {"Brisvan_V0020_Container", "Brisvan_V0030_About"})
	{
		auto single = editorDescription ().getBitmap (name);
		auto twice = doubleResolution (name);
		ASSERT_NE (single, nullptr);
		ASSERT_NE (twice, nullptr);
		// Plain places (enclosure, tread, backdrop): the same brightness.
		for (const CPoint point : {CPoint (250, 140), CPoint (366, 487), CPoint (60, 300), CPoint (480, 330)})
			EXPECT_NEAR (luminance (twice->getPixel (int (point.x) * 2, int (point.y) * 2)),
			             luminance (single->getPixel (int (point.x), int (point.y))), 0.08)
			    << name << " at " << point.x << "," << point.y;
	}
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The nine bitmaps: names, pixel sizes, frame counts and format, and what the
// layout needs of their pixels (a transparent hit area, a dim and a lit
// indicator, knob frames that point where the knob's value says, a light
// and plain enclosure under every black text, a foot switch under the hit
// area).

#include "layoutfixture.h"
#include "pixels.h"

#include "vstgui/controls/coptionmenu.h"
#include "vstgui/controls/ctextlabel.h"
#include "vstgui/uidescription/uidocument.h"

#include <cmath>

using namespace LayoutTest;

namespace {

// Expected name, pixel size and frame count of one bitmap. Frames stack vertically, so height
// divided by frames gives one frame's height: 6048 / 63 = 96 rows.
struct BitmapCase
{
	const char* name;
	int width;
	int height;
	int frames;
};

// Google Test calls PrintTo to show a parameter in failure messages. Printing only the name keeps
// those messages readable.
void PrintTo (const BitmapCase& bitmap, std::ostream* out)
{
	*out << bitmap.name;
}

// With Silver_for_Pedals at 96x6048 in 63 frames, each knob frame is 96x96. Red at 32x64 in 2
// frames gives 32x32 dim and lit frames.
const BitmapCase kBitmaps[] = {
    {"Silver_for_Pedals", 96, 6048, 63},
    {"Red", 32, 64, 2},
    {"Transparent_Pedal_Switch_275x415", 290, 428, 2},
    {"Brisvan_V0020_Container", 741, 679, 1},
    {"Brisvan_V0030_About", 741, 679, 1},
    {"medtoggleswitch", 42, 84, 2},
    {"sslblue", 42, 3360, 80},
    {"vsbackground", 32, 95, 1},
    {"vshandle", 32, 15, 1},
};

class EditorBitmap : public ::testing::TestWithParam<BitmapCase>
{
};

// Checks the loaded bitmap against its declared size. It also checks that the height divides
// evenly into the declared frames, so no frame is cut short.
TEST_P (EditorBitmap, HasItsSizeAndSquareOrDeclaredFrames)
{
	const auto& expected = GetParam ();
	auto bitmap = editorDescription ().getBitmap (expected.name);
	ASSERT_NE (bitmap, nullptr);
	ASSERT_TRUE (bitmap->isLoaded ());
	EXPECT_EQ (bitmap->getWidth (), expected.width);
	EXPECT_EQ (bitmap->getHeight (), expected.height);
	EXPECT_EQ (expected.height % expected.frames, 0);
}

// Loads the raw document from the registered resources and finds the bitmap's entry. It then
// decodes the base64 PNG stored inline.
TEST_P (EditorBitmap, IsAnEightBitRgbaPngInsideTheDocument)
{
	const void* data = nullptr;
	std::size_t size = 0;
	registerEditorResources ();
	ASSERT_TRUE (findResource (CResourceDescription ("PluginGUI.uidesc"), data, size));
	UIDocument document;
	const bool loaded = document.load (data, size);
	// Registration is released before any ASSERT can return early. A failed load therefore never
	// leaves the resources held for later tests.
	unregisterEditorResources ();
	ASSERT_TRUE (loaded);
	auto entry = document.bitmaps.find (GetParam ().name);
	ASSERT_NE (entry, document.bitmaps.end ());
	ASSERT_TRUE (entry->second.hasData);
	std::vector<uint8> png;
	ASSERT_TRUE (decodeBase64 (entry->second.base64Data, png));
	// In a PNG, 8 signature bytes, the IHDR length and type, width and height put the bit depth at
	// byte 24 and the colour type at byte 25. So at least 26 bytes are needed.
	ASSERT_GT (png.size (), 26u);
	const uint8 signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	EXPECT_TRUE (std::equal (std::begin (signature), std::end (signature), png.begin ()));
	EXPECT_EQ (png[24], 8) << "bit depth";
	EXPECT_EQ (png[25], 6) << "colour type RGBA";
}

// Names each instance after its bitmap, so a failure shows which of the nine broke.
INSTANTIATE_TEST_SUITE_P (AllNine, EditorBitmap, ::testing::ValuesIn (kBitmaps),
                          [] (const ::testing::TestParamInfo<BitmapCase>& param) { return std::string (param.param.name); });

TEST (EditorArtwork, FootSwitchHitAreaIsFullyTransparent)
{
	// Every one of the 290x428 pixels must have alpha 0, so only the enclosure's painted switch
	// shows through.
	auto bitmap = editorDescription ().getBitmap ("Transparent_Pedal_Switch_275x415");
	ASSERT_NE (bitmap, nullptr);
	for (int y = 0; y < 428; ++y)
		for (int x = 0; x < 290; ++x)
			ASSERT_EQ (bitmap->getPixel (x, y).alpha, 0) << x << "," << y;
}

TEST (EditorArtwork, IndicatorIsDimInFrameZeroAndLitInFrameOne)
{
	auto bitmap = editorDescription ().getBitmap ("Red");
	ASSERT_NE (bitmap, nullptr);
	// Frame one starts 32 rows below frame zero, so (16, 19) and (16, 51) are the same spot in the
	// two frames.
	const CColor off = bitmap->getPixel (16, 19), on = bitmap->getPixel (16, 32 + 19);
	EXPECT_LT (off.red, 120);
	EXPECT_GT (on.red, 220);
	// Red more than twice the green tells a lit red from a white highlight.
	EXPECT_GT (on.red, 2 * on.green) << "lit red, not white";
	EXPECT_GT (luminance (on), luminance (off) + 0.2);
}

// A point on the knob's face at `radius` from the centre, in the direction
// the knob control gives to a normalized value (clockwise from 135°).
CPoint onFace (double normalized, double radius, double turn = 0.)
{
	// Converts 135° plus 270° times the value to radians, measured from the centre (48, 48) of a
	// 96x96 frame with y pointing down. For example, value 0 gives 135°, so 18 px out lands near
	// (35, 60), lower left. Value 1 gives 405°, which is 45°, lower right.
	const double angle = (135. + 270. * normalized + turn) * 3.14159265358979323846 / 180.;
	return {48. + std::cos (angle) * radius, 48. + std::sin (angle) * radius};
}

TEST (EditorArtwork, KnobFramesPointWhereTheValueSays)
{
	auto bitmap = editorDescription ().getBitmap ("Silver_for_Pedals");
	ASSERT_NE (bitmap, nullptr);
	// Frames 0, 15, 31, 47 and 62 map to values frame/62 from 0 to 1. The pointer spot 18 px out
	// must be dark, and the spot opposite it must be light. Frame tops lie at frame × 96.
	for (int frame : {0, 15, 31, 47, 62})
	{
		const double value = frame / 62.;
		const CPoint pointer = onFace (value, 18.), across = onFace (value, 18., 180.);
		const int top = frame * 96;
		EXPECT_LT (luminance (bitmap->getPixel (int (pointer.x), top + int (pointer.y))), 0.2) << "frame " << frame;
		EXPECT_GT (luminance (bitmap->getPixel (int (across.x), top + int (across.y))), 0.4) << "frame " << frame;
	}
}

TEST (EditorArtwork, KnobFramesLeaveRoomForTheLabelAbove)
{
	// The knob group's label overlaps the knob's top rows.
	auto bitmap = editorDescription ().getBitmap ("Silver_for_Pedals");
	ASSERT_NE (bitmap, nullptr);
	// The top 8 rows of all 63 frames must be fully transparent.
	for (int frame = 0; frame < 63; ++frame)
		for (int y = 0; y < 8; ++y)
			for (int x = 0; x < 96; ++x)
				ASSERT_EQ (bitmap->getPixel (x, frame * 96 + y).alpha, 0) << "frame " << frame << " at " << x << "," << y;
}

TEST (EditorArtwork, BackgroundsAreOpaque)
{
	for (const char* name : {"Brisvan_V0020_Container", "Brisvan_V0030_About"})
	{
		auto bitmap = editorDescription ().getBitmap (name);
		ASSERT_NE (bitmap, nullptr);
		// Samples every seventh pixel in both directions, which is enough to catch any transparent
		// patch of size.
		for (int y = 0; y < 679; y += 7)
			for (int x = 0; x < 741; x += 7)
				ASSERT_EQ (bitmap->getPixel (x, y).alpha, 255) << name << " at " << x << "," << y;
	}
}

TEST (EditorArtwork, EnclosureIsLightAndPlainUnderEveryText)
{
	// Labels, value fields and menus draw black text without a background.
	auto& description = editorDescription ();
	// Counts every label and menu visited. Value fields count too, since a CTextEdit is also a
	// CTextLabel.
	int checked = 0;
	for (const char* name : {"Main", "MainR", "Options", "About"})
	{
		// Each view gets a fresh controller for createView.
		PresetController controller;
		auto view = owned (description.createView (name, &controller));
		ASSERT_NE (view, nullptr);
		auto background = view->getBackground ();
		ASSERT_NE (background, nullptr);
		forEachView (view, [&] (CView* v, const CRect& r) {
			if (!dynamic_cast<CTextLabel*> (v) && !dynamic_cast<COptionMenu*> (v))
				return;
			++checked;
			// brightnessIn gives the darkest and brightest background brightness inside the
			// element's rectangle. Above 0.65 with a spread under 0.12 means light and plain
			// enough for black text.
			const auto range = brightnessIn (*background, r);
			EXPECT_GT (range.darkest, 0.65) << name << " at " << r.left << "," << r.top;
			EXPECT_LT (range.brightest - range.darkest, 0.12) << name << " at " << r.left << "," << r.top;
		});
	}
	// 37 texts: 23 labels across the four views, 10 value fields and 4 menus. These match the
	// counts in the document tests.
	EXPECT_EQ (checked, 23 + 10 + 4);
}

TEST (EditorArtwork, FootSwitchIsPaintedUnderTheHitArea)
{
	// The hit area spans (221, 380) to (511, 594). The checks inside sit 7 px in from each edge
	// (228, 504, 387, 587) and must be neutral grey, with red and blue within 12. The centre must
	// be dark.
	for (const char* name : {"Brisvan_V0020_Container", "Brisvan_V0030_About"})
	{
		auto bitmap = editorDescription ().getBitmap (name);
		ASSERT_NE (bitmap, nullptr);
		// Inside (221, 380)–(511, 594): neutral steel and the dark tread;
		// around it: the cream enclosure.
		EXPECT_LT (luminance (bitmap->getPixel (366, 487)), 0.35) << name;
		for (const CPoint inside : {CPoint (228, 487), CPoint (504, 487), CPoint (366, 387), CPoint (366, 587)})
		{
			const CColor c = bitmap->getPixel (int (inside.x), int (inside.y));
			EXPECT_LT (std::abs (c.red - c.blue), 12) << name << " at " << inside.x << "," << inside.y;
		}
		// The checks outside sit 16 px left, 16 px right and 14 px above the hit area. They must
		// be bright and warm, with red exceeding blue by more than 15.
		for (const CPoint outside : {CPoint (205, 487), CPoint (527, 487), CPoint (366, 366)})
		{
			const CColor c = bitmap->getPixel (int (outside.x), int (outside.y));
			EXPECT_GT (luminance (c), 0.7) << name << " at " << outside.x << "," << outside.y;
			EXPECT_GT (c.red - c.blue, 15) << name << " at " << outside.x << "," << outside.y;
		}
	}
}

} // namespace

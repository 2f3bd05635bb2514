// SPDX-License-Identifier: GPL-3.0-or-later
// Views drawn offscreen, checked pixel by pixel.
#include "pixelhelpers.h"

using namespace VSTGUI;
using namespace ToolkitTest;

namespace {

// Draws a bitmap (or part of one) as told.
class BitmapView : public CView
{
public:
	// The bitmap is held through a SharedPointer, so the view keeps it after the caller forgets
	// its own reference. offset picks which point of the bitmap is drawn at the view's top-left,
	// and alpha goes straight to drawBitmap.
	BitmapView (const CRect& r, CBitmap* b, CPoint o, float a) : CView (r), bitmap (b), offset (o), alpha (a) {}
	void draw (CDrawContext* context) override
	{
		context->drawBitmap (bitmap, getViewSize (), offset, alpha);
		setDirty (false);
	}
	SharedPointer<CBitmap> bitmap;
	CPoint offset;
	float alpha;
};

class TextView : public CView
{
public:
	TextView (const CRect& r, std::string t, CHoriTxtAlign a) : CView (r), text (std::move (t)), align (a) {}
	void draw (CDrawContext* context) override
	{
		// The text is drawn big and black so the dark-pixel counts in the alignment test can find
		// its ink.
		context->setFont (kNormalFontBig);
		context->setFontColor (kBlackCColor);
		context->drawString (text.c_str (), getViewSize (), align);
		setDirty (false);
	}
	std::string text;
	CHoriTxtAlign align;
};

// A two-frame film strip: rows 0-9 red, rows 10-19 blue.
SharedPointer<CBitmap> makeStrip ()
{
	// The strip is 10 by 20 points, so an offset of (0,10) shows only the blue second frame.
	auto strip = makeOwned<CBitmap> (10., 20.);
	for (int y = 0; y < 20; ++y)
		for (int x = 0; x < 10; ++x)
			strip->setPixel (x, y, y < 10 ? kRedCColor : kBlueCColor);
	return strip;
}

// Each three bytes become four digits. One or two leftover bytes become a padded group ending in
// '='.
std::string base64 (const std::vector<uint8>& bytes)
{
	static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string out;
	size_t i = 0;
	for (; i + 2 < bytes.size (); i += 3)
	{
		const uint32 v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
		for (int s = 18; s >= 0; s -= 6)
			out += digits[(v >> s) & 63];
		// This check runs after each group of four digits. The first newline goes in when the
		// output reaches 76 characters; counting that newline, the next comes at 153, and so on,
		// so every line holds 76 digits.
		if (out.size () % 77 == 76)
			out += '\n'; // line breaks as documents carry them
	}
	if (i < bytes.size ())
	{
		uint32 v = bytes[i] << 16;
		if (i + 1 < bytes.size ())
			v |= bytes[i + 1] << 8;
		out += digits[(v >> 18) & 63];
		out += digits[(v >> 12) & 63];
		// With a single leftover byte, the third digit is '=' too, e.g. one byte gives two digits
		// followed by "==".
		out += i + 1 < bytes.size () ? digits[(v >> 6) & 63] : '=';
		out += '=';
	}
	return out;
}

// The filled white background makes any area no child paints read as white in the rendered image.
SharedPointer<CViewContainer> whiteContainer (const CRect& r)
{
	auto container = makeOwned<CViewContainer> (r);
	container->setBackgroundColor (kWhiteCColor);
	container->setBackgroundColorDrawStyle (kDrawFilled);
	return container;
}

} // namespace

TEST (ToolkitRendering, ContainerBackgroundAndChildrenInDrawingOrder)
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
	// (2,2) and (26,26) lie outside both children and show the red background. (12,12) lies only
	// in the blue child. (17,17) lies in both children and shows green.
	EXPECT_TRUE (colorNear (image->getPixel (2, 2), kRedCColor));
	EXPECT_TRUE (colorNear (image->getPixel (12, 12), kBlueCColor));
	EXPECT_TRUE (colorNear (image->getPixel (17, 17), kGreenCColor));
	EXPECT_TRUE (colorNear (image->getPixel (26, 26), kRedCColor));
}

TEST (ToolkitRendering, TransparentContainerAndNestedOffsets)
{
	auto outer = whiteContainer (CRect (0, 0, 40, 40));
	auto* inner = new CViewContainer (CRect (10, 10, 30, 30));
	inner->setBackgroundColor (kRedCColor);
	inner->setTransparency (true); // no background: the white shows through
	inner->addView (new SolidView (CRect (5, 5, 10, 10), kBlueCColor)); // at (15, 15) in the outer one
	outer->addView (inner);

	auto image = renderViewToBitmap (outer);
	ASSERT_TRUE (image);
	// (12,12) is inside the inner container but outside its child, which covers 15 to 20 in outer
	// coordinates; (21,21) is just past the child. Both show the outer white.
	EXPECT_TRUE (colorNear (image->getPixel (12, 12), kWhiteCColor));
	EXPECT_TRUE (colorNear (image->getPixel (16, 16), kBlueCColor));
	EXPECT_TRUE (colorNear (image->getPixel (21, 21), kWhiteCColor));
}

TEST (ToolkitRendering, BitmapOffsetSelectsFilmStripFrameAndAlphaBlends)
{
	auto strip = makeStrip ();
	auto container = whiteContainer (CRect (0, 0, 30, 10));
	container->addView (new BitmapView (CRect (0, 0, 10, 10), strip, CPoint (0, 0), 1.f));
	// Offset (0,10) starts drawing at row 10 of the strip, so this view and the next show the blue
	// frame.
	container->addView (new BitmapView (CRect (10, 0, 20, 10), strip, CPoint (0, 10), 1.f));
	container->addView (new BitmapView (CRect (20, 0, 30, 10), strip, CPoint (0, 10), 0.5f));

	auto image = renderViewToBitmap (container);
	ASSERT_TRUE (image);
	EXPECT_TRUE (colorNear (image->getPixel (5, 9), kRedCColor)); // frame 0 only, nothing of frame 1
	EXPECT_TRUE (colorNear (image->getPixel (15, 0), kBlueCColor));
	EXPECT_TRUE (colorNear (image->getPixel (15, 9), kBlueCColor));
	// Blue at half alpha over white gives about (127,127,255); the tolerance of 3 leaves room for
	// rounding.
	EXPECT_TRUE (colorNear (image->getPixel (25, 5), CColor (127, 127, 255), 3));
}

TEST (ToolkitRendering, ScaledFilmStripFrameKeepsItsNeighboursOut)
{
	auto strip = makeStrip ();
	auto container = whiteContainer (CRect (0, 0, 10, 10));
	container->addView (new BitmapView (CRect (0, 0, 10, 10), strip, CPoint (0, 0), 1.f));
	for (double scale : {0.65, 1.25, 1.5})
	{
		auto image = renderViewToBitmap (container, scale);
		ASSERT_TRUE (image);
		// At scale 1.25, 10 points become 12.5 pixels, truncated to 12, so row 11 is checked; at
		// 0.65 the result is 6 and row 5 is checked. Filtering must not blend in the blue of strip
		// row 10.
		const int last = static_cast<int> (10. * scale) - 1; // the last row wholly inside
		EXPECT_TRUE (colorNear (image->getPixel (2, last), kRedCColor, 3)) << "scale " << scale;
	}
}

// The same two-frame strip with twice the pixels per point, in other colours
// (green over yellow), so a picture tells which pixels were drawn.
SharedPointer<CBitmap> makeDoubleStrip ()
{
	auto strip = makeOwned<CBitmap> (20., 40.);
	for (int y = 0; y < 40; ++y)
		for (int x = 0; x < 20; ++x)
			strip->setPixel (x, y, y < 20 ? kGreenCColor : kYellowCColor);
	return strip;
}

TEST (ToolkitRendering, DrawingPicksTheBitmapVariantThatFitsTheDeviceScale)
{
	auto strip = makeStrip ();
	// The double strip is 20 by 40 pixels, exactly twice the 10 by 20 point strip, so it is
	// accepted as the factor-2 variant.
	ASSERT_TRUE (strip->addScaledVariant (makeDoubleStrip ()->getPlatformBitmap (), 2.));
	EXPECT_EQ (strip->getSize (), CPoint (10, 20)) << "sizes stay in points";
	// Only a variant of exactly that many pixels per point is taken.
	EXPECT_FALSE (strip->addScaledVariant (makeOwned<CBitmap> (21., 40.)->getPlatformBitmap (), 2.));
	// A factor of 1 is refused even though the size matches.
	EXPECT_FALSE (strip->addScaledVariant (makeOwned<CBitmap> (10., 20.)->getPlatformBitmap (), 1.));

	auto container = whiteContainer (CRect (0, 0, 10, 10));
	container->addView (new BitmapView (CRect (0, 0, 10, 10), strip, CPoint (0, 10), 1.f));
	const struct
	{
		double scale;
		CColor expected;
	} cases[] = {{0.65, kBlueCColor}, {1., kBlueCColor}, {1.5, kYellowCColor}, {2., kYellowCColor}, {3., kYellowCColor}};
	for (const auto& c : cases)
	{
		auto image = renderViewToBitmap (container, c.scale);
		ASSERT_TRUE (image);
		const int last = static_cast<int> (10. * c.scale) - 1;
		// Column last/2 is sampled at the top, middle and last rows the frame fully covers.
		for (int y : {0, last / 2, last})
			EXPECT_TRUE (colorNear (image->getPixel (last / 2, y), c.expected, 3)) << "scale " << c.scale << " row " << y;
	}
}

TEST (ToolkitRendering, DoubleResolutionVariantIsFoundBesideItsFile)
{
	// Static buffers keep the registered bytes alive beyond the test's scope.
	static std::vector<uint8> single, twice;
	ASSERT_TRUE (makeStrip ()->encodePNG (single));
	ASSERT_TRUE (makeDoubleStrip ()->encodePNG (twice));
	registerResource ("variant_test.png", single.data (), single.size ());
	registerResource ("variant_test@2x.png", twice.data (), twice.size ());
	// Only the plain name is given; the "@2x" file is found beside it by name. Asking for scale 2
	// yields the 20 by 40 bitmap and sets scale to 2, and asking for 1 yields the base bitmap with
	// scale 1.
	auto* loaded = new CBitmap (CResourceDescription ("variant_test.png"));
	double scale = 0.;
	EXPECT_EQ (loaded->getPlatformBitmapForScale (2., scale)->getSize (), CPoint (20, 40));
	EXPECT_EQ (scale, 2.);
	EXPECT_EQ (loaded->getPlatformBitmapForScale (1., scale), loaded->getPlatformBitmap ());
	EXPECT_EQ (scale, 1.);
	loaded->forget ();
	auto alone = makeStrip ();
	EXPECT_FALSE (alone->addVariantsFromResources ("no_such_bitmap.png"));
	// A name with no registered resource and a name without an extension both return false.
	EXPECT_FALSE (alone->addVariantsFromResources ("no_extension"));
	// A file of the wrong size is not taken for the double-resolution one.
	registerResource ("variant_wrong@2x.png", single.data (), single.size ());
	// The "@2x" file registered here holds the 10 by 20 single strip, not twice its size.
	EXPECT_FALSE (alone->addVariantsFromResources ("variant_wrong.png"));
	unregisterResource ("variant_wrong@2x.png");
	unregisterResource ("variant_test.png");
	unregisterResource ("variant_test@2x.png");
}

TEST (ToolkitRendering, DoubleResolutionVariantGoneBeforeItsFirstDrawLeavesTheBitmapItself)
{
	static std::vector<uint8> single, twice;
	ASSERT_TRUE (makeStrip ()->encodePNG (single));
	ASSERT_TRUE (makeDoubleStrip ()->encodePNG (twice));
	registerResource ("variant_gone.png", single.data (), single.size ());
	registerResource ("variant_gone@2x.png", twice.data (), twice.size ());
	auto* loaded = new CBitmap (CResourceDescription ("variant_gone.png"));
	// The variant's file is read when it is first drawn, not kept.
	unregisterResource ("variant_gone@2x.png");
	double scale = 0.;
	// Since the "@2x" file was unregistered before the first request, the base bitmap comes back
	// and scale is set to 1.
	EXPECT_EQ (loaded->getPlatformBitmapForScale (2., scale), loaded->getPlatformBitmap ());
	EXPECT_EQ (scale, 1.);
	loaded->forget ();
	unregisterResource ("variant_gone.png");
}

TEST (ToolkitRendering, BitmapsReadFromPNGAndBase64AndRejectOtherData)
{
	auto strip = makeStrip ();
	std::vector<uint8> png;
	ASSERT_TRUE (strip->encodePNG (png));

	// A PNG round trip keeps the pixels exactly, so the tolerance is 0.
	auto fromPNG = CBitmap::createFromPNG (png.data (), png.size ());
	ASSERT_TRUE (fromPNG);
	EXPECT_EQ (fromPNG->getSize (), CPoint (10, 20));
	EXPECT_TRUE (colorNear (fromPNG->getPixel (3, 15), kBlueCColor, 0));

	// The encoder above breaks long output into lines, so this also checks that createFromBase64
	// accepts line breaks.
	auto fromText = CBitmap::createFromBase64 (base64 (png));
	ASSERT_TRUE (fromText);
	EXPECT_TRUE (colorNear (fromText->getPixel (3, 3), kRedCColor, 0));

	// Truncated and foreign data give no bitmap, and no crash.
	EXPECT_FALSE (CBitmap::createFromPNG (png.data (), png.size () / 2));
	const char notPNG[] = "GIF89a not a png file at all";
	// A GIF header, '*' characters (which are not base64 digits) and a null pointer with a nonzero
	// size must each yield no bitmap.
	EXPECT_FALSE (CBitmap::createFromPNG (notPNG, sizeof (notPNG)));
	EXPECT_FALSE (CBitmap::createFromBase64 ("****"));
	EXPECT_FALSE (CBitmap::createFromPNG (nullptr, 10));
}

TEST (ToolkitRendering, MissingResourceGivesEmptyBitmapThatDrawsNothing)
{
	// The missing resource leaves the bitmap unloaded with width 0. The view draws it anyway, and
	// the white background must still show at (5,5).
	CBitmap* missing = new CBitmap (CResourceDescription ("no-such-bitmap.png"));
	EXPECT_FALSE (missing->isLoaded ());
	EXPECT_EQ (missing->getWidth (), 0);
	auto container = whiteContainer (CRect (0, 0, 10, 10));
	container->addView (new BitmapView (CRect (0, 0, 10, 10), missing, CPoint (), 1.f));
	// The view's SharedPointer keeps the bitmap alive after this reference is dropped.
	missing->forget ();
	auto image = renderViewToBitmap (container);
	ASSERT_TRUE (image);
	EXPECT_TRUE (colorNear (image->getPixel (5, 5), kWhiteCColor));
}

TEST (ToolkitRendering, RegisteredResourceIsFoundWithoutRegardToCase)
{
	auto strip = makeStrip ();
	static std::vector<uint8> png;
	ASSERT_TRUE (strip->encodePNG (png));
	// The resource is registered in mixed case but is loaded, and later unregistered, with a
	// lowercase name.
	registerResource ("Strip_Test.PNG", png.data (), png.size ());
	auto* loaded = new CBitmap (CResourceDescription ("strip_test.png"));
	EXPECT_TRUE (loaded->isLoaded ());
	EXPECT_EQ (loaded->getHeight (), 20);
	loaded->forget ();
	unregisterResource ("strip_test.png");
}

TEST (ToolkitRendering, TextIsDrawnAlignedAndClippedToItsRectangle)
{
	struct Case
	{
		CHoriTxtAlign align;
		bool inkLeft;
		bool inkRight;
	};
	// The box is 200 points wide. Ink in the first or last 40 points shows which edge the short
	// text hugs. Centred text touches neither strip and must show in the middle 40 points instead.
	const Case cases[] = {{kLeftText, true, false}, {kCenterText, false, false}, {kRightText, false, true}};
	for (const auto& c : cases)
	{
		auto container = whiteContainer (CRect (0, 0, 200, 30));
		container->addView (new TextView (CRect (0, 0, 200, 30), "Hi", c.align));
		auto image = renderViewToBitmap (container);
		ASSERT_TRUE (image);
		// More than 20 dark pixels anywhere shows that the text was drawn at all.
		EXPECT_GT (darkPixels (*image, CRect (0, 0, 200, 30)), 20) << "align " << c.align;
		EXPECT_EQ (darkPixels (*image, CRect (0, 0, 40, 30)) > 0, c.inkLeft) << "align " << c.align;
		EXPECT_EQ (darkPixels (*image, CRect (160, 0, 200, 30)) > 0, c.inkRight) << "align " << c.align;
		if (c.align == kCenterText)
		{
			EXPECT_GT (darkPixels (*image, CRect (80, 0, 120, 30)), 0);
		}
	}

	// A long text in a small rectangle stays inside it.
	auto container = whiteContainer (CRect (0, 0, 200, 30));
	// Twenty Ws cannot fit in a 40-point-wide box; any dark pixel right of x=90 would mean the
	// text was drawn outside its rectangle.
	container->addView (new TextView (CRect (50, 5, 90, 25), "WWWWWWWWWWWWWWWWWWWW", kLeftText));
	auto image = renderViewToBitmap (container);
	ASSERT_TRUE (image);
	EXPECT_GT (darkPixels (*image, CRect (50, 5, 90, 25)), 20);
	EXPECT_EQ (darkPixels (*image, CRect (90, 0, 200, 30)), 0);
}

TEST (ToolkitRendering, BuiltInFontsGrowInTheirOrder)
{
	const std::string text = "Sample";
	// Font names take the same "~ " prefix as colours. Comparing the widths of one string shows
	// the relative font sizes.
	const CCoord normal = getBuiltInFont ("~ NormalFont")->getStringWidth (text);
	const CCoord big = getBuiltInFont ("~ NormalFontBig")->getStringWidth (text);
	const CCoord veryBig = getBuiltInFont ("~ NormalFontVeryBig")->getStringWidth (text);
	EXPECT_GT (normal, 0.);
	EXPECT_LT (normal, big);
	EXPECT_LT (big, veryBig);
	EXPECT_NE (getBuiltInFont ("~ SystemFont"), nullptr);
	EXPECT_EQ (getBuiltInFont ("~ NoSuchFont"), nullptr);
}

TEST (ToolkitRendering, GradientAndRoundRectPaths)
{
	class PathView : public CView
	{
	public:
		using CView::CView;
		void draw (CDrawContext* context) override
		{
			// The gradient runs from red at 0 to blue at 1, laid along the view's top edge from
			// left to right. The path has a corner radius of 8.
			auto gradient = owned (CGradient::create (0., 1., kRedCColor, kBlueCColor));
			auto path = owned (context->createRoundRectGraphicsPath (getViewSize (), 8.));
			context->setDrawMode (kAntiAliasing);
			context->fillLinearGradient (path, *gradient, getViewSize ().getTopLeft (),
			                             getViewSize ().getTopRight ());
			setDirty (false);
		}
	};
	auto container = whiteContainer (CRect (0, 0, 100, 40));
	container->addView (new PathView (CRect (0, 0, 100, 40)));
	auto image = renderViewToBitmap (container);
	ASSERT_TRUE (image);
	// Pixels at x=3 and x=96 on the middle row lie near the two ends of the gradient, so one must
	// be mostly red and the other mostly blue.
	const CColor left = image->getPixel (3, 20);
	const CColor right = image->getPixel (96, 20);
	EXPECT_GT (left.red, 200);
	EXPECT_LT (left.blue, 60);
	EXPECT_GT (right.blue, 200);
	EXPECT_LT (right.red, 60);
	// The rounded corner leaves the background showing.
	EXPECT_TRUE (colorNear (image->getPixel (0, 0), kWhiteCColor));
}

TEST (ToolkitRendering, ScaledFrameDrawsItsViewsThroughTheTransform)
{
	auto* frame = new CFrame (CRect (0, 0, 100, 80), nullptr);
	auto* content = new CViewContainer (CRect (0, 0, 100, 80));
	content->setBackgroundColor (kRedCColor);
	content->setBackgroundColorDrawStyle (kDrawFilled);
	content->addView (new SolidView (CRect (50, 40, 100, 80), kBlueCColor));
	frame->addView (content);
	// The frame is enlarged to 150 by 120 and scaled by 1.5, so the 100 by 80 layout fills it and
	// the blue child's corner at (50,40) lands at pixel (75,60).
	frame->setSize (150, 120);
	frame->setTransform (CGraphicsTransform ().scale (1.5, 1.5));

	auto image = renderViewToBitmap (frame);
	ASSERT_TRUE (image);
	EXPECT_EQ (image->getWidth (), 150);
	EXPECT_EQ (image->getHeight (), 120);
	// (70,55) lies before the scaled corner at (75,60) and stays red; (80,65) and the far corner
	// (149,119) are blue.
	EXPECT_TRUE (colorNear (image->getPixel (70, 55), kRedCColor));
	EXPECT_TRUE (colorNear (image->getPixel (80, 65), kBlueCColor));
	EXPECT_TRUE (colorNear (image->getPixel (149, 119), kBlueCColor));

	// Offscreen scale multiplies the pixels, the layout stays.
	auto doubled = renderViewToBitmap (content, 2.);
	ASSERT_TRUE (doubled);
	// At offscreen scale 2, 100 points give 200 pixels. The blue child begins at pixel (100,80),
	// so (99,79) is red and (101,81) is blue.
	EXPECT_EQ (doubled->getWidth (), 200);
	EXPECT_TRUE (colorNear (doubled->getPixel (99, 79), kRedCColor));
	EXPECT_TRUE (colorNear (doubled->getPixel (101, 81), kBlueCColor));
	frame->close ();
}

TEST (ToolkitRendering, PNGFileIsWritten)
{
	auto container = whiteContainer (CRect (0, 0, 12, 8));
	const std::string path = ::testing::TempDir () + "toolkit_render.png";
	ASSERT_TRUE (renderViewToPNG (container, path));
	// Reading the written file back by its path checks that a valid 12 by 8 PNG was produced.
	auto* fromFile = new CBitmap (CResourceDescription (path));
	EXPECT_EQ (fromFile->getSize (), CPoint (12, 8));
	fromFile->forget ();
	std::remove (path.c_str ());
}

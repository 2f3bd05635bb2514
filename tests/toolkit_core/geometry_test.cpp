// SPDX-License-Identifier: GPL-3.0-or-later
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST (ToolkitGeometry, TransformsComposeAndInvert)
{
	CGraphicsTransform t;
	// Scale, translate and rotate are chained on one transform; sending p forward with
	// transformed() and back through inverse() must return it to within 1e-9 on both axes.
	t.scale (2., 3.).translate (10., 20.).rotate (90.);
	const CPoint p (5., 7.);
	CPoint q = t.transformed (p);
	t.inverse ().transform (q);
	EXPECT_NEAR (q.x, p.x, 1e-9);
	EXPECT_NEAR (q.y, p.y, 1e-9);
	// Scale then translate: the translation is not scaled.
	EXPECT_EQ (CGraphicsTransform ().scale (2., 2.).translate (1., 1.).transformed (CPoint (3., 4.)), CPoint (7., 9.));
	// A singular transform inverts to the identity instead of dividing by 0.
	EXPECT_TRUE (CGraphicsTransform (0., 0., 0., 0., 1., 1.).inverse ().isIdentity ());
}

TEST (ToolkitGeometry, RectangleBoundsAndUnions)
{
	CRect a (0, 0, 10, 10);
	// Rectangles that do not overlap bound to an empty rectangle; overlapping ones bound to their
	// intersection, e.g. (5,-5,15,5) inside (0,0,10,10) gives (5,0,10,5).
	EXPECT_TRUE (CRect (a).bound (CRect (20, 20, 30, 30)).isEmpty ());
	EXPECT_EQ (CRect (a).bound (CRect (5, -5, 15, 5)), CRect (5, 0, 10, 5));
	EXPECT_EQ (CRect ().unite (a), a); // an empty rectangle adds nothing
	// (20,20,20,20) has zero width and height, so uniting with it leaves a unchanged, just as the
	// default rectangle did above.
	EXPECT_EQ (CRect (a).unite (CRect (20, 20, 20, 20)), a);
	// The left and top edges count as inside and the right and bottom edges do not: (0,0) is
	// inside, but (10,5) lies on the right edge and is outside.
	EXPECT_TRUE (a.pointInside (CPoint (0, 0)));
	EXPECT_FALSE (a.pointInside (CPoint (10, 5)));
}

TEST (ToolkitColors, NamedColoursAndColourText)
{
	struct Case
	{
		const char* name;
		CColor color;
	};
	// Built-in colour names carry a "~ " prefix. Each lookup starts from (1,2,3,4), so a call that
	// reported success but left the colour untouched would fail the comparison.
	const Case cases[] = {{"~ BlackCColor", kBlackCColor}, {"~ GreyCColor", kGreyCColor},
	                      {"~ WhiteCColor", kWhiteCColor}, {"~ RedCColor", kRedCColor},
	                      {"~ TransparentCColor", kTransparentCColor}};
	for (const auto& c : cases)
	{
		CColor color (1, 2, 3, 4);
		EXPECT_TRUE (getBuiltInColor (c.name, color)) << c.name;
		EXPECT_EQ (color, c.color) << c.name;
	}
	CColor untouched (1, 2, 3, 4);
	// The name without its prefix is not found, a five-digit hex string and one with a non-hex
	// digit are both refused, and the last check shows that none of these failures wrote to the
	// colour.
	EXPECT_FALSE (getBuiltInColor ("BlackCColor", untouched));
	EXPECT_FALSE (parseColorString ("#12345", untouched));
	EXPECT_FALSE (parseColorString ("#c8c8cxff", untouched));
	EXPECT_EQ (untouched, CColor (1, 2, 3, 4));
	CColor parsed;
	// Hex digits are read in either case. Eight digits give red, green, blue and alpha (80 gives
	// 128); six digits give alpha 255.
	EXPECT_TRUE (parseColorString ("#C8c8c880", parsed));
	EXPECT_EQ (parsed, CColor (200, 200, 200, 128));
	EXPECT_TRUE (parseColorString ("#646464", parsed));
	EXPECT_EQ (parsed, CColor (100, 100, 100, 255));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Attribute value texts: points, numbers, truth values and lists.

#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiattributevalues.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace VSTGUI;

namespace {

// Both coordinates start at -1, so a test can see whether a failed read wrote anything.
struct TestPoint
{
	double x {-1.}, y {-1.};
};

// x and y are checked only when valid is true.
struct PointCase
{
	const char* text;
	bool valid;
	double x, y;
};

TEST (UIValueText, PointFormsWithBlanksAroundTheCommaMeanTheSame)
{
	// Blanks on either side of the comma are allowed, but a blank inside a number is not; a
	// missing part, an extra part, letters, another separator, NaN and a value beyond the double
	// range are refused.
	const PointCase cases[] = {
	    {"216 ,375", true, 216, 375},   {"216,375", true, 216, 375},   {"216, 375", true, 216, 375},
	    {" 216 , 375 ", true, 216, 375}, {"0 ,0", true, 0, 0},          {"741 ,679", true, 741, 679},
	    {"1.5,-2.25", true, 1.5, -2.25}, {"+3,4", true, 3, 4},           {"", false, 0, 0},
	    {"12", false, 0, 0},            {"1,", false, 0, 0},           {",2", false, 0, 0},
	    {"1,2,3", false, 0, 0},         {"a,b", false, 0, 0},          {"1;2", false, 0, 0},
	    {"1 2,3", false, 0, 0},         {"nan,1", false, 0, 0},        {"1e999,1", false, 0, 0},
	};
	for (const auto& c : cases)
	{
		UIAttributes attributes;
		attributes.setAttribute ("origin", c.text);
		TestPoint point;
		EXPECT_EQ (attributes.getPointAttribute ("origin", point), c.valid) << '"' << c.text << '"';
		if (c.valid)
		{
			EXPECT_EQ (point.x, c.x) << c.text;
			EXPECT_EQ (point.y, c.y) << c.text;
		}
		else
		{
			// Only x is checked; both fields start at -1, so a failed read must have left the
			// point as it was.
			EXPECT_EQ (point.x, -1.) << "untouched on failure: " << c.text;
		}
	}
	TestPoint missing;
	// An attribute that is not there reads as false.
	EXPECT_FALSE (UIAttributes ().getPointAttribute ("origin", missing));
}

TEST (UIValueText, NumbersIgnoreTheProcessLocale)
{
	// A host may run with a comma as decimal separator.
	const char* previous = std::setlocale (LC_NUMERIC, nullptr);
	std::string saved = previous ? previous : "C";
	// If the German locale is not installed, "C" is set instead, and the test then checks only the
	// plain case.
	if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8") == nullptr)
		std::setlocale (LC_NUMERIC, "C");
	double value = 0.;
	EXPECT_TRUE (UIValueText::parseDouble ("10.25", value));
	EXPECT_EQ (value, 10.25);
	// The name was copied into saved because the string that setlocale returns may be overwritten
	// by a later call.
	std::setlocale (LC_NUMERIC, saved.c_str ());
}

TEST (UIValueText, IntegersAndDoubles)
{
	struct Case
	{
		const char* text;
		bool valid;
		int32_t value;
	} const cases[] = {
	    {"2", true, 2},           {" -7 ", true, -7},       {"131077", true, 131077}, {"0x10", true, 16},
	    {"0xFFFFFFFF", true, -1}, {"2147483648", false, 0}, {"", false, 0},           {"seven", false, 0},
	    {"3x", false, 0},         {"--1", false, 0},        {"+-1", false, 0},
	};
	// "0xFFFFFFFF" gives -1 because hex text is taken as the 32 bits of the value, while the
	// decimal 2147483648, one above the largest int32, is refused; on failure the value keeps
	// 12345.
	for (const auto& c : cases)
	{
		int32_t value = 12345;
		EXPECT_EQ (UIValueText::parseInteger (c.text, value), c.valid) << c.text;
		EXPECT_EQ (value, c.valid ? c.value : 12345) << c.text;
	}
	UIAttributes attributes;
	attributes.setAttribute ("zoom", "10.0");
	int32_t whole = 0;
	// A decimal text with a whole value, such as "10.0", is also read as an integer.
	EXPECT_TRUE (attributes.getIntegerAttribute ("zoom", whole));
	EXPECT_EQ (whole, 10);
	double zoom = 0.;
	EXPECT_TRUE (attributes.getDoubleAttribute ("zoom", zoom));
	EXPECT_EQ (zoom, 10.0);
	// 1e400 is beyond the double range, so it fails as an integer and as a double.
	attributes.setAttribute ("bad", "1e400");
	EXPECT_FALSE (attributes.getIntegerAttribute ("bad", whole));
	EXPECT_FALSE (attributes.getDoubleAttribute ("bad", zoom));
}

TEST (UIValueText, BooleansListsAndRectangles)
{
	UIAttributes attributes;
	attributes.setAttribute ("yes", "true");
	attributes.setAttribute ("other", "1");
	bool flag = false;
	EXPECT_TRUE (attributes.getBooleanAttribute ("yes", flag));
	EXPECT_TRUE (flag);
	// "1" is stored but is not read as a truth value.
	EXPECT_FALSE (attributes.getBooleanAttribute ("other", flag));

	// Items are split at commas, and the blanks around them are removed.
	attributes.setAttribute ("names", "Main, MainR ,Options,About");
	std::vector<std::string> names;
	EXPECT_TRUE (attributes.getStringArrayAttribute ("names", names));
	EXPECT_EQ (names, (std::vector<std::string> {"Main", "MainR", "Options", "About"}));
	// An empty text reads as an empty list and counts as a success.
	attributes.setAttribute ("names", "");
	EXPECT_TRUE (attributes.getStringArrayAttribute ("names", names));
	EXPECT_TRUE (names.empty ());

	struct Rect
	{
		double left {}, top {}, right {}, bottom {};
	} rect;
	// The four numbers are left, top, right and bottom, in that order.
	attributes.setAttribute ("EditorSize", "0, 0, 1024, 768");
	EXPECT_TRUE (attributes.getRectAttribute ("EditorSize", rect));
	EXPECT_EQ (rect.right, 1024);
	EXPECT_EQ (rect.bottom, 768);

	TestPoint written;
	written.x = 2.5;
	written.y = 700;
	// A write and a read in turn must give back the same point, the fraction 2.5 included.
	attributes.setPointAttribute ("size", written);
	TestPoint read;
	EXPECT_TRUE (attributes.getPointAttribute ("size", read));
	EXPECT_EQ (read.x, 2.5);
	EXPECT_EQ (read.y, 700);
}

} // namespace

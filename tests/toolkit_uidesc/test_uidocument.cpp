// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a UI description document into its tables, and failing cleanly on
// malformed or truncated text.

#include "fixturefiles.h"

#include "vstgui/uidescription/uidocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace VSTGUI;
using namespace BrisvanTest;

namespace {

// Checks one entry from each table the fixture fills: fonts, colors, gradients, bitmaps, control
// tags, variables, custom attributes and templates.
TEST (UIDocument, ReadsEverySection)
{
	const std::string text = readFixture ("document.uidesc");
	ASSERT_FALSE (text.empty ());
	UIDocument document;
	ASSERT_TRUE (document.load (text.data (), text.size ()));

	ASSERT_EQ (document.fonts.count ("Title"), 1u);
	EXPECT_EQ (*document.fonts["Title"].getAttributeValue ("font-name"), "Sans");

	// Colour values are compared as text, so the case of the hex digits stays as written in the
	// fixture: lower case here, upper case on the next line.
	EXPECT_EQ (document.colors.at ("kLightGreyCColor"), "#c8c8c8ff");
	EXPECT_EQ (document.colors.at ("HalfRed"), "#FF000080");

	ASSERT_EQ (document.gradients.count ("Flat"), 1u);
	ASSERT_EQ (document.gradients["Flat"].size (), 2u);
	// The second stop of "Flat" keeps its colour as the name from the colors section and is not
	// replaced by that colour's hex text.
	EXPECT_EQ (document.gradients["Flat"][1].start, 1.);
	EXPECT_EQ (document.gradients["Flat"][1].color, "kLightGreyCColor");

	ASSERT_EQ (document.bitmaps.count ("Strip"), 1u);
	const auto& strip = document.bitmaps["Strip"];
	EXPECT_TRUE (strip.hasData);
	// The expected prefix must sit at the first non-blank character of the data, so blanks left
	// from the element's text may come before it but nothing else may.
	EXPECT_EQ (strip.base64Data.find ("iVBORw0KGgo"), strip.base64Data.find_first_not_of (" \t\r\n"));
	EXPECT_EQ (*strip.attributes.getAttributeValue ("path"), "Strip.png");
	EXPECT_FALSE (document.bitmaps["NoData"].hasData);

	EXPECT_EQ (document.controlTags.at ("Gain"), 7);
	// 131077 is above 65535, so the whole value is kept and not cut to 16 bits.
	EXPECT_EQ (document.controlTags.at ("Big"), 131077);
	// A tag whose text is not an integer is left out of the table rather than stored as zero.
	EXPECT_EQ (document.controlTags.count ("NotANumber"), 0u);

	EXPECT_EQ (*document.variables["Caption"].getAttributeValue ("value"), "Chorus");

	int32_t knobAction = 0;
	EXPECT_TRUE (document.customAttributes["Settings"].getIntegerAttribute ("KnobAction", knobAction));
	EXPECT_EQ (knobAction, 2);
	// The "name" that keys the block is not kept among the block's own attributes.
	EXPECT_FALSE (document.customAttributes["Settings"].hasAttribute ("name"));

	EXPECT_EQ (document.templateNames, (std::vector<std::string> {"Editor", "Group", "Inner"}));
	// The custom block holds a template of its own; it must stay out of both the template table
	// and the name list above.
	EXPECT_EQ (document.templates.count ("DesignCopy"), 0u) << "templates in the custom block are not the document's";
	ASSERT_EQ (document.templates.count ("Group"), 1u);
	EXPECT_EQ (document.templates["Group"]->children.size (), 2u);
}

// Each text is empty, not XML, unterminated, under a wrong or repeated root, or carries a
// duplicate attribute or an undefined entity; each must make load return false.
TEST (UIDocument, RejectsWhatIsNotOneCompleteDocument)
{
	const char* const texts[] = {
	    "",
	    "   ",
	    "not xml at all",
	    "<vstgui-ui-description version=\"1\">",
	    "<vstgui-ui-description version=\"1\"><colors></vstgui-ui-description>",
	    "<other-root/>",
	    "<vstgui-ui-description/><vstgui-ui-description/>",
	    "<vstgui-ui-description version=\"1\"><template name=\"a\" size=\"1,1\"></vstgui-ui-description>",
	    "<vstgui-ui-description a=\"1\" a=\"2\"/>",
	    "<vstgui-ui-description>&undefined;</vstgui-ui-description>",
	};
	for (const char* text : texts)
	{
		UIDocument document;
		EXPECT_FALSE (document.load (text, std::strlen (text))) << text;
		// A failed load must leave no template behind, not a partly filled table.
		EXPECT_TRUE (document.templates.empty ());
	}
	UIDocument document;
	// A null pointer is refused whatever length comes with it, zero included.
	EXPECT_FALSE (document.load (nullptr, 10));
	EXPECT_FALSE (document.load (nullptr, 0));
}

TEST (UIDocument, EveryTruncationOfADocumentFailsCleanly)
{
	const std::string text = readFixture ("document.uidesc");
	// end is one past the last '>', so any trailing newline is not part of the cut; the length end
	// itself is checked after the loop.
	const auto end = text.rfind ('>') + 1;
	for (std::size_t length = 0; length < end; ++length)
	{
		// A copy of exactly `length` bytes, so a read past it is caught by the
		// address sanitizer.
		std::unique_ptr<char[]> cut (new char[length == 0 ? 1 : length]);
		std::memcpy (cut.get (), text.data (), length);
		UIDocument document;
		// ASSERT stops at the first accepted prefix, so one failure is reported and not hundreds.
		ASSERT_FALSE (document.load (cut.get (), length)) << "cut at " << length;
	}
	UIDocument document;
	// The text up to the last '>' loads, which shows that each failure in the loop comes from the
	// cut and not from the fixture.
	EXPECT_TRUE (document.load (text.data (), end));
}

// 5000 views are nested inside one template and closed correctly; the load must still fail because
// the nesting is too deep.
TEST (UIDocument, DeepNestingIsRefused)
{
	std::string text = "<vstgui-ui-description><template name=\"deep\" class=\"CViewContainer\">";
	for (int level = 0; level < 5000; ++level)
		text += "<view class=\"CViewContainer\">";
	for (int level = 0; level < 5000; ++level)
		text += "</view>";
	text += "</template></vstgui-ui-description>";
	UIDocument document;
	EXPECT_FALSE (document.load (text.data (), text.size ()));
}

// Of two templates named "A", only the first is kept, and a template without a name is dropped,
// while two custom blocks named "S" are merged; absent sections leave their tables empty.
TEST (UIDocument, MissingSectionsAndLaterDuplicates)
{
	const std::string text = "<vstgui-ui-description version=\"1\">"
	                         "<template name=\"A\" size=\"1,1\"/>"
	                         "<template name=\"A\" size=\"2,2\"/>"
	                         "<template size=\"3,3\"/>"
	                         "<custom><attributes name=\"S\" a=\"1\"/><attributes name=\"S\" b=\"2\"/></custom>"
	                         "</vstgui-ui-description>";
	UIDocument document;
	ASSERT_TRUE (document.load (text.data (), text.size ()));
	EXPECT_EQ (document.templateNames, std::vector<std::string> {"A"});
	EXPECT_EQ (*document.templates["A"]->attributes.getAttributeValue ("size"), "1,1");
	// Together with the next check, this shows that the second "S" block adds its attributes to
	// the first instead of replacing it.
	EXPECT_TRUE (document.customAttributes["S"].hasAttribute ("a"));
	EXPECT_TRUE (document.customAttributes["S"].hasAttribute ("b"));
	EXPECT_TRUE (document.colors.empty ());
	EXPECT_TRUE (document.bitmaps.empty ());
}

} // namespace

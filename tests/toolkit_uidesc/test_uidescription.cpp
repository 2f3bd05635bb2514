// SPDX-License-Identifier: GPL-3.0-or-later
// Resources of a UI description and the views it makes: templates inside
// templates, attribute override, the controller's hooks, sub-controllers and
// tag resolution, and a template drawn offscreen checked pixel by pixel.

#include "fixturefiles.h"
#include "testcontroller.h"

#include "vstgui/cbitmap.h"
#include "vstgui/cframe.h"
#include "vstgui/cgradient.h"
#include "vstgui/offscreenrenderer.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VSTGUI;
using namespace BrisvanTest;

namespace {

// Checks a UI description parsed from views.uidesc: named colours, fonts, gradients, bitmaps and
// variables, custom and template attributes, and views built from nested templates with attribute
// overrides. It also covers the controller's hooks and sub-controller scopes, and a template
// rendered offscreen at double scale. loadViews parses the fixture again for each test, and
// containerAt reaches a child container by index. Tests read RecordingController's lists to learn
// which hooks createView called and in what order.
SharedPointer<UIDescription> loadViews ()
{
	auto description = owned (new UIDescription (CResourceDescription (fixturePath ("views.uidesc"))));
	// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
	// void. A failed parse is still reported as a failure.
	EXPECT_TRUE (description->parse ());
	return description;
}

CViewContainer* containerAt (CView* view, uint32 index)
{
	auto container = dynamic_cast<CViewContainer*> (view);
	// Gives null when view is not a container or its child at index is not one.
	return container ? dynamic_cast<CViewContainer*> (container->getView (index)) : nullptr;
}

TEST (UIDescription, ParsesFromFileOrMemoryAndFailsCleanly)
{
	auto fromFile = loadViews ();
	EXPECT_TRUE (fromFile->hasTemplate ("Editor"));

	const std::string text = readFixture ("views.uidesc");
	// Parsing the same text from memory must give the same template names in the same order.
	auto fromMemory = owned (new UIDescription (text.data (), text.size ()));
	EXPECT_TRUE (fromMemory->parse ());
	EXPECT_EQ (fromMemory->getTemplateNames (), fromFile->getTemplateNames ());

	auto missing = owned (new UIDescription (CResourceDescription ("/nonexistent/none.uidesc")));
	EXPECT_FALSE (missing->parse ());
	RecordingController controller;
	EXPECT_EQ (missing->createView ("Editor", &controller), nullptr);

	// Half of the text leaves the XML unfinished, so parsing fails, and later lookups give null
	// instead of partial results.
	auto truncated = owned (new UIDescription (text.data (), text.size () / 2));
	EXPECT_FALSE (truncated->parse ());
	EXPECT_EQ (truncated->createView ("Editor", &controller), nullptr);
	EXPECT_EQ (truncated->getViewAttributes ("Editor"), nullptr);
}

TEST (UIDescription, ResolvesNamedResources)
{
	auto description = loadViews ();
	CColor color;
	// A "~ " prefix names a built-in colour.
	EXPECT_TRUE (description->getColor ("~ BlackCColor", color));
	EXPECT_EQ (color, kBlackCColor);
	EXPECT_TRUE (description->getColor ("#10203040", color));
	// Eight hex digits read as red, green, blue and alpha: 0x10, 0x20, 0x30 and 0x40.
	EXPECT_EQ (color, CColor (0x10, 0x20, 0x30, 0x40));
	EXPECT_TRUE (description->getColor ("Alias", color)) << "a document colour naming another";
	EXPECT_EQ (color, CColor (0, 0, 255, 255));
	// Seeded with red to show that failed lookups leave the output untouched.
	color = kRedCColor;
	// A colour whose name leads back to itself fails instead of resolving.
	EXPECT_FALSE (description->getColor ("SelfLoop", color));
	EXPECT_FALSE (description->getColor ("NoSuchColour", color));
	EXPECT_EQ (color, kRedCColor);

	EXPECT_EQ (description->getFont ("~ NormalFont"), kNormalFont);
	auto caption = description->getFont ("Caption");
	ASSERT_NE (caption, nullptr);
	EXPECT_EQ (caption->getName (), "Sans");
	EXPECT_EQ (caption->getSize (), 13.);
	EXPECT_EQ (caption->getStyle (), kBoldFace | kItalicFace);
	EXPECT_EQ (description->getFont ("NoSuchFont"), nullptr);

	auto gradient = description->getGradient ("Flat");
	ASSERT_NE (gradient, nullptr);
	ASSERT_EQ (gradient->getColorStops ().size (), 2u);
	EXPECT_EQ (gradient->getColorStops ().rbegin ()->second, CColor (0, 0, 255, 255));

	auto strip = description->getBitmap ("Strip");
	ASSERT_NE (strip, nullptr);
	EXPECT_EQ (strip->getWidth (), 4.);
	EXPECT_EQ (strip->getHeight (), 8.);
	EXPECT_EQ (strip->getPixel (1, 1), kRedCColor);
	EXPECT_EQ (strip->getPixel (1, 6), kGreenCColor);
	// A second lookup returns the same pointer, so bitmaps are cached by name.
	EXPECT_EQ (description->getBitmap ("Strip"), strip) << "one bitmap per name";
	auto corrupt = description->getBitmap ("Corrupt");
	ASSERT_NE (corrupt, nullptr) << "undecodable data gives an empty bitmap";
	EXPECT_EQ (corrupt->getWidth (), 0.);
	EXPECT_EQ (description->getBitmap ("NotInTheDocument"), nullptr);

	double width = 0.;
	std::string caption_text;
	EXPECT_TRUE (description->getVariable ("Width", width));
	EXPECT_EQ (width, 42.5);
	EXPECT_TRUE (description->getVariable ("Caption", caption_text));
	EXPECT_EQ (caption_text, "Chorus");
	// Caption holds text, so asking for it as a number fails.
	EXPECT_FALSE (description->getVariable ("Caption", width));
}

TEST (UIDescription, CustomAttributesAndTemplateAttributes)
{
	auto description = loadViews ();
	int32 knobAction = 0;
	// With false the call only looks up. With true, a miss creates an empty set that later lookups
	// return.
	ASSERT_NE (description->getCustomAttributes ("Settings", false), nullptr);
	EXPECT_TRUE (description->getCustomAttributes ("Settings", false)->getIntegerAttribute ("KnobAction", knobAction));
	EXPECT_EQ (knobAction, 2);
	EXPECT_EQ (description->getCustomAttributes ("Missing", false), nullptr);
	UIAttributes* created = description->getCustomAttributes ("Missing", true);
	ASSERT_NE (created, nullptr);
	EXPECT_TRUE (created->empty ());
	EXPECT_EQ (description->getCustomAttributes ("Missing", false), created);

	auto editor = description->getViewAttributes ("Editor");
	ASSERT_NE (editor, nullptr);
	CPoint size;
	EXPECT_TRUE (editor->getPointAttribute ("size", size));
	EXPECT_EQ (size, CPoint (100, 60));
	EXPECT_EQ (description->getViewAttributes ("Nope"), nullptr);
}

TEST (UIDescription, BuildsTemplatesInsideTemplatesWithOverrides)
{
	auto description = loadViews ();
	RecordingController controller;
	auto editor = owned (description->createView ("Editor", &controller));
	ASSERT_NE (editor, nullptr);
	EXPECT_EQ (editor->getViewSize (), CRect (0, 0, 100, 60));
	auto container = dynamic_cast<CViewContainer*> (editor.get ());
	ASSERT_NE (container, nullptr);
	// The element of unknown class is left out; the others stay in order.
	ASSERT_EQ (container->getNbViews (), 5u);

	// The origin "10 ,10", with its odd spacing, still parses.
	EXPECT_EQ (container->getView (0)->getViewSize (), CRect (10, 10, 30, 30)) << "origin \"10 ,10\"";
	auto group = containerAt (editor, 1);
	ASSERT_NE (group, nullptr);
	// The element places template Group at 40,10 and keeps the template's 30 by 30 size.
	EXPECT_EQ (group->getViewSize (), CRect (40, 10, 70, 40)) << "the element's origin wins, the template's size stays";
	EXPECT_EQ (group->getBackgroundColor (), CColor (255, 255, 0, 255));
	auto inner = containerAt (group, 0);
	ASSERT_NE (inner, nullptr);
	EXPECT_EQ (inner->getViewSize (), CRect (5, 5, 15, 15));
	EXPECT_EQ (inner->getBackgroundColor (), CColor (255, 0, 255, 255));

	// An element naming a missing template is built from its own attributes, 5 by 5 at 70,40.
	EXPECT_EQ (container->getView (2)->getViewSize (), CRect (70, 40, 75, 45)) << "a missing template leaves the element";

	// The controller's view for a custom-view name gets the class's attributes.
	auto special = dynamic_cast<SpecialContainer*> (container->getView (3));
	ASSERT_NE (special, nullptr);
	EXPECT_EQ (special->getViewSize (), CRect (0, 50, 10, 60));
	EXPECT_EQ (special->getBackgroundColor (), kWhiteCColor);
	EXPECT_EQ (controller.customNames, std::vector<std::string> {"Special"}) << "an empty custom-view-name means none";
	EXPECT_TRUE (container->getView (4)->getTransparency ());

	// Every view made was shown to the controller, the template's last.
	EXPECT_EQ (controller.verified.size (), 7u);
	// Seven views: the root, its five children, and Inner inside Group.
	EXPECT_EQ (controller.verified.back (), editor.get ());
}

TEST (UIDescription, TemplateThatContainsItselfEnds)
{
	auto description = loadViews ();
	RecordingController controller;
	auto loop = owned (description->createView ("Loop", &controller));
	ASSERT_NE (loop, nullptr);
	// The self-reference inside Loop is dropped, leaving an empty container.
	EXPECT_EQ (dynamic_cast<CViewContainer*> (loop.get ())->getNbViews (), 0u);
	EXPECT_EQ (description->createView ("NoSuchTemplate", &controller), nullptr);
}

TEST (UIDescription, ResolvesTagsAndListenersPerControllerScope)
{
	auto description = loadViews ();
	RecordingController controller;
	auto view = owned (description->createView ("Controls", &controller));
	ASSERT_NE (view, nullptr);
	auto root = dynamic_cast<CViewContainer*> (view.get ());

	auto gain = dynamic_cast<CControl*> (root->getView (0));
	ASSERT_NE (gain, nullptr);
	// The tag name in the document resolved to 7.
	EXPECT_EQ (gain->getTag (), 7);
	EXPECT_EQ (gain->getListener (), &controller);
	// Minimum, maximum, default value and wheel increment all come from attributes.
	EXPECT_EQ (gain->getMin (), -1.f);
	EXPECT_EQ (gain->getMax (), 2.f);
	EXPECT_EQ (gain->getDefaultValue (), 0.25f);
	EXPECT_EQ (gain->getWheelInc (), 0.5f);
	EXPECT_EQ (dynamic_cast<CControl*> (root->getView (1))->getTag (), 99) << "the controller may change a tag";
	EXPECT_EQ (dynamic_cast<CControl*> (root->getView (2))->getTag (), 42) << "a number in place of a name";
	EXPECT_EQ (dynamic_cast<CControl*> (root->getView (3))->getTag (), -1) << "an unknown name";

	// The listener heard of each tag with the listener already set.
	ASSERT_GE (controller.tagEvents.size (), 4u);
	// tagEvents[0] belongs to gain, the first control made.
	EXPECT_EQ (controller.tagEvents[0].control, gain);
	EXPECT_EQ (controller.tagEvents[0].tag, 7);
	EXPECT_EQ (controller.tagEvents[0].listener, &controller);

	// Below "Linker" the sub-controller is in charge, at every depth.
	EXPECT_EQ (controller.subControllerNames, (std::vector<std::string> {"Linker", "NotKnown"}));
	auto linked = containerAt (view, 4);
	ASSERT_NE (linked, nullptr);
	auto linkedGain = dynamic_cast<CControl*> (linked->getView (0));
	// deepRate sits in a container nested under linked, so it tests the sub-controller's reach
	// below the first level.
	auto deepRate = dynamic_cast<CControl*> (containerAt (linked, 1)->getView (0));
	ASSERT_NE (linkedGain, nullptr);
	ASSERT_NE (deepRate, nullptr);
	auto sub = dynamic_cast<TestSubController*> (linkedGain->getListener ());
	ASSERT_NE (sub, nullptr);
	EXPECT_EQ (deepRate->getListener (), sub);
	// Tags below Linker are resolved by the sub-controller, giving 7 and 1.
	EXPECT_EQ (linkedGain->getTag (), 7);
	EXPECT_EQ (deepRate->getTag (), 1);
	EXPECT_EQ (sub->ownTagEvents, (std::vector<CControl*> {linkedGain, deepRate}));
	EXPECT_TRUE (std::find (sub->verified.begin (), sub->verified.end (), linkedGain) != sub->verified.end ());
	EXPECT_TRUE (std::find (controller.verified.begin (), controller.verified.end (), linked) !=
	             controller.verified.end ())
	    << "the element that names the sub-controller is verified by the outer one";

	// An unknown sub-controller name keeps the controller in charge.
	auto unknownScope = containerAt (view, 5);
	ASSERT_NE (unknownScope, nullptr);
	EXPECT_EQ (dynamic_cast<CControl*> (unknownScope->getView (0))->getListener (), &controller);

	// The sub-controller lives exactly as long as its view.
	EXPECT_EQ (controller.subControllersAlive, 1);
	// Dropping the last reference to the view destroys it together with its sub-controller.
	view = nullptr;
	EXPECT_EQ (controller.subControllersAlive, 0);
}

TEST (UIDescription, TemplateRendersOffscreen)
{
	auto description = loadViews ();
	RecordingController controller;
	auto editor = owned (description->createView ("Editor", &controller));
	ASSERT_NE (editor, nullptr);
	// Scale 2 doubles the 100 by 60 template to 200 by 120 pixels.
	auto image = renderViewToBitmap (editor, 2.);
	ASSERT_NE (image, nullptr);
	ASSERT_EQ (image->getWidth (), 200.);
	ASSERT_EQ (image->getHeight (), 120.);
	// Probe coordinates are image pixels, twice the view point. The +1 lands half a point past an
	// edge: 2·10+1 = 21 is view 10.5, inside the red view, while 2·9+1 = 19 is view 9.5, outside
	// it.
	struct Probe
	{
		int x, y;
		CColor expected;
	} const probes[] = {
	    {2 * 5, 2 * 5, CColor (0, 0, 255, 255)},     // background
	    {2 * 9 + 1, 2 * 9 + 1, CColor (0, 0, 255, 255)}, // just outside "10 ,10"
	    {2 * 10 + 1, 2 * 10 + 1, kRedCColor},         // just inside
	    {2 * 42, 2 * 12, CColor (255, 255, 0, 255)},   // template "Group"
	    {2 * 47, 2 * 17, CColor (255, 0, 255, 255)},   // "Inner" inside "Group"
	    {2 * 72, 2 * 42, CColor (0, 255, 0, 255)},     // element with a missing template
	    {2 * 5, 2 * 55, kWhiteCColor},                 // the controller's own view
	};
	for (const auto& probe : probes)
		EXPECT_EQ (image->getPixel (probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
}

} // namespace

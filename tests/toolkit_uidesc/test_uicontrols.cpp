// SPDX-License-Identifier: GPL-3.0-or-later
// A layout of the toolkit's controls: each class made with its attributes, a
// knob's film-strip frame picked by its value, and a click on a segment
// switching the view container.

#include "fixturefiles.h"
#include "testcontroller.h"

#include "vstgui/cframe.h"
#include "vstgui/controls/canimknob.h"
#include "vstgui/controls/conoffbutton.h"
#include "vstgui/controls/coptionmenu.h"
#include "vstgui/controls/csegmentbutton.h"
#include "vstgui/controls/cslider.h"
#include "vstgui/controls/ctextbutton.h"
#include "vstgui/controls/ctextedit.h"
#include "vstgui/controls/cvumeter.h"
#include "vstgui/controls/cxypad.h"
#include "vstgui/offscreenrenderer.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/uiviewswitchcontainer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using namespace BrisvanTest;

namespace {

// Loads a control layout description and checks the views it builds. The checks cover the
// attributes each control class reads back through its getters, an animated knob drawing the
// film-strip frame that matches its value, and a mouse click on a segment button switching a view
// container. findView walks a view tree depth first and returns the first view of the wanted type
// that passes the match, so tests need no fixed child indices. LayoutFixture parses the file again
// for each test and gives every created view the same RecordingController.
template <class T>
T* findView (CView* view, const std::function<bool (T*)>& match = [] (T*) { return true; })
{
	// A view is checked before its children, so a container of type T that passes the match hides
	// any T nested inside it.
	if (auto typed = dynamic_cast<T*> (view); typed && match (typed))
		return typed;
	// Children are searched in index order, and each subtree is searched fully before the next
	// sibling.
	if (auto container = dynamic_cast<CViewContainer*> (view))
		for (uint32 index = 0; index < container->getNbViews (); ++index)
			if (auto found = findView<T> (container->getView (index), match))
				return found;
	return nullptr;
}

struct LayoutFixture : ::testing::Test
{
	void SetUp () override
	{
		description = owned (new UIDescription (CResourceDescription (fixturePath ("controls.uidesc"))));
		// A fatal failure in SetUp keeps the test body from running against an unparsed
		// description.
		ASSERT_TRUE (description->parse ());
	}
	SharedPointer<UIDescription> description;
	// Passed as the controller to each createView; tests read back what it recorded, such as
	// customNames and changed.
	RecordingController controller;
};

// Used to turn the degrees written in the layout into the radians the knob reports.
constexpr float kPi = 3.14159265f;

TEST_F (LayoutFixture, MakesEachClassWithItsAttributes)
{
	auto main = owned (description->createView ("Main", &controller));
	ASSERT_NE (main, nullptr);

	auto knob = findView<CAnimKnob> (main);
	ASSERT_NE (knob, nullptr);
	EXPECT_EQ (knob->getViewSize (), CRect (5, 20, 15, 30)) << "origin \"5 ,20\" in its group";
	EXPECT_EQ (knob->getTag (), 1);
	EXPECT_EQ (knob->getListener (), &controller);
	// 135 degrees comes back as 135/180·π ≈ 2.356, and 270 degrees as ≈ 4.712.
	EXPECT_NEAR (knob->getStartAngle (), 135.f / 180.f * kPi, 1e-5f);
	EXPECT_NEAR (knob->getRangeAngle (), 270.f / 180.f * kPi, 1e-5f);
	EXPECT_EQ (knob->getZoomFactor (), 10.f);
	// Three sub-pixmaps, each 10 high, make up the knob's film strip.
	EXPECT_EQ (knob->getNumSubPixmaps (), 3);
	EXPECT_EQ (knob->getHeightOfOneImage (), 10.);
	EXPECT_EQ (knob->getDefaultValue (), 0.5f);
	ASSERT_NE (knob->getBackground (), nullptr);

	// CTextEdit derives from CTextLabel, so the match rules out edits to reach the plain label.
	auto label = findView<CTextLabel> (main, [] (CTextLabel* l) { return !dynamic_cast<CTextEdit*> (l); });
	ASSERT_NE (label, nullptr);
	EXPECT_EQ (label->getText (), "Rate");
	EXPECT_EQ (label->getFont (), kNormalFontBig);
	EXPECT_EQ (label->getShadowColor (), kRedCColor);
	EXPECT_EQ (label->getRoundRectRadius (), 6.);
	EXPECT_TRUE (label->getTransparency ());
	EXPECT_EQ (label->getTag (), -1);

	auto edit = findView<CTextEdit> (main);
	ASSERT_NE (edit, nullptr);
	// Building Main asked the controller for exactly one custom view name.
	EXPECT_EQ (controller.customNames, std::vector<std::string> {"UnitsEdit"});
	EXPECT_EQ (edit->getText (), "1234.56");
	EXPECT_FALSE (edit->getImmediateTextChange ());
	// Styles are bit flags, so each one is tested with a mask.
	EXPECT_TRUE (edit->getStyle () & kNoFrame);
	EXPECT_EQ (edit->getPrecision (), 2);
	EXPECT_EQ (edit->getTag (), 1);

	auto button = findView<COnOffButton> (main);
	ASSERT_NE (button, nullptr);
	EXPECT_EQ (button->getTag (), 39);
	EXPECT_EQ (button->getHeightOfOneImage (), 8.);

	// A separate template, built with the same controller.
	auto options = owned (description->createView ("Options", &controller));
	ASSERT_NE (options, nullptr);
	auto menu = findView<COptionMenu> (options);
	ASSERT_NE (menu, nullptr);
	EXPECT_TRUE (menu->getStyle () & kCheckStyle);
	EXPECT_FALSE (menu->getStyle () & kPopupStyle);
	EXPECT_TRUE (menu->getStyle () & kRoundRectStyle);
	EXPECT_EQ (menu->getTag (), 5);
	auto textButton = findView<CTextButton> (options);
	ASSERT_NE (textButton, nullptr);
	EXPECT_EQ (textButton->getTitle (), "Link");
	EXPECT_EQ (textButton->getStyle (), CTextButton::kOnOffStyle);
	auto slider = findView<CVerticalSlider> (options);
	// Casting to CVerticalSlider succeeds only if the orientation attribute picked that subclass.
	ASSERT_NE (slider, nullptr) << "orientation \"vertical\" makes a vertical slider";
	EXPECT_NE (slider->getHandle (), nullptr);
	EXPECT_TRUE (slider->getDrawStyle () & CSlider::kDrawBack);
	auto meter = findView<CVuMeter> (options);
	ASSERT_NE (meter, nullptr);
	EXPECT_NE (meter->getOnBitmap (), nullptr);
	EXPECT_NE (findView<CXYPad> (options), nullptr);

	auto editor = owned (description->createView ("Editor", &controller));
	auto segments = findView<CSegmentButton> (editor);
	ASSERT_NE (segments, nullptr);
	ASSERT_EQ (segments->getSegments ().size (), 2u);
	EXPECT_EQ (segments->getSegments ()[1].name, "Options");
	EXPECT_EQ (segments->getTextColorHighlighted (), kWhiteCColor);
	ASSERT_NE (segments->getGradient (), nullptr);
	// begin() of the colour stops is the stop with the lowest offset.
	EXPECT_EQ (segments->getGradient ()->getColorStops ().begin ()->second, CColor (200, 200, 200, 255));
	EXPECT_EQ (segments->getTag (), 29);
}

TEST_F (LayoutFixture, KnobShowsTheFrameOfItsValue)
{
	struct Case
	{
		float value;
		CColor frame;
	} const cases[] = {{0.f, kRedCColor}, {0.5f, kGreenCColor}, {1.f, kBlueCColor}};
	for (const auto& c : cases)
	{
		// A fresh group for each case, so the value set in an earlier case cannot carry over.
		auto group = owned (description->createView ("Knob Group", &controller));
		ASSERT_NE (group, nullptr);
		auto knob = findView<CAnimKnob> (group);
		ASSERT_NE (knob, nullptr);
		knob->setValue (c.value);
		auto image = renderViewToBitmap (group);
		ASSERT_NE (image, nullptr);
		// (10, 25) is the centre of the knob at 5,20–15,30. With three frames, value 0 picks the
		// first frame, 0.5 the middle one and 1 the last.
		EXPECT_EQ (image->getPixel (10, 25), c.frame) << c.value;
	}
}

TEST_F (LayoutFixture, SegmentClickSwitchesTheViewContainer)
{
	// Mouse events reach the segment button only through a frame.
	auto frame = owned (new CFrame (CRect (0, 0, 200, 120), nullptr));
	// Not wrapped in owned: the frame takes the view over once it is added, and removeAll drops
	// it.
	auto editor = description->createView ("Editor", &controller);
	ASSERT_NE (editor, nullptr);
	frame->addView (editor);
	auto switcher = findView<UIViewSwitchContainer> (editor);
	ASSERT_NE (switcher, nullptr);
	// Before any click, the first template is shown, which holds the knob.
	EXPECT_EQ (switcher->getCurrentViewIndex (), 0);
	EXPECT_NE (findView<CAnimKnob> (switcher), nullptr);

	// A click on the right half of the segment button ("Options").
	CPoint where (150, 110);
	// The mouse-down must be handled for the frame to send the matching mouse-up to the button.
	EXPECT_NE (frame->onMouseDown (where, CButtonState (kLButton)), kMouseEventNotHandled);
	where (150, 110);
	frame->onMouseUp (where, CButtonState (kLButton));
	// Exactly one value change reaches the controller, from the segment button with tag 29.
	ASSERT_EQ (controller.changed.size (), 1u);
	EXPECT_EQ (controller.changed[0]->getTag (), 29);

	// Without this call, the index would stay at 0 until the timer fires.
	switcher->updateFromSwitchControl (); // what its timer does
	EXPECT_EQ (switcher->getCurrentViewIndex (), 1);
	// Switching removes the views of the template shown before.
	EXPECT_EQ (findView<CAnimKnob> (switcher), nullptr) << "the previous template is gone";
	EXPECT_NE (findView<COptionMenu> (switcher), nullptr);
	// Takes the editor out of the frame before the frame is released at the end of the test.
	frame->removeAll ();
}

} // namespace

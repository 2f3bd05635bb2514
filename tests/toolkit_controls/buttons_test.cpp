// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap and text buttons: momentary against toggling behaviour, what the
// listener hears, and what is drawn.
#include "controltesthelpers.h"

#include "vstgui/controls/ckickbutton.h"
#include "vstgui/controls/conoffbutton.h"
#include "vstgui/controls/ctextbutton.h"

using namespace ControlTests;

TEST (KickButton, KicksOnlyWhenReleasedOverIt)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 100, 100));
	// Tag 3, with frames 20 pixels high to match the two-frame strip.
	auto* button = frame.add (new CKickButton (CRect (10, 10, 30, 30), &listener, 3, 20, makeStrip (20, 20, 2)));

	frame.press (20, 20);
	EXPECT_FLOAT_EQ (button->getValue (), 1.f);
	EXPECT_TRUE (listener.values.empty ()) << "nothing is told while held";
	auto image = frame.render ();
	// The point (20, 20) lies inside the button at (10, 10)–(30, 30), so it shows strip frame 1
	// while pressed.
	EXPECT_TRUE (colorNear (image->getPixel (20, 20), stripColor (1))) << "drawn pressed";
	frame.move (60, 60);
	// Dragged outside, the button shows released, but no value has been sent yet.
	EXPECT_FLOAT_EQ (button->getValue (), 0.f) << "shown released outside";
	frame.move (25, 25);
	frame.release (25, 25);
	// Released back inside, the listener hears 1 then 0 in one edit, between begin and end.
	EXPECT_EQ (listener.values, (std::vector<float>{1.f, 0.f}));
	EXPECT_EQ (listener.events.front (), "begin");
	EXPECT_EQ (listener.events.back (), "end");
	image = frame.render ();
	EXPECT_TRUE (colorNear (image->getPixel (20, 20), stripColor (0)));

	listener.clear ();
	frame.press (20, 20);
	frame.move (60, 60);
	frame.release (60, 60);
	// Pressed and released outside still opens and closes an edit, but reports no value.
	EXPECT_TRUE (listener.values.empty ()) << "dragged off: no kick";
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
}

TEST (OnOffButton, EachClickTogglesAndTellsOnce)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 100, 100));
	// Tag 39; the image height is set to 32 below to match the strip's frames.
	auto* button = frame.add (new COnOffButton (CRect (10, 10, 42, 42), &listener, 39, makeStrip (32, 32, 2)));
	button->setHeightOfOneImage (32);

	frame.click (20, 20);
	EXPECT_FLOAT_EQ (button->getValue (), 1.f);
	EXPECT_TRUE (colorNear (frame.render ()->getPixel (20, 20), stripColor (1)));
	frame.click (20, 20);
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
	EXPECT_TRUE (colorNear (frame.render ()->getPixel (20, 20), stripColor (0)));
	EXPECT_EQ (listener.values, (std::vector<float>{1.f, 0.f}));
	// Each click is a complete edit of its own: begin, value, end.
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value", "end", "begin", "value", "end"}));

	// A right click and the wheel leave a switch alone.
	frame.click (20, 20, kRButton);
	// After a right click and a wheel turn, the value and the two heard values stay as they were.
	frame.wheel (20, 20, 1.f);
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
	EXPECT_EQ (listener.values.size (), 2u);
}

TEST (OnOffButton, ValueInTheUpperHalfIsOn)
{
	COnOffButton button (CRect (0, 0, 10, 10));
	// With the range raised to 3, a value of 2 counts as on and 1 as off.
	button.setMax (3.f);
	button.setValue (2.f);
	EXPECT_TRUE (button.isOn ());
	button.setValue (1.f);
	EXPECT_FALSE (button.isOn ());
}

namespace {

// One scenario: the style, whether the release lands on the button, the values the listener should
// hear, and the value left.
struct TextButtonCase
{
	CTextButton::Style style;
	bool releaseInside;
	std::vector<float> heard;
	float valueAfter;
};

} // namespace

TEST (TextButton, KickAndOnOffStylesOnRelease)
{
	// The kick style sends 1 then 0 and returns to 0; the on-off style sends 1 and stays on; a
	// release outside sends nothing in either style.
	const TextButtonCase cases[] = {
	    {CTextButton::kKickStyle, true, {1.f, 0.f}, 0.f},
	    {CTextButton::kKickStyle, false, {}, 0.f},
	    {CTextButton::kOnOffStyle, true, {1.f}, 1.f},
	    {CTextButton::kOnOffStyle, false, {}, 0.f},
	};
	for (const auto& c : cases)
	{
		RecordingListener listener;
		TestFrame frame (CRect (0, 0, 200, 100));
		auto* button = frame.add (new CTextButton (CRect (10, 10, 90, 40), &listener, 5, "Link", c.style));
		frame.press (50, 25);
		EXPECT_TRUE (button->isHighlighted ()) << "pressed looks highlighted";
		// 60 lies inside the button's 10–90 span, 150 outside it.
		const CCoord x = c.releaseInside ? 60 : 150;
		frame.move (x, 25);
		frame.release (x, 25);
		EXPECT_EQ (listener.values, c.heard) << c.style << " " << c.releaseInside;
		EXPECT_FLOAT_EQ (button->getValue (), c.valueAfter);
		EXPECT_EQ (listener.begins, 1);
		EXPECT_EQ (listener.ends, 1);
	}
}

TEST (TextButton, OnOffButtonTogglesBackOnTheNextClick)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 100, 50));
	auto* button = frame.add (new CTextButton (CRect (0, 0, 100, 50), &listener, 5, "On", CTextButton::kOnOffStyle));
	frame.click (50, 25);
	// The second click turns it back off, so the listener hears 1 and then 0.
	frame.click (50, 25);
	EXPECT_EQ (listener.values, (std::vector<float>{1.f, 0.f}));
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
}

TEST (TextButton, DrawsTheGradientOfItsStateAndItsTitle)
{
	TestFrame frame (CRect (0, 0, 120, 40));
	auto* button = frame.add (new CTextButton (CRect (0, 0, 120, 40), nullptr, 5, "MMMM", CTextButton::kOnOffStyle));
	const CColor normal (200, 200, 200, 255);
	const CColor lit (40, 40, 160, 255);
	// owned() adopts the reference that create() returns.
	button->setGradient (owned (CGradient::create (0., 1., normal, normal)));
	button->setGradientHighlighted (owned (CGradient::create (0., 1., lit, lit)));
	button->setTextColor (kBlackCColor);
	button->setTextColorHighlighted (kWhiteCColor);
	button->setRoundRadius (4);

	auto image = frame.render ();
	// (8, 20) sits left of the title, halfway down, clear of the rounded corners, so it shows only
	// the gradient.
	EXPECT_TRUE (colorNear (image->getPixel (8, 20), normal));
	const CRect middle (30, 8, 90, 32);
	EXPECT_GT (countPixels (image, middle, kBlackCColor), 10) << "title in the text colour";

	button->setValue (1.f);
	image = frame.render ();
	EXPECT_TRUE (colorNear (image->getPixel (8, 20), lit));
	EXPECT_GT (countPixels (image, middle, kWhiteCColor), 10) << "title in the highlighted colour";
	// With the tighter tolerance of 20, no pixel near black remains, so the title is drawn only in
	// the highlighted colour.
	EXPECT_EQ (countPixels (image, middle, kBlackCColor, 20), 0);
}

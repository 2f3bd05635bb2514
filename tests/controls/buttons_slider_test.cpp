// SPDX-License-Identifier: GPL-3.0-or-later
// Kick and text buttons with their notification modes, and the sliders'
// release, driven through a frame's input entry points.
#include "controltesthelpers.h"

#include "controls/ckickbuttonex.h"
#include "controls/sliderex.h"
#include "controls/textbuttonex.h"

using namespace ControlTests;

namespace {

// One row of the click table: the mode given to the button, the exact list the listener should
// have recorded after one press and release, and a label that is added to failure messages.
struct ModeCase
{
	int32 mode;
	// Compared whole against the listener's values, so both order and count matter: two entries
	// mean two notifications for one click.
	std::vector<float> notified;
	const char* name;
};

// What the listener hears of one click, by mode: the press brings 1, the
// release the minimum.
const ModeCase kModeCases[] = {{kNotifyPressAndRelease, {1.f, 0.f}, "DU"},
                               {kNotifyRelease, {0.f}, "U"},
                               {kNotifyPress, {1.f}, "D"}};

} // namespace

// The suffix after the base name is matched exactly and by case: "DU" gives press and release, "D"
// gives press, and "U" or no suffix gives release. Anything else gives -1, including the reversed
// "UD" and a base name cut short.
TEST (NotificationMode, FollowsTheNameSuffix)
{
	const std::string base = "CustomKickButton";
	EXPECT_EQ (notificationModeForName ("CustomKickButtonDU", base), kNotifyPressAndRelease);
	EXPECT_EQ (notificationModeForName ("CustomKickButtonD", base), kNotifyPress);
	EXPECT_EQ (notificationModeForName ("CustomKickButtonU", base), kNotifyRelease);
	EXPECT_EQ (notificationModeForName ("CustomKickButton", base), kNotifyRelease);
	for (const char* other : {"CustomKickButtonUD", "CustomKickButtonX", "CustomKickButto", "customKickButton"})
		EXPECT_EQ (notificationModeForName (other, base), -1) << other;
}

// Runs each mode twice, releasing once over the button and once away from it. Both runs expect the
// same list, so where the release lands does not change what a kick button reports.
TEST (KickButtonEx, NotifiesAsItsModeSays)
{
	for (const auto& c : kModeCases)
	{
		for (bool releaseInside : {true, false})
		{
			RecordingListener listener;
			TestFrame frame (CRect (0, 0, 100, 100));
			auto* button = frame.add (new CKickButtonEx (CRect (10, 10, 30, 30), &listener, 3, makeStrip (20, 20, 2)));
			button->setNotificationMode (c.mode);
			frame.press (20, 20);
			// (20, 20) lies inside the 10..30 square, so the button shows its pressed value while
			// the pointer is over it.
			EXPECT_FLOAT_EQ (button->getValue (), 1.f) << c.name << ": shows pressed over the button";
			// (60, 60) is outside the button, so the shown value falls back to 0 while the drag
			// goes on.
			frame.move (60, 60);
			EXPECT_FLOAT_EQ (button->getValue (), 0.f) << c.name << ": shows released away from it";
			// The pointer moves back before the release: at 20 the release is over the button, at
			// 60 it stays outside.
			const CCoord at = releaseInside ? 20 : 60;
			frame.move (at, at);
			frame.release (at, at);
			EXPECT_EQ (listener.values, c.notified) << c.name << (releaseInside ? " inside" : " outside");
			EXPECT_FLOAT_EQ (button->getValue (), 0.f);
			// Each click opens and closes exactly one edit, even in the modes that send a single
			// value.
			EXPECT_EQ (listener.begins, 1);
			EXPECT_EQ (listener.ends, 1);
		}
	}
}

// Space on the focused button stands for a whole click. The listener gets the same values a mouse
// click gives in each mode, and the begin and end counts must match.
TEST (KickButtonEx, KeyPressFollowsTheModeToo)
{
	for (const auto& c : kModeCases)
	{
		RecordingListener listener;
		TestFrame frame (CRect (0, 0, 100, 100));
		auto* button = frame.add (new CKickButtonEx (CRect (10, 10, 30, 30), &listener, 3, makeStrip (20, 20, 2)));
		button->setNotificationMode (c.mode);
		// Key events go to the focus view, so without this call the space would not reach the
		// button.
		frame->setFocusView (button);
		frame.key (VKEY_SPACE);
		EXPECT_EQ (listener.values, c.notified) << c.name;
		EXPECT_EQ (listener.begins, listener.ends) << c.name;
	}
}

// No style is set here. Unlike the kick button above, which drops to 0 when dragged out, this
// button keeps its highlight at (150, 80), beyond its 10..90 by 10..40 rect, and still reports at
// the release.
TEST (TextButtonEx, KickStyleStaysPressedOutsideAndNotifiesAtRelease)
{
	for (const auto& c : kModeCases)
	{
		RecordingListener listener;
		TestFrame frame (CRect (0, 0, 200, 100));
		auto* button = frame.add (new TextButtonEx (CRect (10, 10, 90, 40), &listener, 4, "Go"));
		button->setNotificationMode (c.mode);
		frame.press (50, 25);
		EXPECT_TRUE (button->isHighlighted ());
		frame.move (150, 80); // dragged out
		EXPECT_TRUE (button->isHighlighted ()) << c.name << ": a kick stays pressed until the release";
		frame.release (150, 80);
		EXPECT_FALSE (button->isHighlighted ());
		EXPECT_EQ (listener.values, c.notified) << c.name;
		EXPECT_EQ (listener.begins, 1);
		EXPECT_EQ (listener.ends, 1);
	}
}

TEST (TextButtonEx, OnOffStyleTogglesOnlyWhenReleasedInside)
{
	struct Case
	{
		float entry;
		CCoord releaseX;
		float after;
		std::vector<float> notified;
	};
	// Released inside, the button toggles and sends the new value once. Released at x 150,
	// outside, it goes back to its entry value and sends nothing.
	const Case cases[] = {{0.f, 50, 1.f, {1.f}},
	                      {1.f, 50, 0.f, {0.f}},
	                      {0.f, 90, 1.f, {1.f}}, // the right edge counts as inside
	                      {0.f, 150, 0.f, {}},
	                      {1.f, 150, 1.f, {}}};
	for (const auto& c : cases)
	{
		RecordingListener listener;
		TestFrame frame (CRect (0, 0, 200, 100));
		auto* button = frame.add (new TextButtonEx (CRect (10, 10, 90, 40), &listener, 4, "On"));
		button->setStyle (CTextButton::kOnOffStyle);
		button->setValue (c.entry);
		frame.press (50, 25);
		// While pressed over the button, the shown value is already flipped (0 becomes 1, 1
		// becomes 0) before anything is reported.
		EXPECT_FLOAT_EQ (button->getValue (), 1.f - c.entry) << "inside it shows the toggled state";
		frame.move (150, 25);
		EXPECT_FLOAT_EQ (button->getValue (), c.entry) << "outside it shows its entry state";
		frame.move (c.releaseX, 25);
		frame.release (c.releaseX, 25);
		EXPECT_FLOAT_EQ (button->getValue (), c.after) << c.entry << " released at " << c.releaseX;
		EXPECT_EQ (listener.values, c.notified) << c.entry << " released at " << c.releaseX;
		// Begin and end counts match even when a release outside sends no value.
		EXPECT_EQ (listener.begins, listener.ends);
	}
}

// Uses solid gradients, whose stops share one colour, so the centre pixel shows which gradient was
// drawn. A value of exactly 0.5 must still draw the normal one.
TEST (TextButtonEx, DrawnHighlightedAboveOneHalf)
{
	const CColor normal (200, 200, 200, 255);
	const CColor highlighted (40, 40, 40, 255);
	for (float value : {0.4f, 0.5f, 0.6f, 1.f})
	{
		TestFrame frame (CRect (0, 0, 100, 40));
		auto* button = frame.add (new TextButtonEx (CRect (0, 0, 100, 40), nullptr, 4, ""));
		button->setGradient (owned (CGradient::create (0., 1., normal, normal)));
		button->setGradientHighlighted (owned (CGradient::create (0., 1., highlighted, highlighted)));
		button->setValue (value);
		auto image = frame.render ();
		ASSERT_TRUE (image);
		EXPECT_TRUE (colorNear (image->getPixel (50, 20), value > 0.5f ? highlighted : normal)) << value;
	}
}

TEST (SliderEx, ReleaseClosesTheEditAndCopiesKeepTheClass)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 200, 200));
	// Pressing near the bottom of the 10..120 track at value 0 and dragging 50 points up should
	// give about 0.5.
	auto* vertical = frame.add (new CVerticalSliderEx (CRect (10, 10, 30, 120), &listener, 2, 0, 1,
	                                                    makeFlat (20, 10, kRedCColor), nullptr));
	vertical->setValue (0.f);
	frame.press (20, 115);
	frame.move (20, 65);
	EXPECT_NEAR (vertical->getValue (), 0.5f, 1e-5) << "dragging is the toolkit slider's";
	frame.release (20, 65);
	EXPECT_FALSE (vertical->isEditing ());
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);

	// newCopy must keep the Ex subclass, which the dynamic_cast checks; owned takes over the
	// copy's reference so it is released at the end of scope.
	auto verticalCopy = owned (vertical->newCopy ());
	EXPECT_NE (dynamic_cast<CVerticalSliderEx*> (verticalCopy.get ()), nullptr);
	// A stack object with no listener and no bitmaps, used only for its orientation and the type
	// of its copy.
	CHorizontalSliderEx horizontal (CRect (0, 0, 100, 20), nullptr, 1, 0, 1, nullptr, nullptr);
	EXPECT_FALSE (horizontal.isVertical ());
	auto horizontalCopy = owned (horizontal.newCopy ());
	EXPECT_NE (dynamic_cast<CHorizontalSliderEx*> (horizontalCopy.get ()), nullptr);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Film-strip knobs: the frame shown for a value, the three drag modes, the
// reset click and the wheel, driven through a frame's input entry points.
#include "controltesthelpers.h"

#include "vstgui/controls/canimknob.h"

#include <cmath>

using namespace ControlTests;

namespace {

// With 11 frames, the frame index in the cases below is the value times 10, rounded down.
constexpr int kFrames = 11;

// The knob is built in build() rather than in the constructor, so each test picks the editor's
// knob mode before the knob exists.
struct KnobFixture : ::testing::Test
{
	// A 100 × 100 knob at the frame's origin; the frame's editor answers
	// `mode`.
	void build (int32 mode)
	{
		// The frame is handed the editor's pointer. Because frame is declared after editor, the
		// frame is destroyed first and never outlives that pointer.
		editor = std::make_unique<KnobModeEditor> (mode);
		frame = std::make_unique<TestFrame> (CRect (0, 0, 200, 200), editor.get ());
		// The knob has tag 7 and 11 frames, each 100 points high, cut from a matching strip.
		knob = frame->add (new CAnimKnob (CRect (0, 0, 100, 100), &listener, 7, kFrames, 100,
		                                  makeStrip (100, 100, kFrames)));
		// The start value 0.5 differs from the default 0.25, so a reset to the default shows in
		// the value.
		knob->setValue (0.5f);
		knob->setDefaultValue (0.25f);
	}
	RecordingListener listener;
	std::unique_ptr<KnobModeEditor> editor;
	std::unique_ptr<TestFrame> frame;
	CAnimKnob* knob {nullptr};
};

} // namespace

TEST (AnimKnobDrawing, ShowsTheFrameOfItsValue)
{
	struct Case
	{
		float value;
		bool inverse;
		int frame;
	};
	// Traced cases: 0.34 × 10 = 3.4 shows frame 3. Inverse counts from the far end, so 0.3 shows
	// 10 − 3 = 7, and 1 shows frame 0.
	const Case cases[] = {{0.f, false, 0}, {0.5f, false, 5}, {1.f, false, 10}, {0.34f, false, 3},
	                      {0.f, true, 10}, {1.f, true, 0},   {0.3f, true, 7}};
	for (const auto& c : cases)
	{
		TestFrame frame (CRect (0, 0, 30, 30));
		// The knob sits at (5, 5) and is 20 points square. The samples at (10, 10) and (24, 24)
		// both fall inside it, near opposite corners.
		auto* knob = frame.add (new CAnimKnob (CRect (5, 5, 25, 25), nullptr, 1, kFrames, 20,
		                                        makeStrip (20, 20, kFrames)));
		knob->setInverseBitmap (c.inverse);
		knob->setValue (c.value);
		EXPECT_EQ (knob->getFrameIndex (), c.frame) << c.value;
		auto image = frame.render ();
		ASSERT_TRUE (image);
		// The drawn pixel is compared with stripColor of the expected index, so the colour tells
		// which strip frame was drawn.
		EXPECT_TRUE (colorNear (image->getPixel (10, 10), stripColor (c.frame))) << c.value;
		EXPECT_TRUE (colorNear (image->getPixel (24, 24), stripColor (c.frame))) << c.value;
	}
}

TEST (AnimKnobDrawing, FrameCountFollowsTheBitmapWhenNotGiven)
{
	TestFrame frame (CRect (0, 0, 20, 20));
	// No frame count is given, so the count comes from the 4-frame strip. Value 1 then shows the
	// last frame, index 3.
	auto* knob = frame.add (new CAnimKnob (CRect (0, 0, 20, 20), nullptr, 1, makeStrip (20, 20, 4)));
	EXPECT_EQ (knob->getFrameCount (), 4);
	knob->setValue (1.f);
	auto image = frame.render ();
	EXPECT_TRUE (colorNear (image->getPixel (10, 10), stripColor (3)));
}

TEST_F (KnobFixture, LinearDragUpAndRightIncreases)
{
	build (kLinearMode);
	// In linear mode, 20 points up adds 0.1, and 20 points right adds another 0.1. The move to y
	// 300, 250 points below the press, clamps the value at 0.
	EXPECT_EQ (frame->press (50, 50), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f) << "the press alone changes nothing";
	EXPECT_TRUE (knob->isEditing ());
	frame->move (50, 30); // 20 up
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-5);
	frame->move (70, 30); // and 20 right
	EXPECT_NEAR (knob->getValue (), 0.7f, 1e-5);
	frame->move (70, 300); // far down: clamped
	EXPECT_FLOAT_EQ (knob->getValue (), 0.f);
	frame->release (70, 300);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);
	EXPECT_EQ (listener.events.front (), "begin");
	EXPECT_EQ (listener.events.back (), "end");
	// There are three values, one for each move. The press itself sends none.
	EXPECT_EQ (listener.values.size (), 3u);
}

TEST_F (KnobFixture, ShiftSlowsALinearDragWithoutAJump)
{
	build (kLinearMode);
	// With a zoom factor of 10, Shift makes the same 20 points add 0.01 instead of 0.1.
	knob->setZoomFactor (10.f);
	frame->press (50, 50);
	frame->move (50, 30);
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-5);
	// Shift is pressed without moving the pointer, and the value stays put. Releasing Shift at 231
	// behaves the same way. After that, 10 points up at the full rate add 0.05, which gives 0.66.
	frame->move (50, 30, kLButton | kShift); // Shift pressed: no jump
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-5);
	frame->move (50, 10, kLButton | kShift); // 20 more points at a tenth of the rate
	EXPECT_NEAR (knob->getValue (), 0.61f, 1e-5);
	frame->move (50, 10); // Shift released: still no jump
	EXPECT_NEAR (knob->getValue (), 0.61f, 1e-5);
	frame->move (50, 0);
	EXPECT_NEAR (knob->getValue (), 0.66f, 1e-5);
	frame->release (50, 0);
}

TEST_F (KnobFixture, CircularDragPointsAtTheMouse)
{
	build (kCircularMode);
	// The press at the top changes nothing; the first move takes the angle.
	frame->press (50, 5);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	frame->move (95, 50); // 3 o'clock: (360 − 135) / 270
	EXPECT_NEAR (knob->getValue (), 225.f / 270.f, 1e-4);
	frame->move (50, 5); // back over the top
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-4);
	frame->move (5, 50); // 9 o'clock: (180 − 135) / 270
	EXPECT_NEAR (knob->getValue (), 45.f / 270.f, 1e-4);
	frame->release (5, 50);
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);
}

TEST_F (KnobFixture, CircularSweepThroughTheGapPinsToTheNearerEnd)
{
	build (kCircularMode);
	// The press near the lower right is close to the maximum. Sweeping across the bottom gap keeps
	// the value at 1, even though the pointer ends on the minimum's side.
	frame->press (85, 85);
	frame->move (85, 85 + 1); // lower right, near the maximum
	EXPECT_GT (knob->getValue (), 0.95f);
	frame->move (30, 90); // across the bottom gap to the minimum's side
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	frame->release (30, 90);
}

TEST_F (KnobFixture, RelativeCircularTurnsByTheMouseAngle)
{
	build (kRelativCircularMode);
	// A quarter turn clockwise from the top adds 90 / 270 to the start of 0.5, giving about 0.833.
	frame->press (50, 5);  // top
	frame->move (95, 50);  // a quarter turn clockwise: 90 / 270 of the range
	EXPECT_NEAR (knob->getValue (), 0.5f + 90.f / 270.f, 1e-4);
	frame->release (95, 50);
}

TEST_F (KnobFixture, AltSwitchesBetweenLinearAndCircular)
{
	build (kLinearMode);
	// Alt flips the editor's linear mode to circular for this drag.
	frame->press (50, 5, kLButton | kAlt);
	frame->move (95, 50, kLButton | kAlt); // circular: points at 3 o'clock
	EXPECT_NEAR (knob->getValue (), 225.f / 270.f, 1e-4);
	frame->release (95, 50);

	// The mode is changed on the editor itself between drags. The next Alt press then flips
	// circular back to linear.
	editor->knobMode = kCircularMode;
	knob->setValue (0.5f);
	frame->press (50, 50, kLButton | kAlt);
	frame->move (50, 30, kLButton | kAlt); // linear: 20 up
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-5);
	frame->release (50, 30);
}

TEST_F (KnobFixture, ControlClickResetsToTheDefault)
{
	build (kLinearMode);
	// A Control-click sets the default and returns the code that asks for no moves or release, so
	// the later move changes nothing. The reset is reported as one begin/value/end.
	EXPECT_EQ (frame->press (50, 50, kLButton | kControl), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.25f);
	frame->move (50, 0, kLButton | kControl);
	frame->release (50, 0, kLButton | kControl);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.25f) << "no drag after a reset";
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value", "end"}));

	// At the default already: nothing to tell.
	listener.clear ();
	// A reset while already at the default sends nothing.
	frame->press (50, 50, kLButton | kControl);
	frame->release (50, 50, kLButton | kControl);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (KnobFixture, RightButtonIsLeftToOthers)
{
	build (kLinearMode);
	// A right-button drag neither changes the value nor sends even a "begin".
	frame->press (50, 50, kRButton);
	frame->move (50, 0, kRButton);
	frame->release (50, 0, kRButton);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (KnobFixture, WheelStepsByTheWheelIncrement)
{
	build (kLinearMode);
	knob->setWheelInc (0.1f);
	// The wheel returns true when handled. +1 adds 0.1, and −2 takes 0.2 away, so 0.6 goes to 0.4.
	// That is two values in balanced begin/end pairs.
	EXPECT_TRUE (frame->wheel (50, 50, 1.f));
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-5);
	frame->wheel (50, 50, -2.f);
	EXPECT_NEAR (knob->getValue (), 0.4f, 1e-5);
	EXPECT_EQ (listener.values.size (), 2u);
	EXPECT_EQ (listener.begins, listener.ends);
}

TEST (KnobBase, ValueAndPointConversionsAgree)
{
	CAnimKnob knob (CRect (0, 0, 100, 100), nullptr, 1, makeStrip (100, 100, 2));
	// Mapping each value to a point and back gives the same value to within 1e-4.
	for (float v : {0.f, 0.1f, 0.5f, 0.77f, 1.f})
	{
		knob.setValue (v);
		CPoint p;
		knob.valueToPoint (p);
		EXPECT_NEAR (knob.valueFromPoint (p), v, 1e-4) << v;
	}
	// The gap below the centre goes to the nearer end.
	CPoint nearMin (40, 95);
	CPoint nearMax (60, 95);
	// Points in the gap below the centre go to the nearer end: x 40 (left) gives 0 and x 60
	// (right) gives 1.
	EXPECT_FLOAT_EQ (knob.valueFromPoint (nearMin), 0.f);
	EXPECT_FLOAT_EQ (knob.valueFromPoint (nearMax), 1.f);
}

namespace {
// Counts modifier clicks, and returns 1 for a right-button click and 0 for anything else.
class ContextMenuListener : public RecordingListener
{
public:
	int32 controlModifierClicked (CControl*, CButtonState buttons) override
	{
		++modifierClicks;
		return buttons.isRightButton () ? 1 : 0;
	}
	int modifierClicks {0};
};
} // namespace

TEST (KnobModifierClicks, RightButtonGoesToTheListenerShiftDragDoesNot)
{
	ContextMenuListener listener;
	TestFrame frame (CRect (0, 0, 100, 100));
	auto* knob = frame.add (new CAnimKnob (CRect (0, 0, 100, 100), &listener, 1, makeStrip (10, 10, 2)));
	knob->setValue (0.5f);
	// The right-button press goes to the listener, and the knob answers with the code that needs
	// no moves or release.
	EXPECT_EQ (frame.press (50, 50, kRButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	frame.release (50, 50, kRButton);
	EXPECT_EQ (listener.modifierClicks, 1);
	frame.press (50, 50, kLButton | kShift);
	frame.move (50, 0, kLButton | kShift);
	frame.release (50, 0, kLButton | kShift);
	// The count is still 1 after the Shift-drag, so that drag never reached the listener but still
	// raised the value.
	EXPECT_EQ (listener.modifierClicks, 1);
	EXPECT_GT (knob->getValue (), 0.5f);
}

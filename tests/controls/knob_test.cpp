// SPDX-License-Identifier: GPL-3.0-or-later
// The framework's film-strip knob: switch snapping, its own linear and
// circular drags with the mode modifiers, Shift re-basing and the reset
// click, driven through a frame's input entry points.
#include "controltesthelpers.h"

#include "controls/canimknobex.h"

#include <cmath>

using namespace ControlTests;

namespace {

struct KnobExFixture : ::testing::Test
{
	// A 100 × 100 knob of 11 frames at the frame's origin; the frame's
	// editor answers `mode`.
	CAnimKnobEx* build (int32 mode, bool switchMode = false, int32 frames = 11)
	{
		editor = std::make_unique<KnobModeEditor> (mode);
		frame = std::make_unique<TestFrame> (CRect (0, 0, 200, 200), editor.get ());
		knob = frame->add (new CAnimKnobEx (CRect (0, 0, 100, 100), &listener, 7, frames, 100,
		                                    makeStrip (100, 100, frames), CPoint (0, 0), switchMode));
		knob->setValue (0.5f);
		knob->setDefaultValue (0.25f);
		return knob;
	}
	RecordingListener listener;
	std::unique_ptr<KnobModeEditor> editor;
	std::unique_ptr<TestFrame> frame;
	CAnimKnobEx* knob {nullptr};
};

// The value the circular drag gives for a point relative to the centre of
// the 100 × 100 knob: start at 135°, 270° of sweep, clockwise on screen.
float circularValue (double dx, double dy)
{
	const double degrees = std::atan2 (dy, dx) * 180. / M_PI;
	return static_cast<float> (std::fmod (degrees - 135. + 720., 360.) / 270.);
}

} // namespace

TEST (AnimKnobExSwitch, SnapsToTheParameterStepsAndShowsTheirFrames)
{
	// A four-entry list parameter: 3 steps above zero, 4 frames.
	struct Case
	{
		float value;
		float shown;
		int frame;
	};
	const Case cases[] = {{0.f, 0.f, 0},          {0.2f, 0.f, 0},          {0.34f, 1.f / 3.f, 1},
	                      {0.66f, 1.f / 3.f, 1},  {0.67f, 2.f / 3.f, 2},   {0.99f, 2.f / 3.f, 2},
	                      {1.f, 1.f, 3}};
	for (const auto& c : cases)
	{
		TestFrame frame (CRect (0, 0, 20, 20));
		auto* knob = frame.add (new CAnimKnobEx (CRect (0, 0, 20, 20), nullptr, 1, 4, 20, makeStrip (20, 20, 4),
		                                         CPoint (0, 0), true));
		knob->setSwitchSteps (3.f);
		knob->setValue (c.value);
		auto image = frame.render ();
		ASSERT_TRUE (image);
		EXPECT_FLOAT_EQ (knob->getValue (), c.shown) << "the drawn step is kept, for " << c.value;
		EXPECT_TRUE (colorNear (image->getPixel (10, 10), stripColor (c.frame))) << c.value;
	}
}

TEST (AnimKnobExDrawing, FrameIsTheFloorOfTheValueAndStaysInTheStrip)
{
	struct Case
	{
		float value;
		int32 subPixmaps; // frames the description claims
		bool inverse;
		int frame;
	};
	const Case cases[] = {
	    {0.5f, 5, false, 2}, {0.74f, 5, false, 2}, {0.75f, 5, false, 3}, {0.5f, 5, true, 2}, {0.9f, 5, true, 0},
	    // More frames claimed than the bitmap holds, values out of range: the
	    // last real frame, or the first.
	    {1.f, 50, false, 4}, {7.f, 5, false, 4}, {-3.f, 5, false, 0}, {NAN, 5, false, 0}};
	for (const auto& c : cases)
	{
		TestFrame frame (CRect (0, 0, 20, 20));
		auto* knob = frame.add (new CAnimKnobEx (CRect (0, 0, 20, 20), nullptr, 1, c.subPixmaps, 20,
		                                         makeStrip (20, 20, 5), CPoint (0, 0), false));
		knob->setInverseBitmap (c.inverse);
		knob->setValue (c.value);
		auto image = frame.render ();
		ASSERT_TRUE (image);
		EXPECT_TRUE (colorNear (image->getPixel (10, 10), stripColor (c.frame))) << c.value << " of " << c.subPixmaps;
	}
}

TEST_F (KnobExFixture, SwitchDragReportsTheStepItShows)
{
	build (kLinearMode, true, 4)->setSwitchSteps (3.f);
	knob->setValue (0.f);
	frame->press (50, 50);
	frame->move (50, 50 - 132); // 0.66 of the range
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f / 3.f);
	frame->release (50, -82);
	ASSERT_EQ (listener.values.size (), 1u);
	EXPECT_FLOAT_EQ (listener.values[0], 1.f / 3.f);
}

TEST_F (KnobExFixture, FrameModeAndModifiersPickLinearOrCircular)
{
	// From a press at the top to 45 right and 25 down of it: a linear drag
	// moves by 20 points (0.1), a circular one points at the mouse.
	const float linear = 0.6f;
	const float circular = circularValue (45., -20.);
	struct Case
	{
		int32 mode;
		int32 modifiers;
		float expected;
		const char* what;
	};
	const Case cases[] = {{kLinearMode, 0, linear, "linear"},
	                      {kLinearMode, kAlt, circular, "linear, Alt"},
	                      {kLinearMode, kApple, circular, "linear, Super"},
	                      {kCircularMode, 0, circular, "circular"},
	                      {kCircularMode, kAlt, linear, "circular, Alt"},
	                      {kCircularMode, kApple, linear, "circular, Super"},
	                      {kRelativCircularMode, 0, circular, "relative circular"},
	                      {kRelativCircularMode, kAlt, linear, "relative circular, Alt"},
	                      {-1, 0, linear, "no knob mode"}};
	for (const auto& c : cases)
	{
		listener.clear ();
		build (c.mode);
		EXPECT_EQ (frame->press (50, 5, kLButton | c.modifiers), kMouseEventHandled) << c.what;
		EXPECT_FLOAT_EQ (knob->getValue (), 0.5f) << c.what << ": the press alone changes nothing";
		frame->move (95, 30, kLButton | c.modifiers);
		EXPECT_NEAR (knob->getValue (), c.expected, 1e-4) << c.what;
		frame->release (95, 30, kLButton | c.modifiers);
		EXPECT_EQ (listener.begins, 1) << c.what;
		EXPECT_EQ (listener.ends, 1) << c.what;
	}
}

TEST_F (KnobExFixture, ShiftChangesTheLinearRateWithoutAJump)
{
	build (kLinearMode);
	knob->setZoomFactor (10.f);
	frame->press (50, 50);
	// Each step: the point, whether Shift is held, the value by hand. Where
	// Shift changes, the value reached at the old rate stays and the new
	// rate (1/200 or 1/2000 per point) counts from there.
	struct Step
	{
		CCoord y;
		bool shift;
		float expected;
	};
	const Step steps[] = {{30, false, 0.6f},  {10, true, 0.7f},    {0, true, 0.705f},
	                      {-10, true, 0.71f}, {-20, false, 0.715f}, {-30, false, 0.765f}};
	for (const auto& s : steps)
	{
		frame->move (50, s.y, kLButton | (s.shift ? kShift : 0));
		EXPECT_NEAR (knob->getValue (), s.expected, 1e-5) << "at " << s.y;
	}
	frame->release (50, -30);
}

TEST_F (KnobExFixture, ShiftAtThePressMakesTheWholeDragFiner)
{
	build (kLinearMode);
	knob->setZoomFactor (4.f);
	frame->press (50, 50, kLButton | kShift);
	frame->move (50, 10, kLButton | kShift);
	EXPECT_NEAR (knob->getValue (), 0.5f + 40.f / 800.f, 1e-5);
	frame->release (50, 10);
}

TEST_F (KnobExFixture, CircularSweepThroughTheGapPinsToTheNearerEnd)
{
	build (kCircularMode);
	frame->press (85, 85);
	frame->move (85, 86); // lower right, near the maximum
	EXPECT_GT (knob->getValue (), 0.95f);
	frame->move (30, 90); // across the bottom gap
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	frame->release (30, 90);
}

TEST_F (KnobExFixture, ControlClickResetsOnlyWithControlAlone)
{
	struct Case
	{
		float start;
		int32 buttons;
		CMouseEventResult result;
		float after;
		std::vector<std::string> events;
	};
	const Case cases[] = {
	    {0.5f, kLButton | kControl, kMouseDownEventHandledButDontNeedMovedOrUpEvents, 0.25f, {"begin", "value", "end"}},
	    // At the default already: nothing to tell, and no drag either.
	    {0.25f, kLButton | kControl, kMouseDownEventHandledButDontNeedMovedOrUpEvents, 0.25f, {}},
	    // Control with Shift is a (fine) drag.
	    {0.5f, kLButton | kControl | kShift, kMouseEventHandled, 0.5f, {"begin"}},
	    // Another button down as well: not a click of the left button.
	    {0.5f, kLButton | kRButton | kControl, kMouseEventNotHandled, 0.5f, {}},
	    // A plain click opens an edit and changes nothing.
	    {0.5f, kLButton, kMouseEventHandled, 0.5f, {"begin"}}};
	for (const auto& c : cases)
	{
		build (kLinearMode);
		listener.clear ();
		knob->setValue (c.start);
		EXPECT_EQ (frame->press (50, 50, c.buttons), c.result);
		EXPECT_FLOAT_EQ (knob->getValue (), c.after);
		EXPECT_EQ (listener.events, c.events);
		frame->release (50, 50, c.buttons);
		EXPECT_EQ (listener.begins, listener.ends);
	}
}

TEST_F (KnobExFixture, CutOffDragGoesBackToWhereItStarted)
{
	build (kLinearMode);
	frame->press (50, 50);
	frame->move (50, 10);
	EXPECT_NEAR (knob->getValue (), 0.7f, 1e-5);
	knob->onMouseCancel ();
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (listener.begins, listener.ends);
}

TEST_F (KnobExFixture, CopyKeepsTheClassAndTheSwitch)
{
	build (kLinearMode, true)->setSwitchSteps (4.f);
	auto copy = owned (knob->newCopy ());
	auto* copied = dynamic_cast<CAnimKnobEx*> (copy.get ());
	ASSERT_NE (copied, nullptr);
	EXPECT_TRUE (copied->isSwitch ());
	EXPECT_FLOAT_EQ (copied->getSwitchSteps (), 4.f);
}

TEST (AnimKnobExSwitch, StepsThatAreNoPositiveNumberAreIgnored)
{
	CAnimKnobEx knob (CRect (0, 0, 20, 20), nullptr, 1, 4, 20, nullptr, CPoint (0, 0), true);
	for (float steps : {0.f, -3.f, NAN, INFINITY})
	{
		knob.setSwitchSteps (steps);
		EXPECT_FLOAT_EQ (knob.getSwitchSteps (), 1.f) << steps;
		EXPECT_FLOAT_EQ (knob.snapped (0.6f), 0.f) << steps;
	}
}

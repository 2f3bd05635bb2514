// SPDX-License-Identifier: GPL-3.0-or-later
// Sliders, level meters and the XY pad.
#include "controltesthelpers.h"

#include "vstgui/controls/cslider.h"
#include "vstgui/controls/cvumeter.h"
#include "vstgui/controls/cxypad.h"

using namespace ControlTests;

namespace {

// The four colours differ enough that one sampled pixel tells the handle, the track and the lit or
// unlit meter apart.
const CColor kTrack (30, 30, 30, 255);
const CColor kHandle (250, 200, 0, 255);
const CColor kLit (0, 220, 0, 255);
const CColor kUnlit (0, 60, 0, 255);

} // namespace

TEST (Slider, VerticalDragMovesTheHandleWithTheValue)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 100, 200));
	// A 20 × 110 track with a 20 × 10 handle: 100 points of travel.
	auto* slider = frame.add (new CVerticalSlider (CRect (10, 10, 30, 120), &listener, 2, 0, 1,
	                                                makeFlat (20, 10, kHandle), makeFlat (20, 110, kTrack)));
	// The travel is the track height minus the handle height: 110 − 10 = 100.
	EXPECT_DOUBLE_EQ (slider->getHandleTravel (), 100.);
	slider->setValue (0.f);
	// At 0 the handle rests at the bottom: its top is 10 + 100 = 110.
	EXPECT_EQ (slider->getHandleRect (), CRect (10, 110, 30, 120)) << "minimum at the bottom";
	auto image = frame.render ();
	EXPECT_TRUE (colorNear (image->getPixel (20, 115), kHandle));
	EXPECT_TRUE (colorNear (image->getPixel (20, 20), kTrack));

	// Grab the handle and drag it up by half the travel.
	frame.press (20, 115);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.f) << "grabbing the handle does not move it";
	// 50 points up out of 100 of travel gives 0.5.
	frame.move (20, 65);
	EXPECT_NEAR (slider->getValue (), 0.5f, 1e-5);
	frame.move (20, 65, kLButton | kShift); // finer with Shift: nothing moves yet
	// With Shift, 10 points add a tenth of the 0.1 they would add without it, so the value becomes
	// 0.51.
	frame.move (20, 55, kLButton | kShift);
	EXPECT_NEAR (slider->getValue (), 0.51f, 1e-5);
	frame.release (20, 55);
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);
	image = frame.render ();
	// At 0.51 the handle's top is 110 − 51 = 59, so y 63 lies on the handle.
	EXPECT_TRUE (colorNear (image->getPixel (20, 63), kHandle));
}

TEST (Slider, FreeClickJumpsAndControlClickResets)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 200, 50));
	auto* slider = frame.add (new CHorizontalSlider (CRect (0, 0, 110, 20), &listener, 2, 0, 1,
	                                                  makeFlat (10, 20, kHandle), nullptr));
	slider->setDefaultValue (0.3f);
	// With 100 points of travel for a 10-wide handle, centring the handle on x 55 puts its left
	// edge at 50, which is 0.5. Centring it on 105 pushes it to the end of the travel, which is 1.
	frame.press (55, 10); // handle centred on 55: value 0.5
	EXPECT_NEAR (slider->getValue (), 0.5f, 1e-5);
	frame.move (105, 10);
	EXPECT_FLOAT_EQ (slider->getValue (), 1.f);
	frame.release (105, 10);

	// A Control-click anywhere resets the slider to its default of 0.3.
	frame.click (20, 10, kLButton | kControl);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.3f);

	slider->setSliderMode (CSliderBase::kTouchMode);
	listener.clear ();
	// In touch mode the handle at 0.3 spans x 30 to 40, so a press at 100 misses it and the drag
	// that follows does nothing.
	frame.press (100, 10); // off the handle
	frame.move (10, 10);
	frame.release (10, 10);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.3f);
	EXPECT_TRUE (listener.events.empty ());
}

TEST (VuMeter, LightsTheShareOfItsValue)
{
	struct Case
	{
		int32 style;
		float value;
		CPoint litPoint;
		CPoint unlitPoint;
	};
	// On a 100-point meter, 0.5 lights the lower half, 0.9 lights everything from y 10 down, and
	// the horizontal 0.3 lights x below 30. The sample points sit on either side of those edges.
	const Case cases[] = {
	    {CVuMeter::kVertical, 0.5f, {5, 75}, {5, 25}},
	    {CVuMeter::kVertical, 0.9f, {5, 15}, {5, 5}},
	    {CVuMeter::kHorizontal, 0.3f, {25, 5}, {35, 5}},
	};
	for (const auto& c : cases)
	{
		const bool vertical = c.style == CVuMeter::kVertical;
		const int32 w = vertical ? 10 : 100;
		const int32 h = vertical ? 100 : 10;
		TestFrame frame (CRect (0, 0, w, h));
		auto* meter = frame.add (new CVuMeter (CRect (0, 0, w, h), makeFlat (w, h, kLit), makeFlat (w, h, kUnlit), 10,
		                                      c.style));
		meter->setValue (c.value);
		auto image = frame.render ();
		EXPECT_TRUE (colorNear (image->getPixel (int32 (c.litPoint.x), int32 (c.litPoint.y)), kLit)) << c.value;
		EXPECT_TRUE (colorNear (image->getPixel (int32 (c.unlitPoint.x), int32 (c.unlitPoint.y)), kUnlit)) << c.value;
	}
}

TEST (VuMeter, FallsByTheDecreaseStepPerRedraw)
{
	TestFrame frame (CRect (0, 0, 10, 100));
	auto* meter = frame.add (new CVuMeter (CRect (0, 0, 10, 100), makeFlat (10, 100, kLit), makeFlat (10, 100, kUnlit), 100));
	// The shown level falls by 0.1 on each render. After a drop from 1 to 0, the first render
	// shows 0.9, with the lit part's top at 10, and the next shows 0.8, with its top at 20.
	meter->setDecreaseStepValue (0.1f);
	meter->setValue (1.f);
	frame.render ();
	meter->setValue (0.f);
	EXPECT_TRUE (meter->isDirty ()) << "a falling level still needs drawing";
	frame.render ();
	EXPECT_NEAR (meter->getOnRect ().top, 10., 0.5) << "0.9 shown";
	frame.render ();
	EXPECT_NEAR (meter->getOnRect ().top, 20., 0.5) << "0.8 shown";
	// Ten more renders take the shown level down to 0. The meter is then no longer dirty, and its
	// lit rectangle is empty.
	for (int i = 0; i < 10; ++i)
		frame.render ();
	EXPECT_FALSE (meter->isDirty ());
	EXPECT_TRUE (meter->getOnRect ().isEmpty ());
}

TEST (XYPad, PacksTwoCoordinatesIntoOneValue)
{
	const float points[][2] = {{0.f, 0.f}, {1.f, 1.f}, {0.25f, 0.75f}, {0.5f, 0.001f}, {0.123f, 0.987f}};
	for (const auto& p : points)
	{
		float x = -1.f, y = -1.f;
		// Both coordinates are packed into one float and unpacked again. The round trip is checked
		// to about a thousandth on each axis.
		CXYPad::calculateXY (CXYPad::calculateValue (p[0], p[1]), x, y);
		EXPECT_NEAR (x, p[0], 0.0011f);
		EXPECT_NEAR (y, p[1], 0.0011f);
	}
}

TEST (XYPad, DragFollowsThePointerAndCorners)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 200, 200));
	auto* pad = frame.add (new CXYPad (CRect (0, 0, 110, 110)));
	pad->setListener (&listener);
	// With a radius of 10 on a 110-point pad, the handle travels 100 points. A pointer at (30, 80)
	// then gives (30 − 5) / 100 = 0.25 and (80 − 5) / 100 = 0.75.
	pad->setRoundRectRadius (10); // the handle's travel is 100 points

	// The press at (5, 5) is at or beyond the start of the travel, so it clamps to (0, 0).
	frame.press (5, 5); // top-left corner (and beyond the travel: clamped)
	float x, y;
	CXYPad::calculateXY (pad->getValue (), x, y);
	EXPECT_FLOAT_EQ (x, 0.f);
	EXPECT_FLOAT_EQ (y, 0.f);
	frame.move (30, 80);
	CXYPad::calculateXY (pad->getValue (), x, y);
	EXPECT_NEAR (x, 0.25f, 0.0011f);
	EXPECT_NEAR (y, 0.75f, 0.0011f);
	frame.release (30, 80);
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);
	EXPECT_FALSE (pad->isEditing ());
}

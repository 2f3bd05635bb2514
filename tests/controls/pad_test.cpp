// SPDX-License-Identifier: GPL-3.0-or-later
// The two-parameter XY pad: its packed value, the flip of the vertical
// parameter and its press that does not move the handle.
#include "controltesthelpers.h"

#include "controls/cxypadex.h"

#include <cmath>

using namespace ControlTests;

TEST (XYPadEx, PacksBothParametersWithTheVerticalOneFlipped)
{
	struct Case
	{
		float x, y; // normalized parameter values
		float packed;
	};
	// packed = round(x·1000)·0.001 + round((1 − y)·1000)·1e-7
	const Case cases[] = {{0.f, 1.f, 0.f},         {1.f, 0.f, 1.0001f},      {0.5f, 0.5f, 0.50005f},
	                      {0.25f, 0.75f, 0.250025f}, {0.123f, 0.9f, 0.12301f}};
	for (const auto& c : cases)
	{
		const float packed = CXYPadEx::valueFromParameters (c.x, c.y);
		EXPECT_NEAR (packed, c.packed, 1e-7) << c.x << ", " << c.y;
		float x = -1.f, y = -1.f;
		CXYPadEx::parametersFromValue (packed, x, y);
		EXPECT_NEAR (x, c.x, 0.0015) << c.x << ", " << c.y;
		EXPECT_NEAR (y, c.y, 0.0015) << c.x << ", " << c.y;
	}
	// Nonsense from a host or a binding becomes a corner, never NaN.
	float x = -1.f, y = -1.f;
	CXYPadEx::parametersFromValue (NAN, x, y);
	EXPECT_EQ (x, 0.f);
	EXPECT_EQ (y, 1.f);
	EXPECT_FLOAT_EQ (CXYPadEx::valueFromParameters (NAN, INFINITY), 0.f) << "x 0, vertical 1: the top-left corner";
}

TEST (XYPadEx, PressLeavesTheHandleAndTheFirstMoveTakesIt)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 300, 300));
	// 110 × 110 with a handle of 10: 100 points of travel each way.
	auto* pad = frame.add (new CXYPadEx (CRect (20, 20, 130, 130)));
	pad->setListener (&listener);
	pad->setRoundRectRadius (10.);
	pad->setValue (CXYPadEx::valueFromParameters (0.5f, 0.5f));
	const float before = pad->getValue ();

	EXPECT_EQ (frame.press (100, 100), kMouseEventHandled);
	EXPECT_FLOAT_EQ (pad->getValue (), before) << "the press alone moves nothing";
	EXPECT_TRUE (listener.values.empty ());
	EXPECT_TRUE (pad->isEditing ());

	frame.move (25, 25); // the top-left corner of the travel
	float x, y;
	CXYPadEx::parametersFromValue (pad->getValue (), x, y);
	EXPECT_FLOAT_EQ (x, 0.f);
	EXPECT_FLOAT_EQ (y, 1.f) << "the top edge is the vertical parameter's maximum";
	frame.move (0, 300); // past the bottom-left: clamped
	CXYPadEx::parametersFromValue (pad->getValue (), x, y);
	EXPECT_FLOAT_EQ (x, 0.f);
	EXPECT_FLOAT_EQ (y, 0.f);
	frame.move (75, 50); // x = 0.5, y from the top = 0.25
	CXYPadEx::parametersFromValue (pad->getValue (), x, y);
	EXPECT_NEAR (x, 0.5f, 1e-3);
	EXPECT_NEAR (y, 0.75f, 1e-3);
	EXPECT_EQ (frame.release (75, 50), kMouseEventHandled);
	EXPECT_EQ (listener.begins, 1);
	EXPECT_EQ (listener.ends, 1);
	EXPECT_EQ (listener.values.size (), 3u);
}

TEST (XYPadEx, OnlyTheLeftButtonAloneDrags)
{
	TestFrame frame (CRect (0, 0, 200, 200));
	auto* pad = frame.add (new CXYPadEx (CRect (0, 0, 100, 100)));
	EXPECT_EQ (frame.press (50, 50, kLButton | kRButton), kMouseEventNotHandled);
	EXPECT_FALSE (pad->isEditing ());
	EXPECT_EQ (pad->getXParameterId (), -1);
	EXPECT_EQ (pad->getYParameterId (), -1);
}

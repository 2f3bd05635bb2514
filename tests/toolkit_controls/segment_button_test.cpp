// SPDX-License-Identifier: GPL-3.0-or-later
// The segmented button: which segment the value selects, clicks, wheel and
// drawing.
#include "controltesthelpers.h"

#include "vstgui/controls/csegmentbutton.h"

using namespace ControlTests;

namespace {

const CColor kLight (200, 200, 200, 255);
const CColor kDark (100, 100, 100, 255);

struct SegmentFixture : ::testing::Test
{
	SegmentFixture ()
	{
		// Four segments across 200 points are 50 points each, with values 0 to 3. Plain gradients
		// paint normal segments light and the selected one dark.
		button = frame.add (new CSegmentButton (CRect (0, 0, 200, 20), &listener, 29));
		button->setSegmentNames ({"Left", "Right", "Options", "About"});
		button->setMin (0.f);
		button->setMax (3.f);
		button->setGradient (owned (CGradient::create (0., 1., kLight, kLight)));
		button->setGradientHighlighted (owned (CGradient::create (0., 1., kDark, kDark)));
		button->setRoundRadius (2);
	}
	RecordingListener listener;
	TestFrame frame {CRect (0, 0, 200, 40)};
	CSegmentButton* button;
};

} // namespace

TEST_F (SegmentFixture, ValueSelectsTheSegmentAndItIsHighlighted)
{
	button->setValue (2.f);
	EXPECT_EQ (button->getSelectedSegment (), 2);
	auto image = frame.render ();
	// Segment 2 spans 100..150; sample away from text and dividers.
	EXPECT_TRUE (colorNear (image->getPixel (103, 4), kDark));
	EXPECT_TRUE (colorNear (image->getPixel (53, 4), kLight));
	EXPECT_TRUE (colorNear (image->getPixel (153, 4), kLight));
}

TEST_F (SegmentFixture, ClickSelectsAndTellsOnce)
{
	// x 175 is in segment 3. Clicking it again sends nothing, and x 10 selects segment 0.
	frame.click (175, 10);
	EXPECT_FLOAT_EQ (button->getValue (), 3.f);
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value", "end"}));
	listener.clear ();
	frame.click (175, 10);
	EXPECT_TRUE (listener.values.empty ()) << "already selected";
	frame.click (10, 10);
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
}

TEST_F (SegmentFixture, WheelAndKeysStep)
{
	frame.wheel (10, 10, 1.f);
	EXPECT_FLOAT_EQ (button->getValue (), 1.f);
	// Wheeling −5 from 1 clamps to the first segment, 0.
	frame.wheel (10, 10, -5.f);
	EXPECT_FLOAT_EQ (button->getValue (), 0.f);
	// The aggregate fills character, virt and modifier in that order, so this is the right-arrow
	// key with no character.
	VstKeyCode right {0, VKEY_RIGHT, 0};
	EXPECT_EQ (button->onKeyDown (right), 1);
	EXPECT_FLOAT_EQ (button->getValue (), 1.f);
}

TEST_F (SegmentFixture, VerticalStyleStacksTheSegments)
{
	// 80 points tall for four segments gives 20 points each. y 70 is in segment 3 and y 5 in
	// segment 0. The inverse style reverses the order, so y 5 becomes segment 3.
	button->setViewSize (CRect (0, 0, 40, 80));
	button->setStyle (CSegmentButton::Style::kVertical);
	EXPECT_EQ (button->segmentAt (CPoint (20, 70)), 3);
	EXPECT_EQ (button->segmentAt (CPoint (20, 5)), 0);
	button->setStyle (CSegmentButton::Style::kVerticalInverse);
	EXPECT_EQ (button->segmentAt (CPoint (20, 5)), 3);
}

TEST_F (SegmentFixture, HighlightedTextUsesItsColour)
{
	button->setTextColor (kBlackCColor);
	button->setTextColorHighlighted (kWhiteCColor);
	button->setValue (0.f);
	auto image = frame.render ();
	// Segment 0 is selected, so its text is white on dark. Segment 1's text stays black.
	EXPECT_GT (countPixels (image, CRect (5, 2, 45, 18), kWhiteCColor, 40), 5);
	EXPECT_GT (countPixels (image, CRect (55, 2, 95, 18), kBlackCColor, 60), 5);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the arrow keys on knobs and sliders, a cut-off drag on sliders
// and XY pads, and the press keys of kick and text buttons.
#include "controltesthelpers.h"

#include "vstgui/controls/canimknob.h"
#include "vstgui/controls/ckickbutton.h"
#include "vstgui/controls/cslider.h"
#include "vstgui/controls/ctextbutton.h"
#include "vstgui/controls/cxypad.h"

#include <functional>

using namespace ControlTests;

namespace {

// Fills in only the virtual key and the modifier that the key handlers below are driven with.
VstKeyCode keyCode (uint8 virt, uint8 modifier = 0)
{
	VstKeyCode code;
	code.virt = virt;
	code.modifier = modifier;
	return code;
}

} // namespace

TEST (ArrowKeys, StepKnobsAndSlidersByTheWheelIncrementWithinTheRange)
{
	// Each case gives the key, its modifier, the value before the key, what onKeyDown should
	// return (1 when handled, -1 when passed on), the value after it and the listener's event
	// sequence.
	struct Case
	{
		uint8 virt;
		uint8 modifier;
		float start;
		int32 answer;
		float expected;
		std::vector<std::string> events;
	};
	const std::vector<std::string> edit {"begin", "value", "end"};
	// On a range of 0 to 2 with a wheel step of 0.1, one arrow step moves 0.2, so 0.5 goes to 0.7
	// or 0.3. With Shift the step is a tenth of that, so Left from 0.5 gives 0.48. From 1.9 the
	// step is clamped at 2. At 2 already, the edit still opens and closes but sends no value.
	// Space is passed on and leaves no events at all.
	const Case cases[] = {
	    {VKEY_UP, 0, 0.5f, 1, 0.7f, edit},
	    {VKEY_RIGHT, 0, 0.5f, 1, 0.7f, edit},
	    {VKEY_DOWN, 0, 0.5f, 1, 0.3f, edit},
	    {VKEY_LEFT, MODIFIER_SHIFT, 0.5f, 1, 0.48f, edit},
	    {VKEY_UP, 0, 1.9f, 1, 2.f, edit},
	    {VKEY_UP, 0, 2.f, 1, 2.f, {"begin", "end"}},
	    {VKEY_SPACE, 0, 0.5f, -1, 0.5f, {}},
	};
	// Each kind of control on a range of 0 to 2 with a wheel step of a tenth.
	const std::function<CControl*(TestFrame&, RecordingListener&)> makers[] = {
	    [] (TestFrame& frame, RecordingListener& listener) -> CControl* {
		    return frame.add (new CAnimKnob (CRect (0, 0, 20, 20), &listener, 1, 3, 20, makeStrip (20, 20, 3)));
	    },
	    [] (TestFrame& frame, RecordingListener& listener) -> CControl* {
		    return frame.add (new CHorizontalSlider (CRect (0, 0, 110, 20), &listener, 1, 0, 1,
		                                             makeFlat (10, 20, CColor (250, 200, 0, 255)), nullptr));
	    }};
	// Every case is run against each control, with a fresh frame and listener so the events of one
	// case never reach the next.
	for (const auto& make : makers)
		for (const auto& c : cases)
		{
			RecordingListener listener;
			TestFrame frame (CRect (0, 0, 200, 50));
			CControl* control = make (frame, listener);
			// The maximum is raised before the start value is set, so the starts of 1.9 and 2 lie
			// inside the range.
			control->setMax (2.f);
			control->setWheelInc (0.1f);
			control->setValue (c.start);
			control->setDirty (false);
			VstKeyCode code = keyCode (c.virt, c.modifier);
			// The streamed key code and start value name the failing case in the test output.
			EXPECT_EQ (control->onKeyDown (code), c.answer) << int (c.virt);
			EXPECT_NEAR (control->getValue (), c.expected, 1e-5) << int (c.virt);
			EXPECT_EQ (listener.events, c.events) << int (c.virt) << " from " << c.start;
		}
}

TEST (CutOffDrag, SliderAndPadReturnToTheValueTheDragStartedFrom)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 300, 300));
	auto* slider = frame.add (new CHorizontalSlider (CRect (0, 0, 110, 20), &listener, 1, 0, 1,
	                                                  makeFlat (10, 20, CColor (250, 200, 0, 255)), nullptr));
	auto* pad = frame.add (new CXYPad (CRect (0, 100, 100, 200)));
	pad->setListener (&listener);
	CControl* controls[] = {slider, pad};
	// The slider is pressed at x 55, which is the middle of its 100 points of handle travel. The
	// pad is pressed inside its own rectangle. Both presses move the value away from 0, so the
	// cancel has something to undo.
	const CCoord presses[][2] = {{55, 10}, {50, 150}};
	for (int i = 0; i < 2; ++i)
	{
		CControl* control = controls[i];
		control->setValue (0.f);
		listener.clear ();
		frame.press (presses[i][0], presses[i][1]);
		// ASSERT ends this test here if the press left the value at 0, because the cancel checks
		// after it would then prove nothing.
		ASSERT_NE (control->getValue (), 0.f) << i;
		EXPECT_EQ (control->onMouseCancel (), kMouseEventHandled) << i;
		EXPECT_FLOAT_EQ (control->getValue (), 0.f) << i;
		EXPECT_FALSE (control->isEditing ()) << i;
		// The press gives "begin" and "value". The cancel adds the restored value 0 and the "end".
		EXPECT_EQ (listener.events, (std::vector<std::string> {"begin", "value", "value", "end"})) << i;
		// A second cancel with no drag in progress still counts as handled. The size check after
		// it shows that it adds no events.
		EXPECT_EQ (control->onMouseCancel (), kMouseEventHandled) << "no drag: nothing to undo";
		EXPECT_EQ (listener.events.size (), 4u) << i;
	}
}

TEST (PressKeys, KickOnReleaseForKickButtonsAndAtOnceForTextButtons)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 300, 100));
	auto* kick = frame.add (new CKickButton (CRect (0, 0, 20, 20), &listener, 1, makeStrip (20, 40, 2)));
	auto* text = frame.add (new CTextButton (CRect (50, 0, 150, 30), &listener, 2, "Go"));
	for (uint8 virt : {VKEY_SPACE, VKEY_RETURN, VKEY_ENTER})
	{
		listener.clear ();
		VstKeyCode code = keyCode (virt);
		// Key down sets the kick button to 1 but tells the listener nothing. Only key up reports 1
		// and then 0.
		EXPECT_EQ (kick->onKeyDown (code), 1);
		EXPECT_FLOAT_EQ (kick->getValue (), 1.f);
		EXPECT_TRUE (listener.values.empty ()) << "the kick waits for the key to come up";
		EXPECT_EQ (kick->onKeyUp (code), 1);
		EXPECT_EQ (listener.values, (std::vector<float> {1.f, 0.f}));
		listener.clear ();
		// The text button reports both 1 and 0 inside a single begin/end pair on key down alone,
		// with no key up.
		EXPECT_EQ (text->onKeyDown (code), 1);
		EXPECT_EQ (listener.values, (std::vector<float> {1.f, 0.f}));
		EXPECT_EQ (listener.begins, 1);
		EXPECT_EQ (listener.ends, 1);
	}
	// Keys other than Space, Return and Enter are passed on by both buttons, which return -1.
	VstKeyCode other = keyCode (VKEY_UP);
	EXPECT_EQ (kick->onKeyDown (other), -1);
	EXPECT_EQ (text->onKeyDown (other), -1);
}

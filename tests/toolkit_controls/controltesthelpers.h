// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the control tests: a listener that records, an editor
// that answers a knob mode, a frame driven through its platform entry points,
// and film-strip bitmaps made in memory.

#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace ControlTests {

using namespace VSTGUI;

// Remembers every call, in order, as text ("begin", "value 0.5", "end").
class RecordingListener : public IControlListener
{
public:
	void valueChanged (CControl* control) override
	{
		values.push_back (control->getValue ());
		events.push_back ("value");
	}
	void controlBeginEdit (CControl*) override
	{
		++begins;
		events.push_back ("begin");
	}
	void controlEndEdit (CControl*) override
	{
		++ends;
		events.push_back ("end");
	}
	void clear ()
	{
		values.clear ();
		events.clear ();
		begins = ends = 0;
	}

	std::vector<float> values;
	std::vector<std::string> events;
	int begins {0};
	int ends {0};
};

class KnobModeEditor : public VSTGUIEditorInterface
{
public:
	explicit KnobModeEditor (int32 mode) : knobMode (mode) {}
	int32 getKnobMode () const override { return knobMode; }
	int32 knobMode;
};

// A frame without a window; events enter where a window's would.
class TestFrame
{
public:
	explicit TestFrame (const CRect& size, VSTGUIEditorInterface* editor = nullptr)
	: frame (new CFrame (size, editor))
	{
	}
	~TestFrame () { frame->close (); }
	TestFrame (const TestFrame&) = delete;
	TestFrame& operator= (const TestFrame&) = delete;

	CFrame* operator-> () const { return frame; }
	CFrame* get () const { return frame; }

	// Adds a view (the frame takes over the caller's reference).
	template <class T>
	T* add (T* view)
	{
		frame->addView (view);
		return view;
	}

	CMouseEventResult press (CCoord x, CCoord y, int32 buttons = kLButton)
	{
		CPoint p (x, y);
		return frame->platformOnMouseDown (p, CButtonState (buttons));
	}
	CMouseEventResult move (CCoord x, CCoord y, int32 buttons = kLButton)
	{
		CPoint p (x, y);
		return frame->platformOnMouseMoved (p, CButtonState (buttons));
	}
	CMouseEventResult release (CCoord x, CCoord y, int32 buttons = kLButton)
	{
		CPoint p (x, y);
		return frame->platformOnMouseUp (p, CButtonState (buttons));
	}
	void click (CCoord x, CCoord y, int32 buttons = kLButton)
	{
		press (x, y, buttons);
		release (x, y, buttons);
	}
	bool wheel (CCoord x, CCoord y, float distance, int32 buttons = 0)
	{
		return frame->platformOnMouseWheel (CPoint (x, y), kMouseWheelAxisY, distance, CButtonState (buttons));
	}
	bool key (uint8 virt, int32 character = 0, uint8 modifier = 0)
	{
		VstKeyCode code;
		code.virt = virt;
		code.character = character;
		code.modifier = modifier;
		const bool down = frame->platformOnKeyDown (code);
		frame->platformOnKeyUp (code);
		return down;
	}
	void type (const std::string& ascii)
	{
		for (char c : ascii)
			key (0, c);
	}
	SharedPointer<CBitmap> render () { return renderViewToBitmap (frame); }

private:
	CFrame* frame;
};

// The colour of frame i of a test strip: each frame is a flat colour.
inline CColor stripColor (int32 frame) { return CColor (static_cast<uint8> (frame * 20), static_cast<uint8> (255 - frame * 20), 40, 255); }

// A vertical film strip of `frames` flat frames of width × height.
inline SharedPointer<CBitmap> makeStrip (int32 width, int32 height, int32 frames)
{
	auto bitmap = makeOwned<CBitmap> (width, height * frames);
	for (int32 f = 0; f < frames; ++f)
		for (int32 y = 0; y < height; ++y)
			for (int32 x = 0; x < width; ++x)
				bitmap->setPixel (x, f * height + y, stripColor (f));
	return bitmap;
}

inline SharedPointer<CBitmap> makeFlat (int32 width, int32 height, const CColor& color)
{
	auto bitmap = makeOwned<CBitmap> (width, height);
	for (int32 y = 0; y < height; ++y)
		for (int32 x = 0; x < width; ++x)
			bitmap->setPixel (x, y, color);
	return bitmap;
}

inline ::testing::AssertionResult colorNear (const CColor& actual, const CColor& expected, int tolerance = 3)
{
	auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
	if (close (actual.red, expected.red) && close (actual.green, expected.green) &&
	    close (actual.blue, expected.blue) && close (actual.alpha, expected.alpha))
		return ::testing::AssertionSuccess ();
	return ::testing::AssertionFailure ()
	       << "got (" << int (actual.red) << "," << int (actual.green) << "," << int (actual.blue) << ","
	       << int (actual.alpha) << ") expected (" << int (expected.red) << "," << int (expected.green) << ","
	       << int (expected.blue) << "," << int (expected.alpha) << ")";
}

// Pixels in the rectangle whose colour is near `color`.
inline int countPixels (CBitmap* image, const CRect& r, const CColor& color, int tolerance = 60)
{
	int count = 0;
	for (auto y = static_cast<int32> (r.top); y < static_cast<int32> (r.bottom); ++y)
		for (auto x = static_cast<int32> (r.left); x < static_cast<int32> (r.right); ++x)
			if (colorNear (image->getPixel (x, y), color, tolerance))
				++count;
	return count;
}

} // namespace ControlTests

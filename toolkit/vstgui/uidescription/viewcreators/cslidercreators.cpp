// SPDX-License-Identifier: GPL-3.0-or-later
// "CSlider" (vertical or horizontal by "orientation"), "CVerticalSlider" and
// "CHorizontalSlider": handle bitmap and offset, direction, mouse mode, zoom
// and the drawn parts.

#include "../../controls/cslider.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

// Goes through value(), so a missing or empty "orientation" counts as horizontal; only the exact
// text "vertical" gives true, and any other text gives false.
bool isVertical (const UIAttributes& attributes)
{
	auto orientation = value (attributes, "orientation");
	return orientation && *orientation == "vertical";
}

// Registered under "CSlider" with "CControl" as its base name; create fixes the direction once,
// from "orientation", by choosing which subclass to build.
class CSliderCreator : public TypedViewCreator<CSlider>
{
public:
	CSliderCreator (const char* name = "CSlider", const char* base = "CControl") : TypedViewCreator (name, base) {}

	CView* create (const UIAttributes& attributes, const IUIDescription*) const override
	{
		if (isVertical (attributes))
			return new CVerticalSlider (CRect (), nullptr, -1, 0, 0, nullptr, nullptr);
		return new CHorizontalSlider (CRect (), nullptr, -1, 0, 0, nullptr, nullptr);
	}

protected:
	// Every setter below runs only when its attribute is present and readable, so anything not
	// given keeps the value the slider already has.
	void applyTo (CSlider& slider, const UIAttributes& attributes, const IUIDescription* description) const override
	{
		if (auto handle = readBitmap (attributes, "handle-bitmap", description))
			slider.setHandle (handle);
		CPoint offset;
		if (readPoint (attributes, "handle-offset", offset))
			slider.setOffsetHandle (offset);
		if (readPoint (attributes, "bitmap-offset", offset))
			slider.setBackOffset (offset);

		bool reverse = false;
		readBool (attributes, "reverse-orientation", reverse);
		// The style is rebuilt only when one of these two attributes is present; the direction
		// comes from the kVertical bit the slider already carries. Example: a vertical slider with
		// "reverse-orientation" true gets kVertical | kTop; with only "orientation" given, reverse
		// stays false and it gets kVertical | kBottom. setStyle gets the whole word, so only the
		// direction and end bits remain.
		if (attributes.hasAttribute ("orientation") || attributes.hasAttribute ("reverse-orientation"))
		{
			const bool vertical = (slider.getStyle () & CSliderBase::kVertical) != 0;
			if (vertical)
				slider.setStyle (CSliderBase::kVertical | (reverse ? CSliderBase::kTop : CSliderBase::kBottom));
			else
				slider.setStyle (CSliderBase::kHorizontal | (reverse ? CSliderBase::kRight : CSliderBase::kLeft));
		}
		// Only the three exact texts change the mode; any other text leaves it as it is.
		if (auto mode = value (attributes, "mode"))
		{
			if (*mode == "touch")
				slider.setSliderMode (CSliderBase::kTouchMode);
			else if (*mode == "relative touch")
				slider.setSliderMode (CSliderBase::kRelativeTouchMode);
			else if (*mode == "free click")
				slider.setSliderMode (CSliderBase::kFreeClickMode);
		}
		float zoom = 0.f;
		if (readFloat (attributes, "zoom-factor", zoom))
			slider.setZoomFactor (zoom);

		// Starts from the current draw style so that flags not named keep their bits; each
		// readStyleFlag sets or clears one bit, and the word is written back once.
		int32 drawStyle = slider.getDrawStyle ();
		readStyleFlag<int32> (attributes, "draw-frame", CSlider::kDrawFrame, drawStyle);
		readStyleFlag<int32> (attributes, "draw-back", CSlider::kDrawBack, drawStyle);
		readStyleFlag<int32> (attributes, "draw-value", CSlider::kDrawValue, drawStyle);
		readStyleFlag<int32> (attributes, "draw-value-from-center", CSlider::kDrawValueFromCenter, drawStyle);
		readStyleFlag<int32> (attributes, "draw-value-inverted", CSlider::kDrawInverted, drawStyle);
		slider.setDrawStyle (drawStyle);
		CColor color;
		// One colour variable serves all three reads; each setter runs only when its own read
		// succeeds.
		if (readColor (attributes, "frame-color", description, color))
			slider.setFrameColor (color);
		if (readColor (attributes, "back-color", description, color))
			slider.setBackColor (color);
		if (readColor (attributes, "value-color", description, color))
			slider.setValueColor (color);
	}
};

// The two fixed-direction classes take the slider's attributes.
class CVerticalSliderCreator : public IViewCreator
{
public:
	const char* getViewName () const override { return "CVerticalSlider"; }
	const char* getBaseViewName () const override { return "CSlider"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CVerticalSlider (CRect (), nullptr, -1, 0, 0, nullptr, nullptr);
	}
	// Reads no attributes; it only reports whether the view is a CVerticalSlider.
	bool apply (CView* view, const UIAttributes&, const IUIDescription*) const override
	{
		return dynamic_cast<CVerticalSlider*> (view) != nullptr;
	}
};

class CHorizontalSliderCreator : public IViewCreator
{
public:
	const char* getViewName () const override { return "CHorizontalSlider"; }
	const char* getBaseViewName () const override { return "CSlider"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CHorizontalSlider (CRect (), nullptr, -1, 0, 0, nullptr, nullptr);
	}
	// Reads no attributes; it only reports whether the view is a CHorizontalSlider.
	bool apply (CView* view, const UIAttributes&, const IUIDescription*) const override
	{
		return dynamic_cast<CHorizontalSlider*> (view) != nullptr;
	}
};

} // namespace

// Each call builds a new creator, owned by the caller.
std::unique_ptr<IViewCreator> makeCSliderCreator ()
{
	return std::make_unique<CSliderCreator> ();
}

std::unique_ptr<IViewCreator> makeCVerticalSliderCreator ()
{
	return std::make_unique<CVerticalSliderCreator> ();
}

std::unique_ptr<IViewCreator> makeCHorizontalSliderCreator ()
{
	return std::make_unique<CHorizontalSliderCreator> ();
}

} // VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
// "CView": place, size, transparency, opacity, background bitmaps, tooltip.

#include "../../cview.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

class CViewCreator : public TypedViewCreator<CView>
{
public:
	// The null base name makes "CView" the root of the creator names.
	CViewCreator () : TypedViewCreator ("CView", nullptr) {}

	CView* create (const UIAttributes&, const IUIDescription*) const override { return new CView (CRect ()); }

protected:
	void applyTo (CView& view, const UIAttributes& attributes, const IUIDescription* description) const override
	{
		// Works on a copy of the current rectangle: "origin" moves it keeping its size, then
		// "size" sets width and height from the moved top-left. Example: (10, 10, 60, 40) with
		// origin (0, 0) and size (100, 20) gives (0, 0, 100, 20).
		CRect rect = view.getViewSize ();
		CPoint point;
		if (readPoint (attributes, "origin", point))
			rect.moveTo (point.x, point.y);
		if (readPoint (attributes, "size", point))
		{
			rect.right = rect.left + point.x;
			rect.bottom = rect.top + point.y;
		}
		// View size and mouse area are set together, and only when the rectangle changed.
		if (rect != view.getViewSize ())
		{
			view.setViewSize (rect);
			view.setMouseableArea (rect);
		}
		bool flag = false;
		if (readBool (attributes, "transparent", flag))
			view.setTransparency (flag);
		if (readBool (attributes, "mouse-enabled", flag))
			view.setMouseEnabled (flag);
		if (readBool (attributes, "wants-focus", flag))
			view.setWantsFocus (flag);
		float opacity = 1.f;
		// Clamped to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0.
		if (readFloat (attributes, "opacity", opacity))
			view.setAlphaValue (opacity < 0.f ? 0.f : (opacity > 1.f ? 1.f : opacity));
		if (auto bitmap = readBitmap (attributes, "bitmap", description))
			view.setBackground (bitmap);
		if (auto bitmap = readBitmap (attributes, "disabled-bitmap", description))
			view.setDisabledBackground (bitmap);
		std::string tooltip;
		// readString accepts empty text, so an empty "tooltip" clears the tooltip.
		if (readString (attributes, "tooltip", tooltip))
			view.setTooltipText (tooltip);
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCViewCreator ()
{
	return std::make_unique<CViewCreator> ();
}

} // VSTGUI

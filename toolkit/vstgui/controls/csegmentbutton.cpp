// SPDX-License-Identifier: GPL-3.0-or-later
#include "csegmentbutton.h"

#include <cmath>

namespace VSTGUI {

CSegmentButton::CSegmentButton (const CRect& rect, IControlListener* controlListener, int32 controlTag)
: CControl (rect, controlListener, controlTag)
, font (kSystemFont)
, gradient (owned (CGradient::create (0., 1., CColor (220, 220, 220, 255), CColor (180, 180, 180, 255))))
, gradientHighlighted (owned (CGradient::create (0., 1., CColor (110, 110, 110, 255), CColor (70, 70, 70, 255))))
{
	setWantsFocus (false);
}

CSegmentButton::CSegmentButton (const CSegmentButton& other) = default;

void CSegmentButton::addSegment (const Segment& segment, uint32 index)
{
	// An index at or past the end appends. The layout is recomputed after every change to the
	// list.
	if (index >= segments.size ())
		segments.push_back (segment);
	else
		segments.insert (segments.begin () + index, segment);
	updateSegmentSizes ();
}

void CSegmentButton::removeSegment (uint32 index)
{
	if (index >= segments.size ())
		return;
	segments.erase (segments.begin () + index);
	updateSegmentSizes ();
}

void CSegmentButton::removeAllSegments ()
{
	segments.clear ();
	updateSegmentSizes ();
}

void CSegmentButton::setSegmentNames (const std::vector<UTF8String>& names)
{
	// All segments are replaced, so icons and per-segment gradients set earlier are lost.
	segments.clear ();
	for (const auto& name : names)
	{
		Segment segment;
		segment.name = name;
		segments.push_back (segment);
	}
	updateSegmentSizes ();
}

void CSegmentButton::updateSegmentSizes ()
{
	const CRect& r = getViewSize ();
	const auto count = static_cast<CCoord> (segments.size ());
	for (size_t i = 0; i < segments.size (); ++i)
	{
		// Inverse styles lay the first segment at the far end.
		const bool inverse = style == Style::kHorizontalInverse || style == Style::kVerticalInverse;
		// Segments share the view equally. A 120-wide horizontal view with 3 segments gives 40
		// each. In an inverse style, segment 0 takes slot 2 (x 80 to 120). With no segments the
		// loop never runs, so count 0 is never a divisor.
		const auto slot = static_cast<CCoord> (inverse ? segments.size () - 1 - i : i);
		CRect s (r);
		if (isHorizontal ())
		{
			const CCoord width = r.getWidth () / count;
			s.left = r.left + slot * width;
			s.right = s.left + width;
		}
		else
		{
			const CCoord height = r.getHeight () / count;
			s.top = r.top + slot * height;
			s.bottom = s.top + height;
		}
		segments[i].rect = s;
	}
	setDirty (true);
}

void CSegmentButton::setViewSize (const CRect& rect, bool invalidate)
{
	CControl::setViewSize (rect, invalidate);
	// The segment rectangles are in view coordinates, so they must follow every resize.
	updateSegmentSizes ();
}

int32 CSegmentButton::getSelectedSegment () const
{
	if (segments.empty ())
		return -1;
	float normalized = getValueNormalized ();
	normalized = normalized < 0.f ? 0.f : (normalized > 1.f ? 1.f : normalized);
	// The normalized value rounds to the nearest of (size − 1) steps. With 3 segments, 0.3 gives
	// 0.6 + 0.5 = 1.1, which floors to 1. A single segment is always 0, and out-of-range values
	// are clamped first.
	const auto index = static_cast<int32> (std::floor (normalized * static_cast<float> (segments.size () - 1) + 0.5f));
	return index;
}

void CSegmentButton::setSelectedSegment (uint32 index)
{
	if (index >= segments.size ())
		return;
	// This is the inverse of getSelectedSegment: index 1 of 3 gives 0.5. An index past the end is
	// ignored.
	const float normalized = segments.size () > 1 ? static_cast<float> (index) / static_cast<float> (segments.size () - 1) : 0.f;
	setValueNormalized (normalized);
	// The view is redrawn at once only when setting the value left it dirty.
	if (isDirty ())
		invalid ();
}

int32 CSegmentButton::segmentAt (const CPoint& where) const
{
	// The first segment containing the point wins, so a shared edge belongs to the lower index.
	for (size_t i = 0; i < segments.size (); ++i)
		if (segments[i].rect.pointInside (where))
			return static_cast<int32> (i);
	return -1;
}

void CSegmentButton::selectByUser (int32 index)
{
	if (index < 0 || static_cast<size_t> (index) >= segments.size ())
		return;
	// Begin and end edit always pair up, but the listener hears valueChanged only when the value
	// really moved.
	beginEdit ();
	const float old = getValue ();
	setSelectedSegment (static_cast<uint32> (index));
	if (getValue () != old)
		valueChanged ();
	endEdit ();
}

CMouseEventResult CSegmentButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	int32 index = segmentAt (where);
	if (index < 0)
		return kMouseEventNotHandled;
	// In single-toggle mode, clicking the selected segment moves on to the next one and wraps:
	// with 3 segments, clicking the selected segment 2 selects 0.
	if (selectionMode == SelectionMode::kSingleToggle && index == getSelectedSegment ())
		index = (index + 1) % static_cast<int32> (segments.size ());
	selectByUser (index);
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CSegmentButton::onWheel (const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&)
{
	if (segments.empty () || distance == 0.f)
		return false;
	// A positive distance moves to the next index. At either end nothing changes but the wheel is
	// still consumed; with no segments it is refused.
	const int32 next = getSelectedSegment () + (distance > 0.f ? 1 : -1);
	if (next >= 0 && static_cast<size_t> (next) < segments.size ())
		selectByUser (next);
	return true;
}

int32 CSegmentButton::onKeyDown (VstKeyCode& keyCode)
{
	int32 step = 0;
	switch (keyCode.virt)
	{
		case VKEY_LEFT:
		case VKEY_UP: step = -1; break;
		case VKEY_RIGHT:
		case VKEY_DOWN: step = 1; break;
		default: return -1;
	}
	// Steps follow index order, not screen order. In an inverse style, Right moves to the next
	// index, which is drawn further left or up. Keys other than the arrows answer -1 (not
	// handled).
	const int32 next = getSelectedSegment () + step;
	if (next >= 0 && static_cast<size_t> (next) < segments.size ())
		selectByUser (next);
	return 1;
}

void CSegmentButton::setStyle (Style newStyle)
{
	style = newStyle;
	updateSegmentSizes ();
}

void CSegmentButton::setFont (CFontRef newFont)
{
	if (!newFont)
		return;
	font = newFont;
	setDirty (true);
}

void CSegmentButton::setTextColor (const CColor& color)
{
	textColor = color;
	setDirty (true);
}

void CSegmentButton::setTextColorHighlighted (const CColor& color)
{
	textColorHighlighted = color;
	setDirty (true);
}

void CSegmentButton::setGradient (CGradient* newGradient)
{
	gradient = newGradient;
	setDirty (true);
}

void CSegmentButton::setGradientHighlighted (CGradient* newGradient)
{
	gradientHighlighted = newGradient;
	setDirty (true);
}

void CSegmentButton::setFrameColor (const CColor& color)
{
	frameColor = color;
	setDirty (true);
}

void CSegmentButton::setFrameWidth (CCoord width)
{
	frameWidth = width;
	setDirty (true);
}

void CSegmentButton::setRoundRadius (CCoord radius)
{
	roundRadius = radius < 0. ? 0. : radius;
	setDirty (true);
}

void CSegmentButton::setTextAlignment (CHoriTxtAlign align)
{
	textAlignment = align;
	setDirty (true);
}

void CSegmentButton::setTextMargin (CCoord margin)
{
	textMargin = margin;
	setDirty (true);
}

void CSegmentButton::draw (CDrawContext* context)
{
	context->saveGlobalState ();
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	// A negative frame width means one device pixel: at scale factor 2 this is 0.5.
	const CCoord lineWidth = frameWidth < 0. ? 1. / context->getScaleFactor () : frameWidth;
	CRect body (getViewSize ());
	body.inset (lineWidth / 2., lineWidth / 2.);
	auto path = owned (context->createRoundRectGraphicsPath (body, roundRadius));
	const int32 selected = getSelectedSegment ();

	CRect outerClip;
	context->getClipRect (outerClip);
	for (size_t i = 0; i < segments.size (); ++i)
	{
		const Segment& segment = segments[i];
		const bool highlighted = static_cast<int32> (i) == selected;
		CGradient* fill = highlighted ? (segment.backgroundHighlighted ? segment.backgroundHighlighted.get ()
		                                                               : gradientHighlighted.get ())
		                              : (segment.background ? segment.background.get () : gradient.get ());
		if (fill)
		{
			// Each segment fills its share of the rounded body.
			context->setClipRect (CRect (segment.rect).bound (outerClip));
			context->fillLinearGradient (path, *fill, segment.rect.getTopLeft (), segment.rect.getBottomLeft ());
			context->setClipRect (outerClip);
		}
	}
	if (lineWidth > 0.)
	{
		context->setLineWidth (lineWidth);
		context->setFrameColor (frameColor);
		context->drawGraphicsPath (path, CDrawContext::kPathStroked);
		// Dividers between neighbouring segments.
		for (size_t i = 0; i < segments.size (); ++i)
		{
			const CRect& s = segments[i].rect;
			// The last segment is found by reaching the view's far edge, within half a pixel,
			// rather than by index, because inverse styles put segment 0 at that end.
			const bool last = isHorizontal () ? s.right >= getViewSize ().right - 0.5 : s.bottom >= getViewSize ().bottom - 0.5;
			if (last)
				continue;
			if (isHorizontal ())
				context->drawLine (CPoint (s.right, body.top), CPoint (s.right, body.bottom));
			else
				context->drawLine (CPoint (body.left, s.bottom), CPoint (body.right, s.bottom));
		}
	}
	context->setFont (font);
	for (size_t i = 0; i < segments.size (); ++i)
	{
		const Segment& segment = segments[i];
		const bool highlighted = static_cast<int32> (i) == selected;
		CRect textRect (segment.rect);
		textRect.inset (lineWidth, lineWidth);
		// Each state falls back to the other state's icon when its own is missing.
		CBitmap* icon = highlighted ? (segment.iconHighlighted ? segment.iconHighlighted.get () : segment.icon.get ())
		                            : (segment.icon ? segment.icon.get () : segment.iconHighlighted.get ());
		if (icon)
		{
			const CPoint iconSize = icon->getSize ();
			CRect iconRect (0, 0, iconSize.x, iconSize.y);
			// The icon sits textMargin from the left and is centred vertically. With no name it is
			// centred horizontally instead, and any text starts one margin past the icon's right
			// edge.
			iconRect.moveTo (textRect.left + textMargin, textRect.top + (textRect.getHeight () - iconSize.y) / 2.);
			if (segment.name.empty ())
				iconRect.moveTo (textRect.left + (textRect.getWidth () - iconSize.x) / 2., iconRect.top);
			context->drawBitmap (icon, iconRect, CPoint (0, 0), getAlphaValue ());
			textRect.left = iconRect.right + textMargin;
		}
		else if (textAlignment == kLeftText)
			textRect.left += textMargin;
		else if (textAlignment == kRightText)
			textRect.right -= textMargin;
		if (!segment.name.empty ())
		{
			context->setFontColor (highlighted ? textColorHighlighted : textColor);
			context->drawString (segment.name.c_str (), textRect, textAlignment, true);
		}
	}
	context->restoreGlobalState ();
	// The dirty flag is cleared only after the whole control has been painted.
	setDirty (false);
}

} // namespace VSTGUI

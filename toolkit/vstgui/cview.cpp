// SPDX-License-Identifier: GPL-3.0-or-later
#include "cview.h"

#include "cdrawcontext.h"
#include "cframe.h"
#include "cviewcontainer.h"

namespace VSTGUI {

// The mouseable area starts equal to the view's rectangle.
CView::CView (const CRect& rect) : size (rect), mouseableArea (rect) {}

// A copy takes over appearance and flags but no parent, frame, attached or dirty state, so it
// starts detached.
CView::CView (const CView& other)
: CBaseObject (other)
, size (other.size)
, mouseableArea (other.mouseableArea)
, background (other.background)
, disabledBackground (other.disabledBackground)
, tooltip (other.tooltip)
, alphaValue (other.alphaValue)
, autosizeFlags (other.autosizeFlags)
, visible (other.visible)
, transparent (other.transparent)
, mouseEnabled (other.mouseEnabled)
, wantsFocusFlag (other.wantsFocusFlag)
{
}

CView::~CView () noexcept = default;

void CView::draw (CDrawContext* context)
{
	drawBackground (context);
	setDirty (false);
}

void CView::drawRect (CDrawContext* context, const CRect& updateRect)
{
	(void)updateRect;
	draw (context);
}

void CView::drawBackground (CDrawContext* context)
{
	if (auto* bitmap = getDrawBackground ())
		context->drawBitmap (bitmap, size, CPoint (0, 0), alphaValue);
}

// Only setting the flag requests a redraw; clearing it just clears it.
void CView::setDirty (bool state)
{
	dirty = state;
	if (state)
		invalidRect (size);
}

void CView::invalid ()
{
	// Requests the redraw directly and clears any pending dirty flag.
	dirty = false;
	invalidRect (size);
}

void CView::invalidRect (const CRect& rect)
{
	// Views that are detached, hidden or fully transparent request nothing.
	if (!attachedFlag || !isVisible ())
		return;
	// Goes through the parent container; a parent that is not a container ignores the request.
	if (auto* container = dynamic_cast<CViewContainer*> (parentView))
		container->invalidateChildRect (rect);
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseCancel ()
{
	return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}

bool CView::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	return false;
}

bool CView::hitTest (const CPoint& where, const CButtonState&)
{
	return mouseableArea.pointInside (where);
}

int32 CView::onKeyDown (VstKeyCode&)
{
	return -1;
}

int32 CView::onKeyUp (VstKeyCode&)
{
	return -1;
}

void CView::setViewSize (const CRect& rect, bool invalidate)
{
	// Both the old and the new area are invalidated, so each is redrawn. The mouseable area is
	// reset to the new rectangle, which replaces any area set before.
	if (rect == size)
		return;
	if (invalidate)
		invalidRect (size);
	size = rect;
	mouseableArea = rect;
	if (invalidate)
		invalidRect (size);
}

CRect CView::getVisibleViewSize () const
{
	CRect visibleRect (size);
	auto* container = dynamic_cast<CViewContainer*> (parentView);
	if (!container)
		return visibleRect;
	// The parent's visible part, in this view's coordinates.
	CRect parentVisible = container->localRectToChild (container->getVisibleViewSize ());
	return visibleRect.bound (parentVisible);
}

CPoint& CView::localToFrame (CPoint& point) const
{
	const CView* v = this;
	while (v->parentView)
	{
		auto* container = dynamic_cast<const CViewContainer*> (v->parentView);
		if (!container)
			break;
		// Each step applies the container's transform and then adds its top-left corner, moving
		// the point up one level.
		container->getTransform ().transform (point);
		point.offset (container->getViewSize ().getTopLeft ());
		v = container;
	}
	return point;
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	// Collect the chain from the frame down to this view's parent.
	const CView* chain[64];
	int depth = 0;
	// At most 64 ancestors are collected.
	for (const CView* v = parentView; v && depth < 64; v = v->parentView)
		chain[depth++] = v;
	// Converts from the outermost container inward.
	while (depth-- > 0)
	{
		auto* container = dynamic_cast<const CViewContainer*> (chain[depth]);
		if (container)
			container->convertToChildCoordinates (point);
	}
	return point;
}

void CView::setVisible (bool state)
{
	if (visible == state)
		return;
	// Hiding invalidates before the flag changes and showing after it, because invalidRect skips
	// invisible views.
	if (!state)
		invalidRect (size);
	visible = state;
	if (state)
		invalidRect (size);
}

void CView::setAlphaValue (float alpha)
{
	// Alpha is clamped to [0, 1].
	alpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
	if (alpha == alphaValue)
		return;
	const bool wasVisible = isVisible ();
	alphaValue = alpha;
	// Visibility is forced for a moment so the area is also invalidated when alpha goes to or
	// comes from 0.
	if (wasVisible || isVisible ())
	{
		const bool v = visible;
		visible = true;
		const float a = alphaValue;
		alphaValue = 1.f; // invalidRect skips invisible views
		invalidRect (size);
		alphaValue = a;
		visible = v;
	}
}

void CView::setTransparency (bool state)
{
	if (transparent == state)
		return;
	transparent = state;
	invalidRect (size);
}

void CView::setBackground (CBitmap* bitmap)
{
	background = bitmap;
	invalidRect (size);
}

void CView::setDisabledBackground (CBitmap* bitmap)
{
	disabledBackground = bitmap;
	invalidRect (size);
}

CBitmap* CView::getDrawBackground () const
{
	// The disabled bitmap is used only while the mouse is disabled and one is set.
	if (!mouseEnabled && disabledBackground)
		return disabledBackground;
	return background;
}

bool CView::attached (CView* parent)
{
	// A second attach is refused.
	if (attachedFlag)
		return false;
	parentView = parent;
	// The frame comes from the parent; a null parent leaves the view without a frame.
	parentFrame = parent ? parent->getFrame () : nullptr;
	attachedFlag = true;
	if (parentFrame)
		parentFrame->onViewAdded (this);
	return true;
}

bool CView::removed (CView* parent)
{
	(void)parent;
	if (!attachedFlag)
		return false;
	if (parentFrame)
		parentFrame->onViewRemoved (this);
	// The parent view is kept; only the frame link and the attached flag are cleared.
	attachedFlag = false;
	parentFrame = nullptr;
	return true;
}

} // namespace VSTGUI

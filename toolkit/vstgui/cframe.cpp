// SPDX-License-Identifier: GPL-3.0-or-later
#include "cframe.h"

#include "platform/iplatformfactory.h"

#include <algorithm>

namespace VSTGUI {

namespace {

// A view's rectangle in window coordinates.
CRect rectInFrame (const CView* view)
{
	// All four corners are converted and their bounding box taken, so the result covers the view
	// even when conversion moves or flips the axes.
	const CRect& r = view->getViewSize ();
	CPoint corners[4] = {r.getTopLeft (), r.getTopRight (), r.getBottomLeft (), r.getBottomRight ()};
	CRect result;
	for (int i = 0; i < 4; ++i)
	{
		view->localToFrame (corners[i]);
		// The first converted corner seeds the box, so min and max start from a real point instead
		// of a zero rectangle.
		if (i == 0)
			result = CRect (corners[0].x, corners[0].y, corners[0].x, corners[0].y);
		result.left = std::min (result.left, corners[i].x);
		result.top = std::min (result.top, corners[i].y);
		result.right = std::max (result.right, corners[i].x);
		result.bottom = std::max (result.bottom, corners[i].y);
	}
	return result;
}

template <class T>
void removeFromList (std::vector<T*>& list, T* item)
{
	// This removes every occurrence; an item that is not in the list is a no-op.
	list.erase (std::remove (list.begin (), list.end (), item), list.end ());
}

template <class T>
void addToList (std::vector<T*>& list, T* item)
{
	// Null and duplicates are ignored, so registering twice adds one entry and a single unregister
	// removes it.
	if (item && std::find (list.begin (), list.end (), item) == list.end ())
		list.push_back (item);
}

} // namespace

CFrame::CFrame (const CRect& rect, VSTGUIEditorInterface* editorInterface)
: CViewContainer (CRect (0, 0, rect.getWidth (), rect.getHeight ())), editor (editorInterface)
{
	// The frame is the root: it is always "in the frame", so views added to
	// it attach at once, also when it is only drawn offscreen.
	CViewContainer::attached (nullptr);
	parentFrame = this;
}

CFrame::~CFrame () noexcept
{
	// `closing` is set first so that a close() reached during teardown returns at once. The
	// platform window is released before the children are removed.
	closing = true;
	platformFrame.reset ();
	CViewContainer::removeAll (true);
}

bool CFrame::open (void* parent, const PlatformType& parentType, IPlatformFrameConfig* config)
{
	// A second open while a platform frame exists fails. On success the whole frame is invalidated
	// so the first paint covers everything.
	if (platformFrame)
		return false;
	platformFrame = getPlatformFactory ().createFrame (this, size, parent, parentType, config);
	if (!platformFrame)
		return false;
	invalid ();
	return true;
}

void CFrame::close ()
{
	// The `closing` flag makes repeated close calls no-ops.
	if (closing)
		return;
	closing = true;
	// The final forget() may drop the last reference. The guard keeps the frame alive until this
	// method returns, through the modal release, child removal and platform teardown done in that
	// order.
	SharedPointer<CFrame> guard (this);
	setModalView (nullptr);
	focusView = nullptr;
	CViewContainer::removeAll (true);
	platformFrame.reset ();
	forget ();
}

bool CFrame::setSize (CCoord width, CCoord height)
{
	// Negative sizes are refused; a zero width or height is accepted.
	if (width < 0. || height < 0.)
		return false;
	setViewSize (CRect (0, 0, width, height));
	return true;
}

bool CFrame::getSize (CRect& rect) const
{
	rect = size;
	return true;
}

void CFrame::setViewSize (const CRect& rect, bool invalidate)
{
	CRect newSize (0, 0, rect.getWidth (), rect.getHeight ());
	// An unchanged size returns early without invalidating. The mouseable area always follows the
	// frame size.
	if (newSize == size)
		return;
	size = newSize;
	mouseableArea = newSize;
	if (platformFrame)
		platformFrame->setSize (newSize);
	if (invalidate)
		invalid ();
}

void CFrame::markDirtyViews (CView* view)
{
	// The walk is recursive, and invisible views and their whole subtrees are skipped. The frame
	// itself is never invalidated for its own dirty flag; other containers are invalidated, then
	// their children are visited.
	if (!view->isVisible ())
		return;
	if (auto* container = dynamic_cast<CViewContainer*> (view))
	{
		if (container != this && container->CView::isDirty ())
			container->invalid ();
		container->forEachChild ([this] (CView* child) { markDirtyViews (child); });
	}
	else if (view->isDirty ())
		view->invalid ();
}

void CFrame::idle ()
{
	// The guard keeps the frame alive if an invalidation or redraw releases it. Dirty views are
	// marked first so redrawNow paints them in the same idle pass.
	SharedPointer<CFrame> guard (this);
	markDirtyViews (this);
	if (platformFrame)
		platformFrame->redrawNow ();
}

void CFrame::setFocusView (CView* view)
{
	if (view == focusView)
		return;
	// The old view is kept alive, and focus is cleared before looseFocus, so that handler sees no
	// focus view. With focus drawing on, the ring area, grown by the ring width on each side, is
	// repainted.
	SharedPointer<CView> old (focusView);
	focusView = nullptr;
	if (old)
	{
		if (focusDrawing)
			invalidRect (rectInFrame (old).extend (focusWidth, focusWidth));
		old->looseFocus ();
	}
	// A view that is not attached cannot take focus, so focus just ends up empty.
	if (view && !view->isAttached ())
		view = nullptr;
	focusView = view;
	if (view)
	{
		view->takeFocus ();
		// focusView is checked again because takeFocus may itself have changed the focus.
		if (focusDrawing && focusView)
			invalidRect (rectInFrame (focusView).extend (focusWidth, focusWidth));
	}
}

bool CFrame::setModalView (CView* view)
{
	// Only one modal view is allowed at a time; setting a second fails until the first is cleared
	// with null.
	if (view && modalView)
		return false;
	if (!view)
	{
		if (!modalView)
			return true;
		CView* old = modalView;
		modalView = nullptr;
		// The old view is removed only while it is still a direct child of the frame. Then the
		// reference taken for the modal state is released.
		if (isChild (old))
			removeView (old, true);
		old->forget (); // the reference the modal state held
		return true;
	}
	// A view anywhere in the frame's tree stays where it is; any other view is added to the frame.
	// The extra reference is taken before addView and dropped again if adding fails.
	if (!isChild (view, true))
	{
		view->remember ();
		if (!addView (view))
		{
			view->forget ();
			return false;
		}
	}
	else
		view->remember (); // released when the modal state ends
	modalView = view;
	return true;
}

void CFrame::registerMouseObserver (IMouseObserver* observer)
{
	addToList (mouseObservers, observer);
}

void CFrame::unregisterMouseObserver (IMouseObserver* observer)
{
	removeFromList (mouseObservers, observer);
}

void CFrame::registerKeyboardHook (IKeyboardHook* hook)
{
	addToList (keyboardHooks, hook);
}

void CFrame::unregisterKeyboardHook (IKeyboardHook* hook)
{
	removeFromList (keyboardHooks, hook);
}

void CFrame::registerViewAddedRemovedObserver (IViewAddedRemovedObserver* observer)
{
	addToList (viewObservers, observer);
}

void CFrame::unregisterViewAddedRemovedObserver (IViewAddedRemovedObserver* observer)
{
	removeFromList (viewObservers, observer);
}

void CFrame::enableTooltips (bool state, uint32 delayTimeMs)
{
	tooltipsOn = state;
	// Enabling forces a delay of at least 1, so enableTooltips (true, 0) stores 1. Disabling
	// stores 0 and hides any shown tooltip.
	tooltipDelay = state ? std::max<uint32> (delayTimeMs, 1) : 0;
	if (!state)
		hideTooltip ();
}

void CFrame::setFocusDrawingEnabled (bool state)
{
	if (state == focusDrawing)
		return;
	focusDrawing = state;
	// The ring area is invalidated on both enable and disable, so the ring is drawn or erased on
	// the next paint.
	if (focusView)
		invalidRect (rectInFrame (focusView).extend (focusWidth, focusWidth));
}

bool CFrame::getCurrentMouseLocation (CPoint& where) const
{
	// Without a platform frame this answers false and leaves `where` unchanged.
	return platformFrame && platformFrame->getCurrentMousePosition (where);
}

CButtonState CFrame::getCurrentMouseButtons () const
{
	CButtonState buttons;
	// Without a platform frame the answer is an empty state (0).
	if (platformFrame)
		platformFrame->getCurrentMouseButtons (buttons);
	return buttons;
}

void CFrame::drawDirtyRegion (CDrawContext* context)
{
	if (dirtyRegion.isEmpty ())
		return;
	const CRect r = dirtyRegion;
	// The region is cleared before drawing, so invalidations made while drawing collect for the
	// next pass instead of being lost.
	dirtyRegion = CRect ();
	drawRect (context, r);
}

void CFrame::onViewAdded (CView* view)
{
	// A copy is iterated so observers can unregister during a callback. Each one is checked again
	// before its call, so an observer removed by an earlier callback is skipped.
	auto observers = viewObservers;
	for (auto* observer : observers)
		if (std::find (viewObservers.begin (), viewObservers.end (), observer) != viewObservers.end ())
			observer->onViewAdded (this, view);
}

void CFrame::onViewRemoved (CView* view)
{
	// The frame's own pointers to the view are cleared before observers hear of the removal, so
	// none of them outlives the view.
	if (focusView == view)
		focusView = nullptr;
	if (modalView == view)
	{
		modalView = nullptr;
		view->forget (); // the reference taken by setModalView; the container still holds one
	}
	if (tooltipCandidate == view)
	{
		tooltipCandidate = nullptr;
		hideTooltip ();
	}
	auto observers = viewObservers;
	for (auto* observer : observers)
		if (std::find (viewObservers.begin (), viewObservers.end (), observer) != viewObservers.end ())
			observer->onViewRemoved (this, view);
}

void CFrame::invalidRect (const CRect& rect)
{
	CRect r (rect);
	// The rectangle is bounded to the frame, and an empty result is ignored. Otherwise it is
	// merged into the single dirty rectangle and passed to the platform window.
	r.bound (size);
	if (r.isEmpty ())
		return;
	dirtyRegion.unite (r);
	if (platformFrame)
		platformFrame->invalidRect (r);
}

void CFrame::invalidateChildRect (const CRect& childRect)
{
	CViewContainer::invalidateChildRect (childRect);
}

void CFrame::drawRect (CDrawContext* context, const CRect& updateRect)
{
	SharedPointer<CFrame> guard (this);
	// Children are drawn first, then the focus ring and the tooltip on top, clipped to the update
	// area within the frame. The save and restore keep their colours and modes from leaking out.
	CViewContainer::drawRect (context, updateRect);
	context->saveGlobalState ();
	context->setClipRect (CRect (updateRect).bound (size));
	drawFocusRing (context);
	drawTooltip (context);
	context->restoreGlobalState ();
}

void CFrame::drawFocusRing (CDrawContext* context)
{
	// The ring is drawn only when focus drawing is on and the focus view is attached and wants
	// focus.
	if (!focusDrawing || !focusView || !focusView->isAttached () || !focusView->wantsFocus ())
		return;
	CRect r = rectInFrame (focusView);
	// The rectangle grows by half the ring width so the centred stroke lies just outside the view.
	// With width 2 the line sits 1 out and covers from the view's edge to 2 out.
	r.extend (focusWidth / 2., focusWidth / 2.);
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	context->setFrameColor (focusColor);
	context->setLineWidth (focusWidth);
	context->drawRect (r, kDrawStroked);
}

void CFrame::drawTooltip (CDrawContext* context)
{
	if (tooltipShown.empty ())
		return;
	// Non-integral mode stops a second half-pixel shift. The 0.5 inset then puts the 1-pixel
	// border exactly on the box's outermost pixels.
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	context->setFillColor (CColor (255, 255, 225, 240));
	context->setFrameColor (CColor (60, 60, 60, 255));
	context->setLineWidth (1.);
	CRect box (tooltipRect);
	box.inset (0.5, 0.5);
	context->drawRect (box, kDrawFilledAndStroked);
	context->setFont (kNormalFontSmall);
	context->setFontColor (kBlackCColor);
	context->drawString (tooltipShown.c_str (), tooltipRect, kCenterText);
}

void CFrame::updateTooltip (const CPoint& where)
{
	if (!tooltipsEnabled ())
		return;
	// The candidate is the view under the mouse, but only if it has tooltip text.
	CView* under = getViewAt (where, true);
	if (under && under->getTooltipText ().empty ())
		under = nullptr;
	// A new candidate hides the current tooltip and restarts the delay; the same candidate keeps
	// its timer and only updates the position.
	if (under != tooltipCandidate)
	{
		hideTooltip ();
		tooltipCandidate = under;
		tooltipSince = getPlatformFactory ().getTicks ();
	}
	tooltipWhere = where;
}

void CFrame::hideTooltip ()
{
	if (tooltipShown.empty ())
		return;
	tooltipShown.clear ();
	invalidRect (CRect (tooltipRect).extend (1, 1));
}

CMouseEventResult CFrame::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	SharedPointer<CFrame> guard (this);
	hideTooltip ();
	tooltipCandidate = nullptr;
	// Observers see the press first, working on a copy of the list; the first to answer
	// kMouseEventHandled consumes it.
	auto observers = mouseObservers;
	for (auto* observer : observers)
		if (observer->onMouseDown (this, where, buttons) == kMouseEventHandled)
			return kMouseEventHandled;

	// While a modal view exists, it alone receives the press in its own coordinates, and the frame
	// always reports the press as handled.
	if (modalView)
	{
		SharedPointer<CView> modal (modalView);
		CPoint p (where);
		modal->frameToLocal (p);
		modal->onMouseDown (p, buttons);
		return kMouseEventHandled;
	}

	CView* target = getViewAt (where, true, true);
	// Clicking a view that wants focus gives it focus; clicking anywhere else clears the current
	// focus.
	if (target && target->wantsFocus ())
		setFocusView (target);
	else if (focusView && target != focusView)
		setFocusView (nullptr);
	return CViewContainer::onMouseDown (where, buttons);
}

CMouseEventResult CFrame::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	SharedPointer<CFrame> guard (this);
	if (modalView)
	{
		SharedPointer<CView> modal (modalView);
		CPoint p (where);
		modal->frameToLocal (p);
		modal->onMouseUp (p, buttons);
		return kMouseEventHandled;
	}
	return CViewContainer::onMouseUp (where, buttons);
}

CMouseEventResult CFrame::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	SharedPointer<CFrame> guard (this);
	auto observers = mouseObservers;
	for (auto* observer : observers)
		if (observer->onMouseMoved (this, where, buttons) == kMouseEventHandled)
			return kMouseEventHandled;
	if (modalView)
	{
		SharedPointer<CView> modal (modalView);
		CPoint p (where);
		modal->frameToLocal (p);
		modal->onMouseMoved (p, buttons);
		return kMouseEventHandled;
	}
	// The tooltip is tracked only while no mouse button is held.
	if (buttons.getButtonState () == 0)
		updateTooltip (where);
	return CViewContainer::onMouseMoved (where, buttons);
}

CMouseEventResult CFrame::onMouseExited (CPoint& where, const CButtonState& buttons)
{
	SharedPointer<CFrame> guard (this);
	hideTooltip ();
	tooltipCandidate = nullptr;
	auto observers = mouseObservers;
	// Each observer is told, with the frame passed as the view that was left.
	for (auto* observer : observers)
		observer->onMouseExited (this, this);
	return CViewContainer::onMouseExited (where, buttons);
}

bool CFrame::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                      const CButtonState& buttons)
{
	SharedPointer<CFrame> guard (this);
	hideTooltip ();
	if (modalView)
	{
		SharedPointer<CView> modal (modalView);
		CPoint p (where);
		modal->frameToLocal (p);
		return modal->onWheel (p, axis, distance, buttons);
	}
	return CViewContainer::onWheel (where, axis, distance, buttons);
}

int32 CFrame::onKeyDown (VstKeyCode& keyCode)
{
	SharedPointer<CFrame> guard (this);
	auto hooks = keyboardHooks;
	for (auto* hook : hooks)
		if (hook->onKeyDown (keyCode, this) == 1)
			return 1;
	// A modal view gets the key exclusively: if it does not handle it, the answer is -1, with no
	// bubbling to its parents.
	if (modalView)
	{
		SharedPointer<CView> modal (modalView);
		if (modal->onKeyDown (keyCode) == 1)
			return 1;
		return -1;
	}
	// The key bubbles from the focus view up through its parents until one answers 1. The walk
	// stops if a handler detached the view, because its parent chain can no longer be trusted.
	for (CView* v = focusView; v && v != this; v = v->getParentView ())
	{
		SharedPointer<CView> keep (v);
		if (v->onKeyDown (keyCode) == 1)
			return 1;
		if (!v->isAttached ())
			break;
	}
	return -1;
}

int32 CFrame::onKeyUp (VstKeyCode& keyCode)
{
	SharedPointer<CFrame> guard (this);
	auto hooks = keyboardHooks;
	for (auto* hook : hooks)
		if (hook->onKeyUp (keyCode, this) == 1)
			return 1;
	// Unlike key down, key up with a modal view still bubbles from that view up through its
	// parents.
	CView* target = modalView ? modalView : focusView;
	for (CView* v = target; v && v != this; v = v->getParentView ())
	{
		SharedPointer<CView> keep (v);
		if (v->onKeyUp (keyCode) == 1)
			return 1;
		if (!v->isAttached ())
			break;
	}
	return -1;
}

bool CFrame::removeView (CView* view, bool withForget)
{
	return CViewContainer::removeView (view, withForget);
}

bool CFrame::removeAll (bool withForget)
{
	// Focus and modal state are cleared first, so the frame lets go of those views before the
	// children are removed.
	setFocusView (nullptr);
	setModalView (nullptr);
	return CViewContainer::removeAll (withForget);
}

void CFrame::platformDrawRect (CDrawContext* context, const CRect& rect)
{
	// When the painted area covers the whole pending region, or there is none, that region is
	// dropped because this paint draws it. Otherwise it is kept for drawDirtyRegion.
	if (rect.rectInside (dirtyRegion) || dirtyRegion.isEmpty ())
		dirtyRegion = CRect ();
	drawRect (context, rect);
}

CMouseEventResult CFrame::platformOnMouseDown (CPoint& where, const CButtonState& buttons)
{
	return onMouseDown (where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved (CPoint& where, const CButtonState& buttons)
{
	return onMouseMoved (where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp (CPoint& where, const CButtonState& buttons)
{
	return onMouseUp (where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited (CPoint& where, const CButtonState& buttons)
{
	return onMouseExited (where, buttons);
}

bool CFrame::platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                   const CButtonState& buttons)
{
	return onWheel (where, axis, distance, buttons);
}

bool CFrame::platformOnKeyDown (VstKeyCode& key)
{
	// Only an answer of 1 (handled) becomes true.
	return onKeyDown (key) == 1;
}

bool CFrame::platformOnKeyUp (VstKeyCode& key)
{
	return onKeyUp (key) == 1;
}

void CFrame::platformOnActivate (bool state)
{
	if (!state)
		hideTooltip ();
}

void CFrame::platformOnIdle ()
{
	// Nothing happens unless tooltips are on, there is a candidate and no tooltip is showing yet.
	if (!tooltipsEnabled () || !tooltipCandidate || !tooltipShown.empty ())
		return;
	if (getPlatformFactory ().getTicks () - tooltipSince < tooltipDelay)
		return;
	tooltipShown = tooltipCandidate->getTooltipText ();
	const CCoord width = kNormalFontSmall->getStringWidth (tooltipShown) + 10.;
	// The box starts 4 right of and 18 below the cursor, 18 high and 10 wider than the text. For a
	// 60-wide text at x 280 in a 300-wide frame, the right edge of 344 is shifted left by 44.
	CRect box (tooltipWhere.x + 4., tooltipWhere.y + 18., tooltipWhere.x + 4. + width, tooltipWhere.y + 36.);
	if (box.right > size.right)
		box.offset (size.right - box.right, 0.);
	// A box past the bottom moves above the cursor, with its top at cursor y - 22. With the cursor
	// at y 390 in a 400-high frame, the top goes from 408 to 368.
	if (box.bottom > size.bottom)
		box.offset (0., tooltipWhere.y - 22. - box.top);
	tooltipRect = box;
	invalidRect (CRect (box).extend (1, 1));
}

} // namespace VSTGUI

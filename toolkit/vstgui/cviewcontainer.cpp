// SPDX-License-Identifier: GPL-3.0-or-later
#include "cviewcontainer.h"

#include "cframe.h"

#include <algorithm>

namespace VSTGUI {

CViewContainer::CViewContainer (const CRect& rect) : CView (rect)
{
}

// Copies the transform and background settings, then gives each of `other`'s children to `addView`
// as a fresh `newCopy`. A child whose `newCopy` returns null is skipped, so the copy can have
// fewer children than `other`.
CViewContainer::CViewContainer (const CViewContainer& other)
: CView (other)
, transform (other.transform)
, backgroundColor (other.backgroundColor)
, backgroundColorDrawStyle (other.backgroundColorDrawStyle)
, backgroundOffset (other.backgroundOffset)
{
	for (auto* child : other.children)
		if (auto* copy = child->newCopy ())
			addView (copy);
}

CViewContainer::~CViewContainer () noexcept
{
	// Not attached any more (a frame removes its views before it goes), so
	// this only gives back the references.
	for (auto* child : children)
	{
		// The parent pointer is cleared before the reference is given back, so a child that
		// something else still holds does not point at this dying container.
		child->setParentView (nullptr);
		child->forget ();
	}
}

bool CViewContainer::addView (CView* view)
{
	return addView (view, nullptr);
}

// Null, a view that already has a parent, and the container itself are refused. When `before` is
// null or not a child, `find` yields `end` and the view is appended. Example: with [A,B,C] and
// `before` = B the list becomes [A,X,B,C]. Only an attached container attaches and invalidates the
// new view at once.
bool CViewContainer::addView (CView* view, CView* before)
{
	if (!view || view->getParentView () || view == this)
		return false;
	auto pos = std::find (children.begin (), children.end (), before);
	children.insert (pos, view);
	view->setParentView (this);
	if (isAttached ())
	{
		view->attached (this);
		view->invalid ();
	}
	return true;
}

// Returns false only when `view` is not a direct child. The guard holds a reference through
// `removed`, whose observers may release the view.
bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto pos = std::find (children.begin (), children.end (), view);
	if (pos == children.end ())
		return false;
	// Keep it alive while observers hear of its removal.
	SharedPointer<CView> guard (view);
	if (view->isAttached ())
	{
		view->invalid ();
		view->removed (this);
	}
	// Observers may have changed the list meanwhile.
	pos = std::find (children.begin (), children.end (), view);
	// Another removal already took it out during the callbacks, so it is neither erased nor
	// forgotten again here.
	if (pos == children.end ())
		return true;
	children.erase (pos);
	view->setParentView (nullptr);
	// Drops any press capture or hover on the view, so no pointer to the removed child is left
	// behind.
	clearMouseViews (view);
	if (withForget)
		view->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	// The front is read again on each pass because every `removeView` call shortens the list. It
	// always ends empty and answers true.
	while (!children.empty ())
		removeView (children.front (), withForget);
	return true;
}

// `newIndex` must be below the current count. The insert happens after the erase, so [A,B,C] with
// A moved to 2 gives [B,C] and then [B,C,A]. Only the moved view is invalidated.
bool CViewContainer::changeViewZOrder (CView* view, uint32 newIndex)
{
	auto pos = std::find (children.begin (), children.end (), view);
	if (pos == children.end () || newIndex >= children.size ())
		return false;
	children.erase (pos);
	children.insert (children.begin () + newIndex, view);
	view->invalid ();
	return true;
}

// Searches depth first, recursing only into children that are containers and only when `deep` is
// set.
bool CViewContainer::isChild (CView* view, bool deep) const
{
	for (auto* child : children)
	{
		if (child == view)
			return true;
		if (deep)
			if (auto* container = dynamic_cast<CViewContainer*> (child))
				if (container->isChild (view, true))
					return true;
	}
	return false;
}

// `where` is converted once into child coordinates, which are also a nested container's parent
// coordinates, so `p` is passed down unchanged. The children are scanned from the last one
// (topmost) back. A nested container with nothing under the point is returned itself.
CView* CViewContainer::getViewAt (const CPoint& where, bool deep, bool mustbeMouseEnabled) const
{
	CPoint p (where);
	convertToChildCoordinates (p);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = *it;
		if (!child->isVisible () || (mustbeMouseEnabled && !child->getMouseEnabled ()))
			continue;
		if (!child->getViewSize ().pointInside (p))
			continue;
		if (deep)
			if (auto* container = dynamic_cast<CViewContainer*> (child))
				if (auto* inner = container->getViewAt (p, true, mustbeMouseEnabled))
					return inner;
		return child;
	}
	return nullptr;
}

void CViewContainer::forEachChild (const std::function<void (CView*)>& f) const
{
	// Iterates over a copy, so `f` may add or remove children. A child removed along the way is
	// still visited.
	auto copy = children;
	for (auto* child : copy)
		f (child);
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	if (color == backgroundColor)
		return;
	backgroundColor = color;
	invalid ();
}

void CViewContainer::setBackgroundColorDrawStyle (CDrawStyle style)
{
	if (style == backgroundColorDrawStyle)
		return;
	backgroundColorDrawStyle = style;
	invalid ();
}

void CViewContainer::setTransform (const CGraphicsTransform& t)
{
	if (t == transform)
		return;
	// Invalidated both before and after the assignment, so the state under the old transform and
	// under the new one is marked for redraw.
	invalid ();
	transform = t;
	invalid ();
}

CPoint& CViewContainer::convertToChildCoordinates (CPoint& point) const
{
	// The offset is removed first and the inverse transform applied second; `childRectToLocal`
	// does the reverse in the opposite order. Example: with size.left 10, size.top 20 and an
	// identity transform, (15,25) becomes (5,5).
	point.offset (-size.left, -size.top);
	return transform.inverse ().transform (point);
}

CRect CViewContainer::childRectToLocal (const CRect& childRect) const
{
	CRect r = transform.transformed (childRect);
	return r.offset (size.left, size.top);
}

CRect CViewContainer::localRectToChild (const CRect& rect) const
{
	CRect r (rect);
	r.offset (-size.left, -size.top);
	return transform.inverse ().transform (r);
}

void CViewContainer::drawBackgroundRect (CDrawContext* context, const CRect& updateRect)
{
	(void)updateRect;
	// A transparent container draws neither its colour nor its bitmap. The bitmap, when there is
	// one, is drawn over the colour.
	if (getTransparency ())
		return;
	if (backgroundColor.alpha > 0)
	{
		context->setDrawMode (kAliasing);
		context->setLineWidth (1.);
		context->setFillColor (backgroundColor);
		context->setFrameColor (backgroundColor);
		CRect r (size);
		if (backgroundColorDrawStyle != kDrawFilled)
		{
			// A one-point frame drawn inside the edges.
			r.inset (0.5, 0.5);
			context->setDrawMode (CDrawMode (kAliasing | kNonIntegralMode));
		}
		context->drawRect (r, backgroundColorDrawStyle);
	}
	if (auto* bitmap = getDrawBackground ())
		context->drawBitmap (bitmap, size, backgroundOffset, getAlphaValue ());
}

void CViewContainer::draw (CDrawContext* context)
{
	drawRect (context, size);
}

// The update area is cut to the container's rect and to the current clip, and an empty result
// draws nothing. The background is drawn before the child transform is set, so it uses parent
// coordinates.
void CViewContainer::drawRect (CDrawContext* context, const CRect& updateRect)
{
	CRect area (updateRect);
	area.bound (size);
	CRect oldClip;
	context->getClipRect (oldClip);
	area.bound (oldClip);
	if (area.isEmpty ())
		return;

	context->saveGlobalState ();
	context->setClipRect (area);
	drawBackgroundRect (context, area);

	{
		// The translation by the top-left corner composed with `transform` is the same mapping as
		// `childRectToLocal`, so children draw in their own coordinates.
		CGraphicsTransform toLocal = CGraphicsTransform ().translate (size.left, size.top) * transform;
		CDrawContext::Transform scoped (*context, toLocal);
		const CRect childArea = localRectToChild (area);
		const float alpha = context->getGlobalAlpha ();
		// A copy is drawn, so a child's drawing may change the list. Each child gets the current
		// alpha times its own, for example 0.5 × 0.8 = 0.4, and its own clip. Its dirty flag is
		// cleared only after it has drawn.
		auto copy = children;
		for (auto* child : copy)
		{
			if (!child->isVisible ())
				continue;
			CRect childUpdate (child->getViewSize ());
			childUpdate.bound (childArea);
			if (childUpdate.isEmpty ())
				continue;
			SharedPointer<CView> guard (child);
			context->saveGlobalState ();
			context->setGlobalAlpha (alpha * child->getAlphaValue ());
			context->setClipRect (childUpdate);
			child->drawRect (context, childUpdate);
			context->restoreGlobalState ();
			child->setDirty (false);
		}
	}
	context->restoreGlobalState ();
	// The base call clears only the container's own flag; `setDirty` here would be the virtual
	// one.
	CView::setDirty (false);
}

void CViewContainer::setDirty (bool state)
{
	CView::setDirty (state);
}

bool CViewContainer::isDirty () const
{
	// Dirty when the container's own flag is set or any visible child, checked recursively through
	// the virtual `isDirty`, is dirty. Hidden dirty children do not count.
	if (CView::isDirty ())
		return true;
	for (auto* child : children)
		if (child->isVisible () && child->isDirty ())
			return true;
	return false;
}

void CViewContainer::invalidateChildRect (const CRect& childRect)
{
	// The child rect is mapped into this container's coordinates and cut to its bounds. An area
	// wholly outside is not invalidated.
	CRect local = childRectToLocal (childRect);
	local.bound (size);
	if (!local.isEmpty ())
		invalidRect (local);
}

void CViewContainer::clearMouseViews (CView* leaving)
{
	if (mouseDownView == leaving)
		mouseDownView = nullptr;
	if (hoverView == leaving)
		hoverView = nullptr;
}

void CViewContainer::hoverTo (CView* view, CPoint& where, const CButtonState& buttons)
{
	if (view == hoverView)
		return;
	if (hoverView)
	{
		// `hoverView` is cleared before `onMouseExited`, so a nested call sees no hover. The guard
		// keeps the old view alive, and each handler gets its own copy of the point.
		SharedPointer<CView> old (hoverView);
		hoverView = nullptr;
		CPoint p (where);
		old->onMouseExited (p, buttons);
	}
	hoverView = view;
	if (view)
	{
		CPoint p (where);
		view->onMouseEntered (p, buttons);
	}
}

// Children are scanned from the topmost, over a copy. A child that answers not handled or not
// implemented passes the press on to the one below it.
CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CPoint p (where);
	convertToChildCoordinates (p);
	auto copy = children;
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* child = *it;
		if (!child->isVisible () || !child->getMouseEnabled () || !child->hitTest (p, buttons))
			continue;
		SharedPointer<CView> guard (child);
		CPoint local (p);
		const CMouseEventResult result = child->onMouseDown (local, buttons);
		if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
			continue;
		// Only a plain handled answer captures, and only while the child still belongs here, since
		// its handler may have moved it. Other answers are returned without capture.
		if (result == kMouseEventHandled && child->getParentView () == this)
			mouseDownView = child;
		return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	// A release goes only to the captured child. The capture is cleared before the call, and the
	// child's answer is ignored.
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view (mouseDownView);
	mouseDownView = nullptr;
	CPoint p (where);
	convertToChildCoordinates (p);
	view->onMouseUp (p, buttons);
	return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	CPoint p (where);
	convertToChildCoordinates (p);
	// While a press is captured, every move goes to that child wherever the pointer is. The
	// capture ends when the child asks for no more moves and was not replaced meanwhile.
	if (mouseDownView)
	{
		SharedPointer<CView> view (mouseDownView);
		CPoint local (p);
		const CMouseEventResult result = view->onMouseMoved (local, buttons);
		if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView == view)
			mouseDownView = nullptr;
		return kMouseEventHandled;
	}
	CView* under = nullptr;
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		if ((*it)->isVisible () && (*it)->getMouseEnabled () && (*it)->hitTest (p, buttons))
		{
			under = *it;
			break;
		}
	}
	// Enter and exit are sent before the move itself is forwarded to the view under the pointer.
	hoverTo (under, p, buttons);
	if (!under)
		return kMouseEventNotHandled;
	SharedPointer<CView> guard (under);
	CPoint local (p);
	return under->onMouseMoved (local, buttons);
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view (mouseDownView);
	mouseDownView = nullptr;
	view->onMouseCancel ();
	return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseExited (CPoint& where, const CButtonState& buttons)
{
	CPoint p (where);
	convertToChildCoordinates (p);
	// Leaving the container ends any hover, and the answer is always handled.
	hoverTo (nullptr, p, buttons);
	return kMouseEventHandled;
}

bool CViewContainer::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons)
{
	CPoint p (where);
	convertToChildCoordinates (p);
	auto copy = children;
	// The topmost hit child that returns true ends the search; otherwise the result is false.
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* child = *it;
		if (!child->isVisible () || !child->getMouseEnabled () || !child->hitTest (p, buttons))
			continue;
		SharedPointer<CView> guard (child);
		if (child->onWheel (p, axis, distance, buttons))
			return true;
	}
	return false;
}

bool CViewContainer::hitTest (const CPoint& where, const CButtonState& buttons)
{
	(void)buttons;
	// The test uses parent coordinates against the container's own rect, and `buttons` plays no
	// part.
	return size.pointInside (where);
}

bool CViewContainer::attached (CView* parent)
{
	// When the base attach fails, the children are not attached. Otherwise each child is attached
	// with this container as its parent.
	if (!CView::attached (parent))
		return false;
	auto copy = children;
	for (auto* child : copy)
		child->attached (this);
	return true;
}

bool CViewContainer::removed (CView* parent)
{
	if (!isAttached ())
		return false;
	// Mouse state is dropped and the children are detached before the container itself, the
	// reverse of the order in `attached`.
	mouseDownView = nullptr;
	hoverView = nullptr;
	auto copy = children;
	for (auto* child : copy)
		child->removed (this);
	return CView::removed (parent);
}

} // namespace VSTGUI

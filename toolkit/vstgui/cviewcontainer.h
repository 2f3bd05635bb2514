// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ccolor.h"
#include "cdrawcontext.h"
#include "cgraphicstransform.h"
#include "cview.h"

#include <functional>
#include <vector>

namespace VSTGUI {

// A view that holds other views, drawn in the order they were added (later
// ones on top). Children's sizes are relative to the container's top-left
// corner and pass through the container's transform.
class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	CViewContainer (const CViewContainer& other); // copies the children too
	~CViewContainer () noexcept override;

	// Takes over the caller's reference on the view (the container forgets it
	// when it is removed with `withForget`). Answers false for null or a view
	// that has a parent already.
	virtual bool addView (CView* view);
	// Inserts before `before` (at the end when it is not a child).
	virtual bool addView (CView* view, CView* before);
	virtual bool removeView (CView* view, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	virtual bool changeViewZOrder (CView* view, uint32 newIndex);

	uint32 getNbViews () const { return static_cast<uint32> (children.size ()); }
	CView* getView (uint32 index) const { return index < children.size () ? children[index] : nullptr; }
	// A direct child, or with `deep` any descendant.
	bool isChild (CView* view, bool deep = false) const;
	// The topmost visible child under `where` (this container's parent
	// coordinates); with `deep` the innermost view.
	CView* getViewAt (const CPoint& where, bool deep = false, bool mustbeMouseEnabled = false) const;
	// Calls `f` on each child in drawing order (not recursive).
	void forEachChild (const std::function<void (CView*)>& f) const;

	virtual void setBackgroundColor (const CColor& color);
	const CColor& getBackgroundColor () const { return backgroundColor; }
	virtual void setBackgroundColorDrawStyle (CDrawStyle style);
	CDrawStyle getBackgroundColorDrawStyle () const { return backgroundColorDrawStyle; }
	// Offset into the background bitmap.
	void setBackgroundOffset (const CPoint& offset) { backgroundOffset = offset; }
	const CPoint& getBackgroundOffset () const { return backgroundOffset; }

	// Maps children's coordinates to the container's own (before the offset
	// of its top-left corner).
	virtual void setTransform (const CGraphicsTransform& transform);
	const CGraphicsTransform& getTransform () const { return transform; }

	// Conversion between this container's parent coordinates and its
	// children's coordinates.
	CPoint& convertToChildCoordinates (CPoint& point) const;
	CRect childRectToLocal (const CRect& childRect) const;
	CRect localRectToChild (const CRect& rect) const;

	// Background: unless transparent, the colour (with its draw style), then
	// the background bitmap.
	virtual void drawBackgroundRect (CDrawContext* context, const CRect& updateRect);

	void draw (CDrawContext* context) override;
	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	void setDirty (bool state = true) override;
	bool isDirty () const override;
	// Invalidation of a part of a child (child coordinates).
	virtual void invalidateChildRect (const CRect& childRect);

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	bool hitTest (const CPoint& where, const CButtonState& buttons = -1) override;

	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	CLASS_METHODS (CViewContainer, CView)

	// The child that took the current press (it gets the moves and the
	// release), or null.
	CView* getMouseDownView () const { return mouseDownView; }
	// Drops a captured child or hovered child that is leaving.
	virtual void clearMouseViews (CView* leaving);

protected:
	std::vector<CView*> children;
	CGraphicsTransform transform;

private:
	void hoverTo (CView* view, CPoint& where, const CButtonState& buttons);

	CColor backgroundColor {kBlackCColor};
	CDrawStyle backgroundColorDrawStyle {kDrawFilledAndStroked};
	CPoint backgroundOffset;
	CView* mouseDownView {nullptr};
	CView* hoverView {nullptr};
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "cbitmap.h"
#include "cbuttonstate.h"
#include "crect.h"
#include "vstkeycode.h"

#include <string>

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CViewContainer;

// Gives a view class a `newCopy` that copies it with its copy constructor.
#define CLASS_METHODS(name, parent) \
	CView* newCopy () const override { return new name (*this); }
#define CLASS_METHODS_NOCOPY(name, parent) \
	CView* newCopy () const override { return nullptr; }

// A rectangle on screen that draws itself and takes input.
//
// The view's size is in the coordinates of its parent container (the
// container's top-left corner is (0, 0) for its children); mouse positions
// handed to a view are in those same coordinates. A view belongs to the
// container it is added to: the container holds one reference on it.
class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	CView (const CView& other);
	~CView () noexcept override;

	// --- drawing
	// Draws the whole view; the default draws the background bitmap.
	virtual void draw (CDrawContext* context);
	// Draws the part of the view inside `updateRect` (parent coordinates);
	// the default calls draw.
	virtual void drawRect (CDrawContext* context, const CRect& updateRect);
	// Draws the background bitmap, if any, into the view's rectangle.
	virtual void drawBackground (CDrawContext* context);
	// Something changed that needs drawing. Setting it also marks the view's
	// area for redrawing; drawing clears it.
	virtual void setDirty (bool state = true);
	virtual bool isDirty () const { return dirty; }
	// Marks the whole view for redrawing.
	virtual void invalid ();
	// Marks a part (parent coordinates) for redrawing.
	virtual void invalidRect (const CRect& rect);

	// --- mouse
	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	// The press-move-release sequence was cut off (the view left the frame,
	// the window lost the pointer).
	virtual CMouseEventResult onMouseCancel ();
	virtual CMouseEventResult onMouseEntered (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons);
	// Answers true when the wheel was used.
	virtual bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                      const CButtonState& buttons);
	// Whether a press at `where` (parent coordinates) belongs to this view.
	virtual bool hitTest (const CPoint& where, const CButtonState& buttons = -1);

	// --- keyboard: answers 1 when handled, -1 when not.
	virtual int32 onKeyDown (VstKeyCode& keyCode);
	virtual int32 onKeyUp (VstKeyCode& keyCode);

	// --- focus
	virtual void takeFocus () {}
	virtual void looseFocus () {}
	void setWantsFocus (bool state) { wantsFocusFlag = state; }
	bool wantsFocus () const { return wantsFocusFlag; }

	// --- size and place
	const CRect& getViewSize () const { return size; }
	virtual void setViewSize (const CRect& rect, bool invalidate = true);
	CCoord getWidth () const { return size.getWidth (); }
	CCoord getHeight () const { return size.getHeight (); }
	const CRect& getMouseableArea () const { return mouseableArea; }
	virtual void setMouseableArea (const CRect& rect) { mouseableArea = rect; }
	// The part of the view that is visible through its parents (parent
	// coordinates).
	CRect getVisibleViewSize () const;

	// Point conversion between this view's parent coordinates and the
	// frame's window coordinates.
	CPoint& localToFrame (CPoint& point) const;
	CPoint& frameToLocal (CPoint& point) const;

	// --- state
	virtual void setVisible (bool state);
	bool isVisible () const { return visible && alphaValue > 0.f; }
	virtual void setAlphaValue (float alpha);
	float getAlphaValue () const { return alphaValue; }
	virtual void setTransparency (bool state);
	bool getTransparency () const { return transparent; }
	virtual void setMouseEnabled (bool state) { mouseEnabled = state; }
	bool getMouseEnabled () const { return mouseEnabled; }

	virtual void setBackground (CBitmap* background);
	CBitmap* getBackground () const { return background; }
	virtual void setDisabledBackground (CBitmap* background);
	CBitmap* getDisabledBackground () const { return disabledBackground; }
	// The bitmap drawn now: the disabled one when the mouse is disabled and
	// one is set, else the background.
	CBitmap* getDrawBackground () const;

	void setTooltipText (const UTF8String& text) { tooltip = text; }
	const UTF8String& getTooltipText () const { return tooltip; }

	// Autosize flags (kept for UI descriptions).
	void setAutosizeFlags (int32 flags) { autosizeFlags = flags; }
	int32 getAutosizeFlags () const { return autosizeFlags; }

	// --- hierarchy
	// Called when the view joins a frame through `parent`; answers false when
	// it was attached already.
	virtual bool attached (CView* parent);
	// Called when the view leaves the frame.
	virtual bool removed (CView* parent);
	bool isAttached () const { return attachedFlag; }
	CView* getParentView () const { return parentView; }
	CFrame* getFrame () const { return parentFrame; }
	// Set by a container that holds the view but is not in a frame yet.
	void setParentView (CView* parent) { parentView = parent; }

	// A copy of the view (null for classes that do not support copying).
	virtual CView* newCopy () const { return nullptr; }

protected:
	CRect size;
	CRect mouseableArea;
	CView* parentView {nullptr};
	CFrame* parentFrame {nullptr};

private:
	SharedPointer<CBitmap> background;
	SharedPointer<CBitmap> disabledBackground;
	UTF8String tooltip;
	float alphaValue {1.f};
	int32 autosizeFlags {0};
	bool dirty {false};
	bool visible {true};
	bool transparent {false};
	bool mouseEnabled {true};
	bool wantsFocusFlag {false};
	bool attachedFlag {false};
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cviewcontainer.h"
#include "ikeyboardhook.h"
#include "imouseobserver.h"
#include "iviewaddedremovedobserver.h"
#include "platform/iplatformframe.h"
#include "platform/platformtype.h"
#include "vstguieditorinterface.h"

#include <memory>
#include <vector>

namespace VSTGUI {

// The root of a view tree, shown in a native window (after `open`) or drawn
// offscreen. Its own size is the window's size in pixels; its transform maps
// the views' coordinates to the window (the GUI scale).
//
// Life: created with one reference; `close` closes the window, removes all
// views and gives up that reference, so call either `close` or `forget`,
// never both.
class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor);

	// Opens a native child window of `parent` (on X11 the window id, cast to
	// a pointer). `config` is the back end's options (X11FrameConfig on
	// Linux). Answers false when the window cannot be made.
	bool open (void* parent, const PlatformType& parentType = PlatformType::kDefaultNative,
	           IPlatformFrameConfig* config = nullptr);
	void close ();
	bool isOpen () const { return platformFrame != nullptr; }
	IPlatformFrame* getPlatformFrame () const { return platformFrame.get (); }

	VSTGUIEditorInterface* getEditor () const { return editor; }

	// Window size in pixels.
	virtual bool setSize (CCoord width, CCoord height);
	bool getSize (CRect& rect) const;
	void setViewSize (const CRect& rect, bool invalidate = true) override;

	// Redraws what is invalid now, after marking views that report isDirty.
	virtual void idle ();

	// Input routing
	void setFocusView (CView* view);
	CView* getFocusView () const { return focusView; }
	// While set, all mouse events go to the modal view (and its children);
	// a view added to the frame for a pop-up uses it. Null ends it.
	bool setModalView (CView* view);
	CView* getModalView () const { return modalView; }

	void registerMouseObserver (IMouseObserver* observer);
	void unregisterMouseObserver (IMouseObserver* observer);
	void registerKeyboardHook (IKeyboardHook* hook);
	void unregisterKeyboardHook (IKeyboardHook* hook);
	void registerViewAddedRemovedObserver (IViewAddedRemovedObserver* observer);
	void unregisterViewAddedRemovedObserver (IViewAddedRemovedObserver* observer);

	// Tooltips appear when the pointer rests `delayTimeMs` on a view with
	// tooltip text.
	void enableTooltips (bool state, uint32 delayTimeMs = 1000);
	bool tooltipsEnabled () const { return tooltipDelay > 0 && tooltipsOn; }

	// A ring around the focus view.
	void setFocusDrawingEnabled (bool state);
	bool focusDrawingEnabled () const { return focusDrawing; }
	void setFocusColor (const CColor& color) { focusColor = color; }
	const CColor& getFocusColor () const { return focusColor; }
	void setFocusWidth (CCoord width) { focusWidth = width; }
	CCoord getFocusWidth () const { return focusWidth; }

	// Window coordinates.
	bool getCurrentMouseLocation (CPoint& where) const;
	CButtonState getCurrentMouseButtons () const;

	// The region marked for redrawing and not drawn yet (window pixels).
	const CRect& getDirtyRegion () const { return dirtyRegion; }
	// Draws the frame's marked region into `context` (window pixels) and
	// clears it.
	void drawDirtyRegion (CDrawContext* context);

	// Called by views as they join and leave the frame.
	void onViewAdded (CView* view);
	void onViewRemoved (CView* view);

	// Overrides
	void invalidRect (const CRect& rect) override;
	void invalidateChildRect (const CRect& childRect) override;
	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;
	bool removeView (CView* view, bool withForget = true) override;
	bool removeAll (bool withForget = true) override;
	CLASS_METHODS_NOCOPY (CFrame, CViewContainer)

	// IPlatformFrameCallback
	void platformDrawRect (CDrawContext* context, const CRect& rect) override;
	CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseExited (CPoint& where, const CButtonState& buttons) override;
	bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                           const CButtonState& buttons) override;
	bool platformOnKeyDown (VstKeyCode& key) override;
	bool platformOnKeyUp (VstKeyCode& key) override;
	void platformOnActivate (bool state) override;
	void platformOnIdle () override;

protected:
	~CFrame () noexcept override;

private:
	void drawTooltip (CDrawContext* context);
	void drawFocusRing (CDrawContext* context);
	void updateTooltip (const CPoint& where);
	void hideTooltip ();
	void markDirtyViews (CView* view);

	VSTGUIEditorInterface* editor;
	std::unique_ptr<IPlatformFrame> platformFrame;
	CView* focusView {nullptr};
	CView* modalView {nullptr};
	std::vector<IMouseObserver*> mouseObservers;
	std::vector<IKeyboardHook*> keyboardHooks;
	std::vector<IViewAddedRemovedObserver*> viewObservers;
	CRect dirtyRegion;
	CColor focusColor {100, 100, 255, 200};
	CCoord focusWidth {2.};
	bool focusDrawing {false};
	bool tooltipsOn {false};
	uint32 tooltipDelay {0};
	// Tooltip state: the view under the resting pointer and when it got there.
	CView* tooltipCandidate {nullptr};
	uint64 tooltipSince {0};
	CPoint tooltipWhere;
	UTF8String tooltipShown;
	CRect tooltipRect;
	bool closing {false};
};

} // namespace VSTGUI

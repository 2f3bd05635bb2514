// SPDX-License-Identifier: GPL-3.0-or-later
// A frame embedded in a parent window on a private X server, driven by a
// host-like run loop: a synthetic click arrives and the view redraws.
#include "pixelhelpers.h"
#include "pollrunloop.h"
#include "xvfbserver.h"

#include "vstgui/platform/linux/x11frameconfig.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace {

// Turns green when clicked.
class ClickView : public SolidView
{
public:
	using SolidView::SolidView;
	// The view records how often, where and with which buttons it was pressed, then turns green;
	// invalid() asks for the redraw in which SolidView::draw paints the new colour.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		++downs;
		downAt = where;
		downButtons = buttons;
		color = kGreenCColor;
		invalid ();
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp (CPoint&, const CButtonState&) override
	{
		++ups;
		return kMouseEventHandled;
	}
	int downs {0};
	int ups {0};
	CPoint downAt;
	CButtonState downButtons;
};

CColor windowPixel (Display* display, Window window, int x, int y)
{
	XImage* image = XGetImage (display, window, x, y, 1, 1, AllPlanes, ZPixmap);
	if (!image)
		return CColor (0, 0, 0, 0);
	const unsigned long pixel = XGetPixel (image, 0, 0);
	XDestroyImage (image);
	// 24-bit TrueColor of Xvfb.
	return CColor ((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, 255);
}

// One private X server for the suite.
class ToolkitX11 : public ::testing::Test
{
protected:
	// The server object is shared by the whole suite; SetUp calls start() before every test and
	// fails that test with the server's error message.
	static void SetUpTestSuite () { server = new VstguiTestSupport::XvfbServer; }
	static void TearDownTestSuite ()
	{
		delete server;
		server = nullptr;
	}
	void SetUp () override
	{
		ASSERT_TRUE (server->start ()) << server->error ();
		// Every frame these tests open uses this fixture's run loop and connects to the test
		// server's display.
		config.runLoop = &loop;
		config.displayName = server->displayName ();
	}
	void TearDown () override
	{
		// Nothing to clean up when openHost never ran. The parent is destroyed only when it is
		// still set, because one test destroys it itself and then clears it.
		if (!host)
			return;
		if (parent)
			XDestroyWindow (host, parent);
		XCloseDisplay (host);
	}

	// The host's own connection and its window; no window manager runs, so
	// the window sits at the origin.
	void openHost (unsigned width, unsigned height)
	{
		host = XOpenDisplay (server->displayName ().c_str ());
		ASSERT_NE (host, nullptr);
		// Because the window sits at the origin, screen coordinates passed to the XTest calls
		// equal window coordinates.
		parent = XCreateSimpleWindow (host, DefaultRootWindow (host), 0, 0, width, height, 0, 0, 0);
		XMapWindow (host, parent);
		XSync (host, False);
	}
	bool openInParent (CFrame* frame)
	{
		// The parent's X window ID is passed as the platform handle.
		return frame->open (reinterpret_cast<void*> (parent), PlatformType::kX11EmbedWindowID, &config);
	}
	// A left click at a point of the screen.
	void click (int x, int y)
	{
		// The pointer is moved first so the press and release land at (x,y) with button 1; XFlush
		// sends the requests without waiting.
		XTestFakeMotionEvent (host, DefaultScreen (host), x, y, CurrentTime);
		XTestFakeButtonEvent (host, 1, True, CurrentTime);
		XTestFakeButtonEvent (host, 1, False, CurrentTime);
		XFlush (host);
	}

	static VstguiTestSupport::XvfbServer* server;
	Display* host {nullptr};
	Window parent {0};
	VstguiTestSupport::PollRunLoop loop;
	X11::FrameConfig config;
};
VstguiTestSupport::XvfbServer* ToolkitX11::server = nullptr;

} // namespace

TEST_F (ToolkitX11, EmbeddedFrameTakesAClickThroughTheRunLoopAndRedraws)
{
	ASSERT_NO_FATAL_FAILURE (openHost (300, 200));
	int eventBase, errorBase, major, minor;
	ASSERT_TRUE (XTestQueryExtension (host, &eventBase, &errorBase, &major, &minor));

	auto* frame = new CFrame (CRect (0, 0, 200, 120), nullptr);
	auto* view = new ClickView (CRect (20, 20, 120, 100), kRedCColor);
	frame->addView (view);
	ASSERT_TRUE (openInParent (frame));
	// Opening the frame registers exactly one event handler with the run loop.
	EXPECT_EQ (loop.eventHandlerCount (), 1u);
	const auto child = static_cast<Window> (
	    reinterpret_cast<uintptr_t> (frame->getPlatformFrame ()->getPlatformRepresentation ()));

	// XEmbed info: version 0, mapped flag set.
	{
		Atom infoAtom = XInternAtom (host, "_XEMBED_INFO", False);
		Atom type;
		int format;
		unsigned long count, remaining;
		unsigned char* data = nullptr;
		ASSERT_EQ (XGetWindowProperty (host, child, infoAtom, 0, 2, False, infoAtom, &type, &format, &count,
		                               &remaining, &data),
		           Success);
		ASSERT_NE (data, nullptr);
		ASSERT_EQ (count, 2u);
		const auto* info = reinterpret_cast<unsigned long*> (data);
		EXPECT_EQ (info[0], 0u);
		// Bit 0 of the flags word must be set (the mapped flag).
		EXPECT_EQ (info[1] & 1u, 1u);
		XFree (data);
		Window root, parentOfChild, *children = nullptr;
		unsigned int n = 0;
		XQueryTree (host, child, &root, &parentOfChild, &children, &n);
		if (children)
			XFree (children);
		EXPECT_EQ (parentOfChild, parent);
	}

	// The test first waits for the initial draw, then for red to reach (60,60), which lies inside
	// the view's 20 to 120 by 20 to 100 rectangle.
	ASSERT_TRUE (loop.runUntil ([&] { return view->draws > 0; }, 10000));
	EXPECT_TRUE (loop.runUntil ([&] { return colorNear (windowPixel (host, child, 60, 60), kRedCColor); }, 10000));

	click (60, 50);

	ASSERT_TRUE (loop.runUntil ([&] { return view->ups == 1; }, 10000));
	EXPECT_EQ (view->downs, 1);
	// With the parent at the origin, the screen point (60,50) reaches the view as the same point.
	EXPECT_EQ (view->downAt, CPoint (60, 50));
	EXPECT_TRUE (view->downButtons.isLeftButton ());
	// The new colour reaches the window.
	EXPECT_TRUE (loop.runUntil ([&] { return colorNear (windowPixel (host, child, 60, 60), kGreenCColor); }, 10000));
	// At least two draws have happened: the first red one and the green one after the click.
	EXPECT_GE (view->draws, 2);

	// Resizing the frame resizes the child window.
	frame->setSize (250, 150);
	XSync (host, False);
	// The predicate is never true, so the loop simply runs out its timeout of 50 and handles the
	// pending resize meanwhile.
	loop.runUntil ([] { return false; }, 50);
	XWindowAttributes attributes;
	XGetWindowAttributes (host, child, &attributes);
	EXPECT_EQ (attributes.width, 250);
	EXPECT_EQ (attributes.height, 150);

	frame->close ();
	// After close, no event handler or timer is left registered with the loop.
	EXPECT_EQ (loop.eventHandlerCount (), 0u);
	EXPECT_EQ (loop.timerCount (), 0u);
}

TEST_F (ToolkitX11, OpenFailsCleanlyForABadParentOrPlatform)
{
	auto* frame = new CFrame (CRect (0, 0, 50, 50), nullptr);
	// Opening fails both for this parent ID and for a non-X11 platform type, and neither attempt
	// leaves a handler registered.
	EXPECT_FALSE (frame->open (reinterpret_cast<void*> (uintptr_t (0x7ffffff)), PlatformType::kX11EmbedWindowID,
	                           &config));
	EXPECT_FALSE (frame->open (nullptr, PlatformType::kHWND, &config));
	EXPECT_EQ (loop.eventHandlerCount (), 0u);
	frame->close ();
}

// A view whose click closes the frame it is in: the frame's event handler is
// removed from inside its own callback.
class ClosingView : public CView
{
public:
	using CView::CView;
	CMouseEventResult onMouseDown (CPoint&, const CButtonState&) override
	{
		// Closing the frame here happens inside the frame's own event dispatch, and clicks is
		// incremented afterwards; that is why the test keeps an extra reference with remember().
		if (auto* frame = getFrame ())
			frame->close ();
		++clicks;
		return kMouseEventHandled;
	}
	int clicks {0};
};

TEST_F (ToolkitX11, ClosingTheFrameFromItsOwnClickOrLosingTheParentIsSafe)
{
	ASSERT_NO_FATAL_FAILURE (openHost (100, 100));

	auto* frame = new CFrame (CRect (0, 0, 100, 100), nullptr);
	auto* view = new ClosingView (CRect (0, 0, 100, 100));
	view->remember (); // outlives the frame
	frame->addView (view);
	ASSERT_TRUE (openInParent (frame));
	// Running the loop first lets the window be mapped before the click arrives.
	loop.runUntil ([] { return false; }, 100);
	click (30, 30);
	EXPECT_TRUE (loop.runUntil ([&] { return view->clicks == 1; }, 10000));
	loop.runUntil ([] { return false; }, 50);
	EXPECT_EQ (loop.eventHandlerCount (), 0u);
	EXPECT_EQ (loop.timerCount (), 0u);
	// Closing the frame detached the view; the extra reference is released only after this check.
	EXPECT_FALSE (view->isAttached ());
	view->forget ();

	// The host destroys its window before it closes the editor.
	auto* second = new CFrame (CRect (0, 0, 100, 100), nullptr);
	second->addView (new SolidView (CRect (0, 0, 50, 50), kRedCColor));
	ASSERT_TRUE (openInParent (second));
	loop.runUntil ([] { return false; }, 50);
	// The parent window disappears while the frame is still open. The invalid, setSize and close
	// calls that follow must still complete, and close must remove the handler.
	XDestroyWindow (host, parent);
	parent = 0;
	XSync (host, False);
	second->invalid ();
	second->setSize (80, 80);
	loop.runUntil ([] { return false; }, 100);
	second->close ();
	EXPECT_EQ (loop.eventHandlerCount (), 0u);
}

// Takes the focus on click and records keys and wheel turns.
class KeyView : public SolidView
{
public:
	// setWantsFocus lets a click make this view the focus view. onMouseDown reports the click as
	// handled so the press is taken.
	KeyView (const CRect& r) : SolidView (r, kWhiteCColor) { setWantsFocus (true); }
	CMouseEventResult onMouseDown (CPoint&, const CButtonState&) override { return kMouseEventHandled; }
	int32 onKeyDown (VstKeyCode& key) override
	{
		keys.push_back (key);
		// Returning 1 reports the key as handled.
		return 1;
	}
	bool onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState& buttons) override
	{
		// The modifier state is stored with each wheel event, alongside the axis and distance.
		wheel.push_back ({axis, distance, buttons.getModifierState ()});
		return true;
	}
	struct Wheel
	{
		CMouseWheelAxis axis;
		float distance;
		int32 modifiers;
	};
	std::vector<VstKeyCode> keys;
	std::vector<Wheel> wheel;
};

TEST_F (ToolkitX11, KeysReachTheFocusViewAndTheWheelTheViewUnderThePointer)
{
	ASSERT_NO_FATAL_FAILURE (openHost (100, 100));
	auto* frame = new CFrame (CRect (0, 0, 100, 100), nullptr);
	auto* view = new KeyView (CRect (0, 0, 100, 100));
	frame->addView (view);
	ASSERT_TRUE (openInParent (frame));
	loop.runUntil ([] { return false; }, 100);

	click (40, 40);
	// The test waits for VSTGUI's focus view first, and then below for the X input focus to reach
	// the child window.
	ASSERT_TRUE (loop.runUntil ([&] { return frame->getFocusView () == view; }, 10000));
	// The server handles the frame's focus request and this connection's keys
	// in no fixed order; type only once the focus is there.
	const auto child = static_cast<Window> (
	    reinterpret_cast<uintptr_t> (frame->getPlatformFrame ()->getPlatformRepresentation ()));
	ASSERT_TRUE (loop.runUntil (
	    [&] {
		    Window focus;
		    int revert;
		    XGetInputFocus (host, &focus, &revert);
		    return focus == child;
	    },
	    10000));

	// Keycodes are looked up from keysyms on the host connection. When shift is set, Shift_L is
	// held down around the key's press and release.
	auto press = [&] (KeySym sym, bool shift) {
		const KeyCode shiftCode = XKeysymToKeycode (host, XK_Shift_L);
		if (shift)
			XTestFakeKeyEvent (host, shiftCode, True, CurrentTime);
		const KeyCode code = XKeysymToKeycode (host, sym);
		XTestFakeKeyEvent (host, code, True, CurrentTime);
		XTestFakeKeyEvent (host, code, False, CurrentTime);
		if (shift)
			XTestFakeKeyEvent (host, shiftCode, False, CurrentTime);
		XFlush (host);
	};
	press (XK_a, false);
	press (XK_a, true);
	press (XK_Return, false);
	press (XK_BackSpace, false);
	// At least four entries are expected; Shift presses may add more, and those are filtered out
	// below.
	ASSERT_TRUE (loop.runUntil ([&] { return view->keys.size () >= 4; }, 10000));
	// Modifier keys themselves arrive as keys too; keep the others.
	std::vector<VstKeyCode> keys;
	for (const auto& k : view->keys)
		if (k.virt != VKEY_SHIFT)
			keys.push_back (k);
	ASSERT_EQ (keys.size (), 4u);
	EXPECT_EQ (keys[0].character, 'a');
	EXPECT_EQ (keys[1].character, 'A');
	EXPECT_EQ (keys[1].modifier, MODIFIER_SHIFT);
	EXPECT_EQ (keys[2].virt, VKEY_RETURN);
	EXPECT_EQ (keys[3].virt, VKEY_BACK);

	XTestFakeButtonEvent (host, 4, True, CurrentTime); // wheel up
	XTestFakeButtonEvent (host, 4, False, CurrentTime);
	XTestFakeButtonEvent (host, 5, True, CurrentTime); // wheel down
	XTestFakeButtonEvent (host, 5, False, CurrentTime);
	XFlush (host);
	ASSERT_TRUE (loop.runUntil ([&] { return view->wheel.size () == 2; }, 10000));
	// Button 4 arrives as a positive vertical distance and button 5 as a negative one.
	EXPECT_EQ (view->wheel[0].axis, kMouseWheelAxisY);
	EXPECT_GT (view->wheel[0].distance, 0.f);
	EXPECT_LT (view->wheel[1].distance, 0.f);

	frame->close ();
}

// Records presses, moves and releases.
class DragView : public CView
{
public:
	using CView::CView;
	// Each entry is 'd', 'm' or 'u' with its position. left records the left button only for
	// moves; presses and releases always store true.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState&) override
	{
		log.push_back ({'d', where, true});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override
	{
		log.push_back ({'m', where, buttons.isLeftButton ()});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState&) override
	{
		log.push_back ({'u', where, true});
		return kMouseEventHandled;
	}
	struct Entry
	{
		char kind;
		CPoint where;
		bool left;
	};
	std::vector<Entry> log;
};

TEST_F (ToolkitX11, DragOutsideTheWindowStaysWithThePressedView)
{
	ASSERT_NO_FATAL_FAILURE (openHost (200, 100));
	auto* frame = new CFrame (CRect (0, 0, 200, 100), nullptr);
	auto* pressed = new DragView (CRect (0, 0, 100, 100));
	auto* other = new DragView (CRect (100, 0, 200, 100));
	frame->addView (pressed);
	frame->addView (other);
	ASSERT_TRUE (openInParent (frame));
	loop.runUntil ([] { return false; }, 100);

	const int screen = DefaultScreen (host);
	// The press happens at (50,50) over the first view. The pointer then moves over the second
	// view and out of the window before the button is released.
	XTestFakeMotionEvent (host, screen, 50, 50, CurrentTime);
	XTestFakeButtonEvent (host, 1, True, CurrentTime);
	XTestFakeMotionEvent (host, screen, 150, 50, CurrentTime); // over the other view
	XTestFakeMotionEvent (host, screen, 400, 300, CurrentTime); // outside the window
	XTestFakeButtonEvent (host, 1, False, CurrentTime);
	XFlush (host);
	ASSERT_TRUE (loop.runUntil (
	    [&] { return !pressed->log.empty () && pressed->log.back ().kind == 'u'; }, 10000));

	// Hover moves come before the press; from the press on, all is the drag.
	auto press = std::find_if (pressed->log.begin (), pressed->log.end (),
	                           [] (const DragView::Entry& e) { return e.kind == 'd'; });
	ASSERT_NE (press, pressed->log.end ());
	EXPECT_EQ (press->where, CPoint (50, 50));
	// The release is reported to the pressed view at (400,300), outside the window, so the drag
	// stays with the view that took the press.
	EXPECT_EQ (pressed->log.back ().where, CPoint (400, 300));
	for (auto entry = press; entry != pressed->log.end (); ++entry)
	{
		if (entry->kind == 'm')
		{
			EXPECT_TRUE (entry->left); // every move of the drag carries the button
		}
	}
	// The other view may log hover moves, but any press, release or move with the button held
	// would mean the drag reached it.
	bool otherPressed = false;
	for (const auto& entry : other->log)
		otherPressed = otherPressed || entry.kind != 'm' || entry.left;
	EXPECT_FALSE (otherPressed);

	frame->close ();
}

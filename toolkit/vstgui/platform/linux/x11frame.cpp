// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11frame.h"

#include "../../cbitmap.h"
#include "cairodrawcontext.h"
#include "linuxtimer.h"
#include "x11frameconfig.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VSTGUI {
namespace X11 {

namespace {

constexpr unsigned long kXEmbedVersion = 0;
constexpr unsigned long kXEmbedMapped = 1 << 0;
// Two presses of the same button at most this many milliseconds apart, in X server time, and
// within 4 pixels count as a double click.
constexpr Time kDoubleClickTime = 400;
// The interval of each frame's idle and redraw timer: about 60 ticks a second.
constexpr int kTickMs = 16;
// Rows sent in one XPutImage request: a few hundred kilobytes, so that
// neither side needs a buffer for the whole window.
constexpr int kRowsPerRequest = 64;

// Errors on the toolkit's own connections are expected and harmless: a
// window that the host destroyed before closing the editor, a refused focus
// request, a bad parent id. Xlib's default handler would end the host's
// process, so they are ignored; errors on other connections go to the handler
// that was installed before.
std::vector<Display*>& ownDisplays ()
{
	// The connections opened by frames, one entry for each frame that is alive.
	static std::vector<Display*> displays;
	return displays;
}
// The handler that was in place when the first display was registered. It is put back when the
// last one goes.
XErrorHandler previousErrorHandler = nullptr;
bool errorHandlerInstalled = false;

int toolkitErrorHandler (Display* display, XErrorEvent* event)
{
	const auto& own = ownDisplays ();
	if (std::find (own.begin (), own.end (), display) != own.end ())
		return 0;
	// With no previous handler, errors on other connections are ignored as well.
	return previousErrorHandler ? previousErrorHandler (display, event) : 0;
}

void registerDisplay (Display* display)
{
	if (!errorHandlerInstalled)
	{
		// XSetErrorHandler is process-wide, so it is installed once, on the first display.
		previousErrorHandler = XSetErrorHandler (toolkitErrorHandler);
		errorHandlerInstalled = true;
	}
	ownDisplays ().push_back (display);
}

// The handler lives in this module, which the host may unload once the last
// frame has gone: the previous handler is put back then (unless another one
// was installed after ours; that one is left in place).
void unregisterDisplay (Display* display)
{
	auto& own = ownDisplays ();
	own.erase (std::remove (own.begin (), own.end (), display), own.end ());
	if (!own.empty () || !errorHandlerInstalled)
		return;
	// Puts the previous handler back. If the one replaced was not ours, it is reinstalled and ours
	// stays out.
	const XErrorHandler current = XSetErrorHandler (previousErrorHandler);
	if (current != toolkitErrorHandler)
		XSetErrorHandler (current);
	previousErrorHandler = nullptr;
	errorHandlerInstalled = false;
}

int toPixels (CCoord c)
{
	// Rounds up and clamps to 1..32767: 0.2 gives 1, 100.4 gives 101, 40000 gives 32767.
	const long v = std::lround (std::ceil (c));
	return static_cast<int> (v < 1 ? 1 : (v > 32767 ? 32767 : v));
}

struct KeyMapping
{
	KeySym sym;
	uint8 virt;
};

// Keysyms mapped to virtual keys; translateKey takes the first matching entry.
const KeyMapping keyTable[] = {
    {XK_BackSpace, VKEY_BACK},   {XK_Tab, VKEY_TAB},          {XK_ISO_Left_Tab, VKEY_TAB},
    {XK_Clear, VKEY_CLEAR},      {XK_Return, VKEY_RETURN},    {XK_Pause, VKEY_PAUSE},
    {XK_Escape, VKEY_ESCAPE},    {XK_space, VKEY_SPACE},      {XK_End, VKEY_END},
    {XK_Home, VKEY_HOME},        {XK_Left, VKEY_LEFT},        {XK_Up, VKEY_UP},
    {XK_Right, VKEY_RIGHT},      {XK_Down, VKEY_DOWN},        {XK_Page_Up, VKEY_PAGEUP},
    {XK_Page_Down, VKEY_PAGEDOWN}, {XK_Select, VKEY_SELECT},  {XK_Print, VKEY_PRINT},
    {XK_KP_Enter, VKEY_ENTER},   {XK_Insert, VKEY_INSERT},    {XK_Delete, VKEY_DELETE},
    {XK_Help, VKEY_HELP},        {XK_KP_0, VKEY_NUMPAD0},     {XK_KP_1, VKEY_NUMPAD1},
    {XK_KP_2, VKEY_NUMPAD2},     {XK_KP_3, VKEY_NUMPAD3},     {XK_KP_4, VKEY_NUMPAD4},
    {XK_KP_5, VKEY_NUMPAD5},     {XK_KP_6, VKEY_NUMPAD6},     {XK_KP_7, VKEY_NUMPAD7},
    {XK_KP_8, VKEY_NUMPAD8},     {XK_KP_9, VKEY_NUMPAD9},     {XK_KP_Multiply, VKEY_MULTIPLY},
    {XK_KP_Add, VKEY_ADD},       {XK_KP_Separator, VKEY_SEPARATOR}, {XK_KP_Subtract, VKEY_SUBTRACT},
    {XK_KP_Decimal, VKEY_DECIMAL}, {XK_KP_Divide, VKEY_DIVIDE}, {XK_F1, VKEY_F1},
    {XK_F2, VKEY_F2},            {XK_F3, VKEY_F3},            {XK_F4, VKEY_F4},
    {XK_F5, VKEY_F5},            {XK_F6, VKEY_F6},            {XK_F7, VKEY_F7},
    {XK_F8, VKEY_F8},            {XK_F9, VKEY_F9},            {XK_F10, VKEY_F10},
    {XK_F11, VKEY_F11},          {XK_F12, VKEY_F12},          {XK_Num_Lock, VKEY_NUMLOCK},
    {XK_Scroll_Lock, VKEY_SCROLL}, {XK_Shift_L, VKEY_SHIFT},  {XK_Shift_R, VKEY_SHIFT},
    {XK_Control_L, VKEY_CONTROL}, {XK_Control_R, VKEY_CONTROL}, {XK_Alt_L, VKEY_ALT},
    {XK_Alt_R, VKEY_ALT},        {XK_KP_Equal, VKEY_EQUALS},
};

VstKeyCode translateKey (XKeyEvent& event)
{
	VstKeyCode code;
	char buffer[16];
	KeySym sym = NoSymbol;
	// Only the keysym is used. It follows the modifier state of the event, for example shifted
	// letters. The text written into `buffer` is ignored.
	XLookupString (&event, buffer, sizeof (buffer), &sym, nullptr);
	for (const auto& entry : keyTable)
	{
		if (entry.sym == sym)
		{
			code.virt = entry.virt;
			break;
		}
	}
	// Printable keys carry their character (space and keypad digits too).
	if (sym >= 0x20 && sym <= 0xFF)
		code.character = static_cast<int32> (sym);
	else if ((sym & 0xFF000000) == 0x01000000)
		code.character = static_cast<int32> (sym & 0x00FFFFFF);
	else if (sym >= XK_KP_0 && sym <= XK_KP_9)
		code.character = static_cast<int32> ('0' + (sym - XK_KP_0));
	// Mod1 is taken as Alt and Mod4 as the command modifier.
	if (event.state & ShiftMask)
		code.modifier |= MODIFIER_SHIFT;
	if (event.state & ControlMask)
		code.modifier |= MODIFIER_CONTROL;
	if (event.state & Mod1Mask)
		code.modifier |= MODIFIER_ALTERNATE;
	if (event.state & Mod4Mask)
		code.modifier |= MODIFIER_COMMAND;
	return code;
}

} // namespace

std::unique_ptr<IPlatformFrame> Frame::create (IPlatformFrameCallback* callback, const CRect& rect, void* parent,
                                               PlatformType parentType, IPlatformFrameConfig* config)
{
	// Only X11 window ids are accepted as parents.
	if (parentType != PlatformType::kX11EmbedWindowID)
		return nullptr;
	auto* x11Config = dynamic_cast<FrameConfig*> (config);
	// A run loop from the frame config wins over the module-wide one. With neither, the frame gets
	// no event handler, no tick and no timers.
	Steinberg::Linux::IRunLoop* runLoop = x11Config && x11Config->runLoop ? x11Config->runLoop : getRunLoop ();
	const char* displayName =
	    x11Config && !x11Config->displayName.empty () ? x11Config->displayName.c_str () : nullptr;
	// Each frame opens its own connection; a null name lets Xlib use the DISPLAY variable.
	Display* display = XOpenDisplay (displayName);
	if (!display)
		return nullptr;
	// The display is registered before any request, so errors from a bad parent are swallowed
	// instead of ending the process.
	registerDisplay (display);

	Window parentWindow = static_cast<Window> (reinterpret_cast<uintptr_t> (parent));
	// Parent 0 makes a top-level window on the root window.
	if (parentWindow == 0)
		parentWindow = DefaultRootWindow (display);

	// A bad parent id fails cleanly (see toolkitErrorHandler).
	XWindowAttributes parentAttributes;
	// Answers 0 for a parent id that is not a window.
	const bool parentOk = XGetWindowAttributes (display, parentWindow, &parentAttributes) != 0;
	Window window = 0;
	if (parentOk)
	{
		XSetWindowAttributes attributes {};
		attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
		                        EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
		                        StructureNotifyMask | FocusChangeMask;
		// Background None: the server leaves exposed areas as they are, and redrawNow paints them.
		attributes.background_pixmap = None;
		attributes.border_pixel = 0;
		attributes.colormap = parentAttributes.colormap;
		// The window uses the parent's depth, visual and colormap. The colormap given must match
		// the visual.
		window = XCreateWindow (display, parentWindow, 0, 0, static_cast<unsigned> (toPixels (rect.getWidth ())),
		                        static_cast<unsigned> (toPixels (rect.getHeight ())), 0, parentAttributes.depth,
		                        InputOutput, parentAttributes.visual,
		                        CWEventMask | CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
	}
	// Waits until the server has processed the creation, so its errors arrive here (and are
	// ignored) and not during later use.
	XSync (display, False);
	if (!parentOk || window == 0)
	{
		// The display is closed while it is still registered, so errors from closing are swallowed
		// too.
		XCloseDisplay (display);
		unregisterDisplay (display);
		return nullptr;
	}

	// XEmbed: version 0, mapped. Embedding hosts show the child only then.
	Atom xembedInfo = XInternAtom (display, "_XEMBED_INFO", False);
	// Xlib takes format-32 property data as an array of unsigned long.
	unsigned long info[2] = {kXEmbedVersion, kXEmbedMapped};
	XChangeProperty (display, window, xembedInfo, xembedInfo, 32, PropModeReplace,
	                 reinterpret_cast<unsigned char*> (info), 2);
	XMapWindow (display, window);
	XFlush (display);

	return std::unique_ptr<IPlatformFrame> (new Frame (callback, display, window, rect, runLoop));
}

Frame::Frame (IPlatformFrameCallback* frameCallback, Display* xDisplay, Window xWindow, const CRect& rect,
              Steinberg::Linux::IRunLoop* loop)
: callback (frameCallback)
, display (xDisplay)
, window (xWindow)
, size (0, 0, rect.getWidth (), rect.getHeight ())
, runLoop (loop)
, alive (std::make_shared<bool> (true))
{
	XWindowAttributes attributes;
	XGetWindowAttributes (display, window, &attributes);
	// The window surface has the window's pixel size; setSize keeps it up to date.
	windowSurface = cairo_xlib_surface_create (display, window, attributes.visual, toPixels (size.getWidth ()),
	                                           toPixels (size.getHeight ()));
	// A 24-bit true-colour window takes cairo's pixels (32 bits, red, green,
	// blue from the high byte down) as they are. They are sent straight with
	// XPutImage then: cairo would first copy them into a shared-memory
	// segment it creates for each connection, whose fresh pages make the
	// first picture of every opening slow.
	const Visual* visual = attributes.visual;
	if (attributes.depth == 24 && visual->c_class == TrueColor && visual->red_mask == 0xff0000 &&
	    visual->green_mask == 0xff00 && visual->blue_mask == 0xff)
		copyContext = XCreateGC (display, window, 0, nullptr);
	// The whole window starts out invalid, so the first redraw paints everything.
	invalid = size;
	if (runLoop)
	{
		// The frame holds a reference on the loop until its destructor.
		runLoop->addRef ();
		pushFrameRunLoop (runLoop);
		// Both handlers capture `this`; the destructor detaches them before anything else goes.
		eventHandler = new RunLoopHandler ([this] () { processEvents (); });
		// The handler is called when data arrives on the X connection's descriptor.
		runLoop->registerEventHandler (eventHandler, ConnectionNumber (display));
		tickHandler = new RunLoopHandler ([this] () { onTick (); });
		runLoop->registerTimer (tickHandler, kTickMs);
	}
}

Frame::~Frame () noexcept
{
	*alive = false;
	if (runLoop)
	{
		// Detached first, so a late call from the host does nothing. Each release drops the
		// creator's reference; the host may still hold others.
		eventHandler->detach ();
		tickHandler->detach ();
		runLoop->unregisterEventHandler (eventHandler);
		runLoop->unregisterTimer (tickHandler);
		eventHandler->release ();
		tickHandler->release ();
		// Popping may change the current loop and move module-wide timers to another loop.
		popFrameRunLoop (runLoop);
		runLoop->release ();
	}
	cairo_surface_destroy (windowSurface);
	if (copyContext)
		XFreeGC (display, copyContext);
	// The host may have destroyed the parent (and with it this window)
	// already; the error that gives is ignored.
	XDestroyWindow (display, window);
	// The display is unregistered only after it is closed, so errors up to the close are still
	// ignored.
	XCloseDisplay (display);
	unregisterDisplay (display);
}

bool Frame::setSize (const CRect& newSize)
{
	// The origin is always 0,0; only the width and height of `newSize` count.
	size = CRect (0, 0, newSize.getWidth (), newSize.getHeight ());
	XResizeWindow (display, window, static_cast<unsigned> (toPixels (size.getWidth ())),
	               static_cast<unsigned> (toPixels (size.getHeight ())));
	// The xlib surface does not follow the window's size on its own, so it is told the new one.
	cairo_xlib_surface_set_size (windowSurface, toPixels (size.getWidth ()), toPixels (size.getHeight ()));
	// After a resize, the whole window is redrawn.
	invalid = size;
	XFlush (display);
	return true;
}

bool Frame::getSize (CRect& rect) const
{
	rect = size;
	return true;
}

bool Frame::getCurrentMousePosition (CPoint& mousePosition) const
{
	Window root, child;
	int rootX, rootY, x, y;
	unsigned int mask;
	if (!XQueryPointer (display, window, &root, &child, &rootX, &rootY, &x, &y, &mask))
		return false;
	mousePosition = CPoint (x, y);
	return true;
}

bool Frame::getCurrentMouseButtons (CButtonState& buttons) const
{
	Window root, child;
	int rootX, rootY, x, y;
	unsigned int mask;
	if (!XQueryPointer (display, window, &root, &child, &rootX, &rootY, &x, &y, &mask))
		return false;
	CButtonState state = modifiersFromState (mask);
	if (mask & Button1Mask)
		state |= kLButton;
	if (mask & Button2Mask)
		state |= kMButton;
	if (mask & Button3Mask)
		state |= kRButton;
	buttons = state;
	return true;
}

bool Frame::invalidRect (const CRect& rect)
{
	CRect r (rect);
	r.makeIntegral ();
	r.bound (size);
	// Invalid areas are merged into one bounding rectangle: (10,10,20,20) and (50,50,60,60) give
	// (10,10,60,60).
	invalid.unite (r);
	return true;
}

void Frame::redrawNow ()
{
	CRect r (invalid);
	r.bound (size);
	// Cleared before drawing, so areas invalidated during platformDrawRect are kept for the next
	// redraw.
	invalid = CRect ();
	if (r.isEmpty ())
		return;
	const int width = toPixels (size.getWidth ());
	const int height = toPixels (size.getHeight ());
	// When the size changes, a new back buffer is made and all of it is drawn, since it holds no
	// earlier pixels.
	if (!backBuffer || backBuffer->getWidth () != width || backBuffer->getHeight () != height)
	{
		backBuffer = makeOwned<CBitmap> (width, height);
		r = CRect (0, 0, width, height);
	}
	auto* surface = dynamic_cast<Cairo::Bitmap*> (backBuffer->getPlatformBitmap ());
	if (!surface)
		return;
	{
		// Scale 1: back-buffer pixels and frame coordinates are the same.
		auto context = makeOwned<Cairo::DrawContext> (backBuffer, 1.);
		context->setClipRect (r);
		// The back buffer keeps the last frame's pixels, so the area is cleared before the
		// callback draws on it.
		context->clearRect (r);
		// The callback may destroy the frame. The token outlives it, and the method then returns
		// without touching members.
		auto token = alive;
		callback->platformDrawRect (context, r);
		if (!*token)
			return;
		// Flushed so that the pixels are in memory before they are copied to the window.
		context->flush ();
	}
	if (copyContext)
		putPixels (surface->getSurface (), r);
	else
	{
		cairo_t* cr = cairo_create (windowSurface);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		cairo_clip (cr);
		// SOURCE replaces the window's pixels with the back buffer's instead of blending over
		// them.
		cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
		cairo_set_source_surface (cr, surface->getSurface (), 0, 0);
		cairo_paint (cr);
		cairo_destroy (cr);
		cairo_surface_flush (windowSurface);
	}
	XFlush (display);
}

void Frame::putPixels (cairo_surface_t* pixels, const CRect& rect)
{
	// Finishes cairo's pending drawing before its memory is read directly.
	cairo_surface_flush (pixels);
	// An XImage set up by hand over cairo's own memory, with no copy of the pixels.
	XImage image {};
	image.width = cairo_image_surface_get_width (pixels);
	image.height = cairo_image_surface_get_height (pixels);
	image.format = ZPixmap;
	image.data = reinterpret_cast<char*> (cairo_image_surface_get_data (pixels));
	const uint32 one = 1;
	// On a little-endian machine the first byte of 1 is 1, so the server is told the byte order of
	// this machine's words.
	image.byte_order = *reinterpret_cast<const unsigned char*> (&one) == 1 ? LSBFirst : MSBFirst; // native words
	image.bitmap_unit = 32;
	image.bitmap_bit_order = image.byte_order;
	image.bitmap_pad = 32;
	// 24 of the 32 bits are used; the masks leave out cairo's alpha byte.
	image.depth = 24;
	image.bytes_per_line = cairo_image_surface_get_stride (pixels);
	image.bits_per_pixel = 32;
	image.red_mask = 0xff0000;
	image.green_mask = 0xff00;
	image.blue_mask = 0xff;
	// XInitImage fills in the image's function table. If it fails, nothing is sent.
	if (!image.data || !XInitImage (&image))
		return;
	// The rectangle is rounded outward and clipped to the image: a left of 10.5 gives 10, a right
	// of 20.2 gives 21.
	const int left = std::max (0, static_cast<int> (std::floor (rect.left)));
	const int top = std::max (0, static_cast<int> (std::floor (rect.top)));
	const int right = std::min (image.width, static_cast<int> (std::ceil (rect.right)));
	const int bottom = std::min (image.height, static_cast<int> (std::ceil (rect.bottom)));
	// Sent in strips of kRowsPerRequest rows: 150 rows go as 64, 64 and 22.
	for (int y = top; y < bottom && left < right; y += kRowsPerRequest)
		XPutImage (display, window, copyContext, &image, left, y, left, y, static_cast<unsigned> (right - left),
		           static_cast<unsigned> (std::min (kRowsPerRequest, bottom - y)));
}

void* Frame::getPlatformRepresentation () const
{
	// The X window id, passed back as a pointer-sized value.
	return reinterpret_cast<void*> (static_cast<uintptr_t> (window));
}

std::unique_ptr<IPlatformTimer> Frame::createTimer (IPlatformTimerCallback* timerCallback)
{
	// Without a run loop, this frame makes no timers.
	if (!runLoop)
		return nullptr;
	return std::make_unique<Timer> (timerCallback, runLoop);
}

CButtonState Frame::modifiersFromState (unsigned int state) const
{
	CButtonState buttons;
	if (state & ShiftMask)
		buttons |= kShift;
	if (state & ControlMask)
		buttons |= kControl;
	if (state & Mod1Mask)
		buttons |= kAlt;
	if (state & Mod4Mask)
		buttons |= kApple;
	return buttons;
}

void Frame::focusWindow (Time time)
{
	// Keyboard input comes to the window that has the focus; take it on click
	// (with or without a window manager). Refusals are harmless.
	// The click's own time can be older than the server's last focus change
	// (a focus that reverted when another window went), which would make the
	// server ignore the request; the current time cannot be.
	(void)time;
	XSetInputFocus (display, window, RevertToParent, CurrentTime);
	XFlush (display); // before any key typed after the click reaches the server
}

void Frame::processEvents ()
{
	auto token = alive;
	// Stops as soon as a handled event has destroyed the frame.
	while (*token && XPending (display) > 0)
	{
		XEvent event;
		// XPending has shown the queue is not empty, so XNextEvent does not block.
		XNextEvent (display, &event);
		handleEvent (event);
	}
	// One redraw after the whole batch, not one per event.
	if (*token)
		redrawNow ();
}

void Frame::onTick ()
{
	// Taken first, since both processEvents and the idle callback may destroy the frame.
	auto token = alive;
	// Events may have been read into Xlib's queue by a call that did not
	// dispatch them; the descriptor then stays quiet.
	if (XPending (display) > 0)
		processEvents ();
	if (!*token)
		return;
	// The frame's idle callback runs on every tick, followed by a redraw of whatever has been
	// invalidated.
	callback->platformOnIdle ();
	if (*token)
		redrawNow ();
}

void Frame::handleEvent (XEvent& event)
{
	// Events for any other window are ignored.
	if (event.xany.window != window)
		return;
	switch (event.type)
	{
		case Expose:
			invalidRect (CRect (event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
			                    event.xexpose.y + event.xexpose.height));
			break;
		case ButtonPress:
		{
			const auto& e = event.xbutton;
			CPoint where (e.x, e.y);
			CButtonState buttons = modifiersFromState (e.state);
			// Buttons 4 to 7 are wheel steps: 4 and 5 on the Y axis, 6 and 7 on the X axis. 4 and
			// 6 give +1, 5 and 7 give −1.
			if (e.button >= 4 && e.button <= 7)
			{
				const CMouseWheelAxis axis = e.button <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
				const float distance = (e.button == 4 || e.button == 6) ? 1.f : -1.f;
				callback->platformOnMouseWheel (where, axis, distance, buttons);
				break;
			}
			if (e.button == 1)
				buttons |= kLButton;
			else if (e.button == 2)
				buttons |= kMButton;
			else if (e.button == 3)
				buttons |= kRButton;
			else
				break;
			// Time is unsigned: presses at 1000 and 1350 are 350 apart, within 400, so the second
			// is a double click. `lastClickButton` is reset, so a third press counts as a single
			// click.
			if (e.button == lastClickButton && e.time - lastClickTime <= kDoubleClickTime &&
			    std::abs (where.x - lastClickPoint.x) <= 4 && std::abs (where.y - lastClickPoint.y) <= 4)
			{
				buttons |= kDoubleClick;
				lastClickButton = 0;
			}
			else
			{
				lastClickButton = e.button;
				lastClickTime = e.time;
				lastClickPoint = where;
			}
			// Focus is requested before the click is delivered.
			focusWindow (e.time);
			callback->platformOnMouseDown (where, buttons);
			break;
		}
		case ButtonRelease:
		{
			const auto& e = event.xbutton;
			// Only buttons 1 to 3 send a release; wheel releases are dropped.
			if (e.button < 1 || e.button > 3)
				break;
			CPoint where (e.x, e.y);
			CButtonState buttons = modifiersFromState (e.state);
			buttons |= e.button == 1 ? kLButton : (e.button == 2 ? kMButton : kRButton);
			callback->platformOnMouseUp (where, buttons);
			break;
		}
		case MotionNotify:
		{
			// Only the latest of a run of moves matters; a move after a button
			// release must stay after it.
			while (XEventsQueued (display, QueuedAlready) > 0)
			{
				XEvent next;
				XPeekEvent (display, &next);
				// Only events already queued are looked at (QueuedAlready does not read from the
				// server). The loop stops at the first event that is not a move of this window, so
				// order is kept.
				if (next.type != MotionNotify || next.xany.window != window)
					break;
				// The newer move replaces `event`, and only the last one is delivered.
				XNextEvent (display, &event);
			}
			const auto& e = event.xmotion;
			CPoint where (e.x, e.y);
			CButtonState buttons = modifiersFromState (e.state);
			if (e.state & Button1Mask)
				buttons |= kLButton;
			if (e.state & Button2Mask)
				buttons |= kMButton;
			if (e.state & Button3Mask)
				buttons |= kRButton;
			callback->platformOnMouseMoved (where, buttons);
			break;
		}
		case LeaveNotify:
		{
			const auto& e = event.xcrossing;
			// Crossings caused by grabs are not real exits and are ignored.
			if (e.mode != NotifyNormal)
				break;
			CPoint where (e.x, e.y);
			CButtonState buttons = modifiersFromState (e.state);
			callback->platformOnMouseExited (where, buttons);
			break;
		}
		case KeyPress:
		{
			VstKeyCode key = translateKey (event.xkey);
			callback->platformOnKeyDown (key);
			break;
		}
		case KeyRelease:
		{
			VstKeyCode key = translateKey (event.xkey);
			callback->platformOnKeyUp (key);
			break;
		}
		// Getting or losing the keyboard focus is reported as activation.
		case FocusIn: callback->platformOnActivate (true); break;
		case FocusOut: callback->platformOnActivate (false); break;
		default: break;
	}
}

} // namespace X11
} // namespace VSTGUI

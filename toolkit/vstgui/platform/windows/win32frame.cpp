// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32frame.h"

#include "../../cbitmap.h"
#include "gdiplusbitmap.h"
#include "gdiplusdrawcontext.h"

#include <windowsx.h>

#include <cmath>
#include <string>

namespace VSTGUI {
namespace Win32 {

namespace {

constexpr UINT_PTR kIdleTimer = 1;
// The idle timer fires about every 16 ms, roughly 60 times a second, while the window exists.
constexpr UINT kIdlePeriodMs = 16;

// Rounds up and clamps to 1..32767. For example, 100.2 gives 101, and both 0 and -5 give 1.
int toPixels (CCoord c)
{
	const long v = std::lround (std::ceil (c));
	return static_cast<int> (v < 1 ? 1 : (v > 32767 ? 32767 : v));
}

HMODULE ownModule ()
{
	HMODULE module = nullptr;
	// The address of this function finds the module that contains this code, not the host's
	// executable. The refcount is left unchanged, so nothing has to be freed.
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&ownModule), &module);
	return module;
}

// The window class of this module's frames: named after the module's
// address, so that two modules with this toolkit never share one. It is
// registered while frames are open, so none outlives the module.
int openFrames = 0;

std::wstring className ()
{
	// The module handle is appended in decimal.
	return L"VSTGUIFrame" + std::to_wstring (reinterpret_cast<uintptr_t> (ownModule ()));
}

struct KeyMapping
{
	UINT key;
	uint8 virt;
};

// key() searches this table in order. A virtual key that is not listed leaves virt at 0.
const KeyMapping keyTable[] = {
    {VK_BACK, VKEY_BACK},         {VK_TAB, VKEY_TAB},           {VK_CLEAR, VKEY_CLEAR},
    {VK_RETURN, VKEY_RETURN},     {VK_PAUSE, VKEY_PAUSE},       {VK_ESCAPE, VKEY_ESCAPE},
    {VK_SPACE, VKEY_SPACE},       {VK_END, VKEY_END},           {VK_HOME, VKEY_HOME},
    {VK_LEFT, VKEY_LEFT},         {VK_UP, VKEY_UP},             {VK_RIGHT, VKEY_RIGHT},
    {VK_DOWN, VKEY_DOWN},         {VK_PRIOR, VKEY_PAGEUP},      {VK_NEXT, VKEY_PAGEDOWN},
    {VK_SELECT, VKEY_SELECT},     {VK_PRINT, VKEY_PRINT},       {VK_SNAPSHOT, VKEY_SNAPSHOT},
    {VK_INSERT, VKEY_INSERT},     {VK_DELETE, VKEY_DELETE},     {VK_HELP, VKEY_HELP},
    {VK_NUMPAD0, VKEY_NUMPAD0},   {VK_NUMPAD1, VKEY_NUMPAD1},   {VK_NUMPAD2, VKEY_NUMPAD2},
    {VK_NUMPAD3, VKEY_NUMPAD3},   {VK_NUMPAD4, VKEY_NUMPAD4},   {VK_NUMPAD5, VKEY_NUMPAD5},
    {VK_NUMPAD6, VKEY_NUMPAD6},   {VK_NUMPAD7, VKEY_NUMPAD7},   {VK_NUMPAD8, VKEY_NUMPAD8},
    {VK_NUMPAD9, VKEY_NUMPAD9},   {VK_MULTIPLY, VKEY_MULTIPLY}, {VK_ADD, VKEY_ADD},
    {VK_SEPARATOR, VKEY_SEPARATOR}, {VK_SUBTRACT, VKEY_SUBTRACT}, {VK_DECIMAL, VKEY_DECIMAL},
    {VK_DIVIDE, VKEY_DIVIDE},     {VK_F1, VKEY_F1},             {VK_F2, VKEY_F2},
    {VK_F3, VKEY_F3},             {VK_F4, VKEY_F4},             {VK_F5, VKEY_F5},
    {VK_F6, VKEY_F6},             {VK_F7, VKEY_F7},             {VK_F8, VKEY_F8},
    {VK_F9, VKEY_F9},             {VK_F10, VKEY_F10},           {VK_F11, VKEY_F11},
    {VK_F12, VKEY_F12},           {VK_NUMLOCK, VKEY_NUMLOCK},   {VK_SCROLL, VKEY_SCROLL},
    {VK_SHIFT, VKEY_SHIFT},       {VK_CONTROL, VKEY_CONTROL},   {VK_MENU, VKEY_ALT},
};

uint8 keyModifiers ()
{
	uint8 modifier = 0;
	// A negative GetKeyState result means the key was down when the message being handled was
	// queued.
	if (GetKeyState (VK_SHIFT) < 0)
		modifier |= MODIFIER_SHIFT;
	if (GetKeyState (VK_CONTROL) < 0)
		modifier |= MODIFIER_CONTROL;
	if (GetKeyState (VK_MENU) < 0)
		modifier |= MODIFIER_ALTERNATE;
	if (GetKeyState (VK_LWIN) < 0 || GetKeyState (VK_RWIN) < 0)
		modifier |= MODIFIER_COMMAND;
	return modifier;
}

CButtonState modifierButtons ()
{
	CButtonState buttons;
	if (GetKeyState (VK_SHIFT) < 0)
		buttons |= kShift;
	if (GetKeyState (VK_CONTROL) < 0)
		buttons |= kControl;
	if (GetKeyState (VK_MENU) < 0)
		buttons |= kAlt;
	if (GetKeyState (VK_LWIN) < 0 || GetKeyState (VK_RWIN) < 0)
		buttons |= kApple;
	return buttons;
}

// Buttons held, from a mouse message's wParam.
CButtonState heldButtons (WPARAM wParam)
{
	CButtonState buttons = modifierButtons ();
	if (wParam & MK_LBUTTON)
		buttons |= kLButton;
	if (wParam & MK_MBUTTON)
		buttons |= kMButton;
	if (wParam & MK_RBUTTON)
		buttons |= kRButton;
	if (wParam & MK_XBUTTON1)
		buttons |= kButton4;
	if (wParam & MK_XBUTTON2)
		buttons |= kButton5;
	return buttons;
}

CPoint pointOf (LPARAM lParam)
{
	// GET_X_LPARAM and GET_Y_LPARAM are signed, so positions left of or above the window, which
	// arrive while the mouse is captured, stay negative.
	return {static_cast<CCoord> (GET_X_LPARAM (lParam)), static_cast<CCoord> (GET_Y_LPARAM (lParam))};
}

} // namespace

Frame::Frame (IPlatformFrameCallback* frameCallback, const CRect& frameSize)
: callback (frameCallback), size (frameSize), alive (std::make_shared<bool> (true))
{
}

std::unique_ptr<IPlatformFrame> Frame::create (IPlatformFrameCallback* callback, const CRect& rect, void* parent,
                                               PlatformType parentType)
{
	HWND parentWindow = static_cast<HWND> (parent);
	if (!callback || parentType != PlatformType::kHWND || !parentWindow || !IsWindow (parentWindow))
		return nullptr;
	auto frame = std::make_unique<Frame> (callback, rect);
	// The session is checked before the window class is registered, so a failed GDI+ start leaves
	// nothing registered.
	if (!frame->session.ok ())
		return nullptr;
	const std::wstring name = className ();
	if (openFrames == 0)
	{
		WNDCLASSEXW windowClass {};
		windowClass.cbSize = sizeof (windowClass);
		windowClass.style = CS_DBLCLKS;
		windowClass.lpfnWndProc = &Frame::windowProcedure;
		windowClass.hInstance = ownModule ();
		windowClass.hCursor = LoadCursorW (nullptr, reinterpret_cast<LPCWSTR> (IDC_ARROW));
		windowClass.lpszClassName = name.c_str ();
		if (!RegisterClassExW (&windowClass))
			return nullptr;
	}
	++openFrames;
	// counted is set before CreateWindowExW, so the destructor of a frame whose window failed
	// still balances openFrames.
	frame->counted = true;
	// The frame pointer travels as the creation parameter and is stored in WM_NCCREATE.
	// frame->window is set only after this call returns.
	frame->window = CreateWindowExW (0, name.c_str (), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
	                                 0, 0, toPixels (rect.getWidth ()), toPixels (rect.getHeight ()), parentWindow,
	                                 nullptr, ownModule (), frame.get ());
	if (!frame->window)
		return nullptr; // the destructor gives the class back
	SetTimer (frame->window, kIdleTimer, kIdlePeriodMs, nullptr);
	return frame;
}

Frame::~Frame () noexcept
{
	*alive = false;
	if (window)
	{
		// No message of the closing window reaches the frame any more.
		SetWindowLongPtrW (window, GWLP_USERDATA, 0);
		KillTimer (window, kIdleTimer);
		DestroyWindow (window);
	}
	if (counted && --openFrames == 0)
		UnregisterClassW (className ().c_str (), ownModule ());
}

LRESULT CALLBACK Frame::windowProcedure (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
	// Messages that come before WM_NCCREATE find no user data. Messages during CreateWindowExW
	// find frame->window still null. Both go to DefWindowProcW.
	if (message == WM_NCCREATE)
	{
		auto* create = reinterpret_cast<CREATESTRUCTW*> (lParam);
		SetWindowLongPtrW (window, GWLP_USERDATA, reinterpret_cast<LONG_PTR> (create->lpCreateParams));
	}
	auto* frame = reinterpret_cast<Frame*> (GetWindowLongPtrW (window, GWLP_USERDATA));
	if (!frame || !frame->window)
		return DefWindowProcW (window, message, wParam, lParam);
	return frame->handle (message, wParam, lParam);
}

LRESULT Frame::handle (UINT message, WPARAM wParam, LPARAM lParam)
{
	// The handle is copied because a callback below may destroy the frame, and the final
	// DefWindowProcW call must not read a member of a freed object.
	HWND self = window;
	switch (message)
	{
		// Returning 1 skips the background erase. paint() copies the whole back buffer over the
		// area anyway, and erasing first would flicker.
		case WM_ERASEBKGND: return 1;
		case WM_PAINT: paint (); return 0;
		case WM_TIMER:
			if (wParam != kIdleTimer)
				break;
			{
				// The copied token keeps the flag alive even if platformOnIdle destroys the frame.
				// The redraw then runs only if the frame still exists.
				auto token = alive;
				callback->platformOnIdle ();
				if (*token)
					redrawNow ();
			}
			return 0;
		case WM_LBUTTONDOWN:
		case WM_LBUTTONDBLCLK:
		case WM_RBUTTONDOWN:
		case WM_RBUTTONDBLCLK:
		case WM_MBUTTONDOWN:
		case WM_MBUTTONDBLCLK:
		case WM_LBUTTONUP:
		case WM_RBUTTONUP:
		case WM_MBUTTONUP: mouseButton (message, wParam, lParam); return 0;
		case WM_MOUSEMOVE:
		{
			// TME_LEAVE tracking ends after each WM_MOUSELEAVE, so the first move after that arms
			// it again.
			if (!tracking)
			{
				TRACKMOUSEEVENT track {sizeof (track), TME_LEAVE, self, 0};
				tracking = TrackMouseEvent (&track) != FALSE;
			}
			CPoint where = pointOf (lParam);
			callback->platformOnMouseMoved (where, heldButtons (wParam));
			return 0;
		}
		case WM_MOUSELEAVE:
		{
			tracking = false;
			CPoint where;
			getCurrentMousePosition (where);
			callback->platformOnMouseExited (where, modifierButtons ());
			return 0;
		}
		case WM_MOUSEWHEEL:
		case WM_MOUSEHWHEEL:
		{
			// Wheel messages carry screen coordinates, unlike the other mouse messages.
			POINT screen {GET_X_LPARAM (lParam), GET_Y_LPARAM (lParam)};
			ScreenToClient (self, &screen);
			// One notch of 120 is 1 step. For example, a vertical delta of -240 gives -2. A
			// horizontal delta of +120 is negated to -1 so that left stays positive.
			const float steps = static_cast<float> (GET_WHEEL_DELTA_WPARAM (wParam)) / WHEEL_DELTA;
			// Up and left are positive, as on the other platforms.
			const bool vertical = message == WM_MOUSEWHEEL;
			if (callback->platformOnMouseWheel (CPoint (screen.x, screen.y),
			                                    vertical ? kMouseWheelAxisY : kMouseWheelAxisX,
			                                    vertical ? steps : -steps, heldButtons (GET_KEYSTATE_WPARAM (wParam))))
				return 0;
			break;
		}
		case WM_KEYDOWN:
		case WM_SYSKEYDOWN:
		case WM_KEYUP:
		case WM_SYSKEYUP:
		case WM_CHAR:
			if (key (message, wParam, lParam))
				return 0;
			break;
		// Asking for all keys stops a dialog host from taking Tab, arrows or Return for its own
		// navigation.
		case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
		case WM_SETFOCUS: callback->platformOnActivate (true); return 0;
		case WM_KILLFOCUS: callback->platformOnActivate (false); return 0;
		default: break;
	}
	return DefWindowProcW (self, message, wParam, lParam);
}

void Frame::mouseButton (UINT message, WPARAM wParam, LPARAM lParam)
{
	CPoint where = pointOf (lParam);
	// heldButtons reports every button held. The next lines replace that with the button of this
	// message alone.
	CButtonState buttons = heldButtons (wParam);
	const bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
	// The button of this message only, held or just released.
	buttons &= ~(kLButton | kMButton | kRButton | kButton4 | kButton5);
	if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_LBUTTONUP)
		buttons |= kLButton;
	else if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK || message == WM_RBUTTONUP)
		buttons |= kRButton;
	else
		buttons |= kMButton;
	if (up)
	{
		// Capture is released only when no button remains held. For example, releasing left while
		// right is held keeps it.
		if ((wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0)
			ReleaseCapture ();
		callback->platformOnMouseUp (where, buttons);
		return;
	}
	if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
		buttons |= kDoubleClick;
	// Keyboard input comes to the window that has the focus: take it on click.
	SetFocus (window);
	// Capture keeps the moves and the release reaching this window when the pointer leaves it.
	SetCapture (window);
	callback->platformOnMouseDown (where, buttons);
}

bool Frame::key (UINT message, WPARAM wParam, LPARAM lParam)
{
	// Keys without a character come as key messages; characters as WM_CHAR,
	// which the host's loop makes from the key messages. Keys that have both
	// (space, return, keypad digits) go once, with their key message.
	static bool characterSent = false;
	VstKeyCode code;
	code.modifier = keyModifiers ();
	if (message == WM_CHAR)
	{
		const bool skip = characterSent;
		characterSent = false;
		// Control characters and DEL are dropped. A skipped character returns true, so the host
		// treats it as handled.
		if (skip || wParam < 0x20 || wParam == 0x7F)
			return skip;
		code.character = static_cast<int32> (wParam);
		return callback->platformOnKeyDown (code);
	}
	const UINT virtualKey = static_cast<UINT> (wParam);
	for (const auto& entry : keyTable)
	{
		if (entry.key == virtualKey)
		{
			code.virt = entry.virt;
			break;
		}
	}
	// The keypad's Enter is Return with the extended-key bit.
	if (virtualKey == VK_RETURN && (HIWORD (lParam) & KF_EXTENDED))
		code.virt = VKEY_ENTER;
	if (virtualKey == VK_SPACE)
		code.character = ' ';
	else if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
		code.character = static_cast<int32> ('0' + (virtualKey - VK_NUMPAD0));
	const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
	if (!down)
	{
		// Letter keys have no table entry, so a release reports the unshifted character. The mask
		// clears the top bit that MapVirtualKeyW sets for dead keys.
		if (code.virt == 0)
			code.character = static_cast<int32> (MapVirtualKeyW (virtualKey, MAPVK_VK_TO_CHAR) & 0x7FFFFFFF);
		if (code.virt == 0 && code.character == 0)
			return false;
		return callback->platformOnKeyUp (code);
	}
	// Returning false passes the key on. characterSent is cleared so the WM_CHAR built from this
	// key gets through.
	if (code.virt == 0)
	{
		characterSent = false;
		return false; // its WM_CHAR follows
	}
	// For space, Return or keypad digits, the WM_CHAR that follows is then skipped once.
	characterSent = true;
	return callback->platformOnKeyDown (code);
}

void Frame::paint ()
{
	HWND self = window;
	PAINTSTRUCT ps;
	HDC dc = BeginPaint (self, &ps);
	if (!dc)
		return;
	const int width = toPixels (size.getWidth ());
	const int height = toPixels (size.getHeight ());
	// The buffer is rebuilt only when the pixel size changes. If creation fails, it stays null and
	// nothing is drawn, but EndPaint still validates the region.
	if (!backBuffer || backBuffer->getWidth () != width || backBuffer->getHeight () != height)
	{
		auto pixels = GdiPlus::Bitmap::create (CPoint (width, height));
		backBuffer = pixels ? makeOwned<CBitmap> (SharedPointer<IPlatformBitmap> (pixels)) : nullptr;
	}
	const CRect r (ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
	if (backBuffer && !r.isEmpty ())
	{
		auto token = alive;
		{
			auto context = makeOwned<GdiPlus::DrawContext> (backBuffer, 1.);
			// Clipping and clearing only the update rectangle leaves the rest of the buffer as the
			// last paint drew it.
			context->setClipRect (r);
			context->clearRect (r);
			callback->platformDrawRect (context, r);
			// If the draw callback destroyed the frame, the flush and the copy to the window are
			// skipped, since backBuffer belonged to the freed frame.
			if (*token)
				context->flush ();
		}
		if (*token)
		{
			// The back buffer as a top-down 32-bit DIB; the paint DC is
			// clipped to the region that needs it.
			BITMAPINFO info {};
			info.bmiHeader.biSize = sizeof (info.bmiHeader);
			info.bmiHeader.biWidth = width;
			// A negative height makes the DIB top-down, matching the row order of the buffer's
			// pixels.
			info.bmiHeader.biHeight = -height;
			info.bmiHeader.biPlanes = 1;
			info.bmiHeader.biBitCount = 32;
			info.bmiHeader.biCompression = BI_RGB;
			SetDIBitsToDevice (dc, 0, 0, static_cast<DWORD> (width), static_cast<DWORD> (height), 0, 0, 0,
			                   static_cast<UINT> (height), backBuffer->getPlatformBitmap ()->getPixels (), &info,
			                   DIB_RGB_COLORS);
		}
	}
	EndPaint (self, &ps);
}

bool Frame::setSize (const CRect& newSize)
{
	// The size is stored before SetWindowPos, so a repaint that the resize triggers uses the new
	// buffer size.
	size = newSize;
	return SetWindowPos (window, nullptr, 0, 0, toPixels (newSize.getWidth ()), toPixels (newSize.getHeight ()),
	                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

bool Frame::getSize (CRect& result) const
{
	result = size;
	return true;
}

bool Frame::getCurrentMousePosition (CPoint& mousePosition) const
{
	POINT p;
	if (!GetCursorPos (&p) || !ScreenToClient (window, &p))
		return false;
	mousePosition = CPoint (p.x, p.y);
	return true;
}

bool Frame::getCurrentMouseButtons (CButtonState& buttons) const
{
	buttons = modifierButtons ();
	// Swapped mouse buttons are swapped back: the left button is the main one.
	const bool swapped = GetSystemMetrics (SM_SWAPBUTTON) != 0;
	// GetAsyncKeyState reads physical buttons. With swapped buttons, the physical right button is
	// reported as kLButton.
	if (GetAsyncKeyState (swapped ? VK_RBUTTON : VK_LBUTTON) < 0)
		buttons |= kLButton;
	if (GetAsyncKeyState (swapped ? VK_LBUTTON : VK_RBUTTON) < 0)
		buttons |= kRButton;
	if (GetAsyncKeyState (VK_MBUTTON) < 0)
		buttons |= kMButton;
	return true;
}

bool Frame::invalidRect (const CRect& rect)
{
	// Fractional edges round outward. For example, 10.5..20.2 becomes 10..21, so partly covered
	// pixels are repainted.
	RECT r {static_cast<LONG> (std::floor (rect.left)), static_cast<LONG> (std::floor (rect.top)),
	        static_cast<LONG> (std::ceil (rect.right)), static_cast<LONG> (std::ceil (rect.bottom))};
	return InvalidateRect (window, &r, FALSE) != FALSE;
}

void Frame::redrawNow ()
{
	// UpdateWindow sends WM_PAINT at once when the window has an invalid region, and otherwise
	// does nothing.
	UpdateWindow (window);
}

void* Frame::getPlatformRepresentation () const
{
	return window;
}

} // namespace Win32
} // namespace VSTGUI

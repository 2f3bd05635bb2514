// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../../cbaseobject.h"
#include "../iplatformframe.h"
#include "../platformtype.h"
#include "gdiplussession.h"

#include <memory>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace VSTGUI {

class CBitmap;

namespace Win32 {

// A Win32 child window of the host's window, drawn through a GDI+ back
// buffer. Its messages, and its idle timer, come through the message loop of
// the thread that opened it.
class Frame : public IPlatformFrame
{
public:
	static std::unique_ptr<IPlatformFrame> create (IPlatformFrameCallback* callback, const CRect& size,
	                                               void* parent, PlatformType parentType);
	~Frame () noexcept override;

	bool setSize (const CRect& newSize) override;
	bool getSize (CRect& size) const override;
	bool getCurrentMousePosition (CPoint& mousePosition) const override;
	bool getCurrentMouseButtons (CButtonState& buttons) const override;
	bool invalidRect (const CRect& rect) override;
	void redrawNow () override;
	void* getPlatformRepresentation () const override;

	Frame (IPlatformFrameCallback* callback, const CRect& size);

private:
	static LRESULT CALLBACK windowProcedure (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
	LRESULT handle (UINT message, WPARAM wParam, LPARAM lParam);
	void paint ();
	void mouseButton (UINT message, WPARAM wParam, LPARAM lParam);
	bool key (UINT message, WPARAM wParam, LPARAM lParam);

	GdiPlus::Session session;
	IPlatformFrameCallback* callback;
	HWND window {nullptr};
	CRect size;
	SharedPointer<CBitmap> backBuffer;
	bool tracking {false};
	bool counted {false}; // in the count of open frames
	// Set to false when the frame goes, so a message handler running inside
	// one of its callbacks stops touching it.
	std::shared_ptr<bool> alive;
};

} // namespace Win32
} // namespace VSTGUI

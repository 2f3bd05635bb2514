// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one door from the toolkit to the operating system: windows and input,
// timers, drawing surfaces, fonts and file dialogs. Views, controls and the
// UI-description reader reach the platform only through this interface, so a
// new platform is a new implementation of it (and of the interfaces it hands
// out), nothing else.

#include "../cbaseobject.h"
#include "../crect.h"
#include "iplatformbitmap.h"
#include "iplatformfileselector.h"
#include "iplatformframe.h"
#include "iplatformtimer.h"
#include "platformtype.h"

#include <memory>

namespace VSTGUI {

class CFontDesc;
class COffscreenContext;

class IPlatformFactory
{
public:
	virtual ~IPlatformFactory () noexcept = default;

	// Milliseconds of a monotonic clock.
	virtual uint64 getTicks () const = 0;

	// A native child window of `parent`; null when it cannot be created.
	virtual std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback* frame, const CRect& size,
	                                                     void* parent, PlatformType parentType,
	                                                     IPlatformFrameConfig* config) = 0;

	virtual SharedPointer<IPlatformBitmap> createBitmap (const CPoint& size) = 0;
	// Null when the data is not a PNG image the back end can read.
	virtual SharedPointer<IPlatformBitmap> createBitmapFromPNG (const void* data, size_t size) = 0;
	// A bitmap that draws `pixels` (`size` pixels laid out as getPixels gives
	// them, rows `bytesPerRow` apart) where they are, without copying them,
	// and keeps `owner` (whatever holds that memory) while it lives. It never
	// writes them: its getPixels first copies them into pixels of its own.
	// Any number of such bitmaps, on any threads, may draw the same pixels.
	// Null when the size cannot be a bitmap's.
	virtual SharedPointer<IPlatformBitmap> createBitmapOnPixels (const uint32* pixels, const CPoint& size,
	                                                             int32 bytesPerRow,
	                                                             std::shared_ptr<const void> owner) = 0;

	// A drawing context onto a new bitmap of size × scale pixels whose drawing
	// is scaled by `scale`.
	virtual SharedPointer<COffscreenContext> createOffscreenContext (const CPoint& size, double scale) = 0;

	virtual std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) = 0;

	// Width of one line of text in the font, in points.
	virtual CCoord getStringWidth (const CFontDesc& font, const std::string& text) = 0;

	virtual std::unique_ptr<IPlatformFileSelector> createFileSelector () = 0;
};

// The platform of this build.
IPlatformFactory& getPlatformFactory ();

} // namespace VSTGUI

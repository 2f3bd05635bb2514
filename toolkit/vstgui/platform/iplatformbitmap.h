// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cbaseobject.h"
#include "../cpoint.h"

#include <vector>

namespace VSTGUI {

// Pixel storage of a bitmap in the platform's drawing back end.
class IPlatformBitmap : public CBaseObject
{
public:
	// Size in pixels.
	virtual CPoint getSize () const = 0;
	// Premultiplied 32-bit pixels, native-endian ARGB (alpha in the top byte),
	// rows `getBytesPerRow` apart; null when the bitmap has no pixels.
	virtual uint32* getPixels () = 0;
	virtual int32 getBytesPerRow () const = 0;
	// Tells the back end that the pixels were changed through getPixels.
	virtual void pixelsChanged () = 0;
	virtual bool encodePNG (std::vector<uint8>& out) = 0;
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "cpoint.h"
#include "platform/iplatformbitmap.h"

#include <cstddef>
#include <memory>

namespace VSTGUI {

// A picture decoded once and from then on only read, by any number of
// bitmaps on any threads. Each bitmap made from it has a platform bitmap of
// its own (with its own reference count) that draws these pixels where they
// are; the pixels live as long as any of those does.
class SharedBitmapPixels : public std::enable_shared_from_this<SharedBitmapPixels>
{
	struct Token
	{
	};

public:
	// Null when the data is not a PNG image the platform can read.
	static std::shared_ptr<const SharedBitmapPixels> decodePNG (const void* data, std::size_t size);

	SharedBitmapPixels (Token, SharedPointer<IPlatformBitmap> decodedPixels);
	SharedBitmapPixels (const SharedBitmapPixels&) = delete;
	SharedBitmapPixels& operator= (const SharedBitmapPixels&) = delete;

	CPoint getSize () const { return size; }
	// A platform bitmap of the caller's own on these pixels; null when the
	// platform cannot make one.
	SharedPointer<IPlatformBitmap> makePlatformBitmap () const;

private:
	// What the picture was decoded into: held only here, and never drawn or
	// changed once the pixels' address is taken.
	SharedPointer<IPlatformBitmap> decoded;
	const uint32* pixels {nullptr};
	int32 bytesPerRow {0};
	CPoint size;
};

} // namespace VSTGUI

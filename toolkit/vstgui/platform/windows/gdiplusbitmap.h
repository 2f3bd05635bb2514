// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformbitmap.h"
#include "gdiplussession.h"

#include <memory>
#include <vector>

namespace Gdiplus {
class Bitmap;
}

namespace VSTGUI {
namespace GdiPlus {

// A bitmap whose premultiplied ARGB pixels are held here and drawn into and
// from by GDI+ in place.
class Bitmap : public IPlatformBitmap
{
public:
	static SharedPointer<Bitmap> create (const CPoint& size);
	static SharedPointer<Bitmap> createFromPNG (const void* data, size_t size);
	// Draws pixels that others share in place (see
	// IPlatformFactory::createBitmapOnPixels).
	static SharedPointer<Bitmap> createOnPixels (const uint32* pixels, const CPoint& size, int32 bytesPerRow,
	                                             std::shared_ptr<const void> owner);
	~Bitmap () noexcept override;

	CPoint getSize () const override;
	uint32* getPixels () override;
	int32 getBytesPerRow () const override;
	void pixelsChanged () override;
	bool encodePNG (std::vector<uint8>& out) override;

	// The GDI+ view of the pixels.
	Gdiplus::Bitmap* getGdiBitmap () const { return bitmap.get (); }

	Bitmap (int width, int height);
	Bitmap (int width, int height, const uint32* borrowed, int32 bytesPerRow, std::shared_ptr<const void> owner);

private:
	Session session;
	int width;
	int height;
	std::vector<uint32> pixels;
	// Pixels drawn in place but never written, while set; `pixels` is empty
	// then.
	const uint32* borrowed = nullptr;
	int32 borrowedBytesPerRow = 0;
	std::shared_ptr<const void> borrowedFrom;
	std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

} // namespace GdiPlus
} // namespace VSTGUI

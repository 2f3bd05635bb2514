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
	~Bitmap () noexcept override;

	CPoint getSize () const override;
	uint32* getPixels () override;
	int32 getBytesPerRow () const override;
	void pixelsChanged () override;
	bool encodePNG (std::vector<uint8>& out) override;

	// The GDI+ view of the pixels.
	Gdiplus::Bitmap* getGdiBitmap () const { return bitmap.get (); }

	Bitmap (int width, int height);

private:
	Session session;
	int width;
	int height;
	std::vector<uint32> pixels;
	std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

} // namespace GdiPlus
} // namespace VSTGUI

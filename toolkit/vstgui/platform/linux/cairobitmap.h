// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformbitmap.h"

#include <cairo.h>

namespace VSTGUI {
namespace Cairo {

// A bitmap held as a cairo ARGB32 image surface.
class Bitmap : public IPlatformBitmap
{
public:
	// Takes over the surface reference.
	explicit Bitmap (cairo_surface_t* imageSurface);
	~Bitmap () noexcept override;

	static SharedPointer<Bitmap> create (const CPoint& size);
	static SharedPointer<Bitmap> createFromPNG (const void* data, size_t size);

	CPoint getSize () const override;
	uint32* getPixels () override;
	int32 getBytesPerRow () const override;
	void pixelsChanged () override;
	bool encodePNG (std::vector<uint8>& out) override;

	cairo_surface_t* getSurface () const { return surface; }

private:
	cairo_surface_t* surface;
};

} // namespace Cairo
} // namespace VSTGUI

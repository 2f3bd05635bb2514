// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformbitmap.h"

#include <cairo.h>

#include <memory>

namespace VSTGUI {
namespace Cairo {

// A bitmap held as a cairo ARGB32 image surface.
class Bitmap : public IPlatformBitmap
{
public:
	// Takes over the surface reference; `owner` keeps the memory of a
	// surface made on borrowed pixels alive.
	explicit Bitmap (cairo_surface_t* imageSurface, std::shared_ptr<const void> owner = nullptr);
	~Bitmap () noexcept override;

	static SharedPointer<Bitmap> create (const CPoint& size);
	static SharedPointer<Bitmap> createFromPNG (const void* data, size_t size);
	// Draws pixels that others share in place (see
	// IPlatformFactory::createBitmapOnPixels).
	static SharedPointer<Bitmap> createOnPixels (const uint32* pixels, const CPoint& size, int32 bytesPerRow,
	                                             std::shared_ptr<const void> owner);

	CPoint getSize () const override;
	uint32* getPixels () override;
	int32 getBytesPerRow () const override;
	void pixelsChanged () override;
	bool encodePNG (std::vector<uint8>& out) override;

	cairo_surface_t* getSurface () const { return surface; }

private:
	cairo_surface_t* surface;
	// Set while the surface draws borrowed pixels, which are never written.
	std::shared_ptr<const void> borrowedFrom;
};

} // namespace Cairo
} // namespace VSTGUI

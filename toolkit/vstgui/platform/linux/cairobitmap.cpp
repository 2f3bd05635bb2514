// SPDX-License-Identifier: GPL-3.0-or-later
#include "cairobitmap.h"

#include "cairoimagesurface.h"
#include "cairopngreader.h"

#include <cstring>

namespace VSTGUI {
namespace Cairo {

// The surface reference passes to the new object, and the optional owner is held in borrowedFrom
// until getPixels makes a private copy.
Bitmap::Bitmap (cairo_surface_t* imageSurface, std::shared_ptr<const void> owner)
: surface (imageSurface), borrowedFrom (std::move (owner))
{
}

// This drops the reference taken over at construction; a borrowed owner is released afterwards,
// when the shared_ptr member is destroyed.
Bitmap::~Bitmap () noexcept
{
	cairo_surface_destroy (surface);
}

SharedPointer<Bitmap> Bitmap::create (const CPoint& size)
{
	const int w = static_cast<int> (size.x);
	const int h = static_cast<int> (size.y);
	// Sizes are truncated toward zero, so 10.9 becomes 10 and 0.5 becomes 0, which is rejected;
	// oversized or empty bitmaps fail before any memory is asked for.
	if (w <= 0 || h <= 0 || w > 32767 || h > 32767)
		return nullptr;
	cairo_surface_t* s = createImageSurface (w, h);
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		return nullptr;
	}
	return makeOwned<Bitmap> (s);
}

namespace {
// Walks a caller's buffer for cairo's PNG stream reader; pos never exceeds size.
struct ReadCursor
{
	const uint8* data;
	size_t size;
	size_t pos;
};

cairo_status_t readChunk (void* closure, unsigned char* out, unsigned int length)
{
	auto* cursor = static_cast<ReadCursor*> (closure);
	// The comparison is written as a subtraction so it cannot overflow. With size 100, pos 96 and
	// length 8, 8 > 4 gives a read error instead of reading past the buffer.
	if (length > cursor->size - cursor->pos)
		return CAIRO_STATUS_READ_ERROR;
	std::memcpy (out, cursor->data + cursor->pos, length);
	cursor->pos += length;
	return CAIRO_STATUS_SUCCESS;
}

// Appends each chunk cairo hands over; encodePNG clears the vector first.
cairo_status_t writeChunk (void* closure, const unsigned char* data, unsigned int length)
{
	auto* out = static_cast<std::vector<uint8>*> (closure);
	out->insert (out->end (), data, data + length);
	return CAIRO_STATUS_SUCCESS;
}

bool looksLikePNG (const void* data, size_t size)
{
	static const uint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	// This needs the eight-byte signature plus at least one more byte, so data of exactly eight
	// bytes is refused.
	return data && size > 8 && std::memcmp (data, signature, 8) == 0;
}
} // namespace

SharedPointer<Bitmap> Bitmap::createFromPNG (const void* data, size_t size)
{
	if (!looksLikePNG (data, size))
		return nullptr;
	// The shared reader is tried first: a read result is used directly and a corrupt result is
	// final. Any other status falls through to cairo's own stream decoder.
	const auto common = readCommonPNG (static_cast<const uint8*> (data), size);
	if (common.status == PNGReadResult::read)
		return makeOwned<Bitmap> (common.surface);
	if (common.status == PNGReadResult::corrupt)
		return nullptr;
	ReadCursor cursor {static_cast<const uint8*> (data), size, 0};
	cairo_surface_t* s = cairo_image_surface_create_from_png_stream (readChunk, &cursor);
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		return nullptr;
	}
	// Always ARGB32, so pixel access has one layout.
	if (cairo_image_surface_get_format (s) != CAIRO_FORMAT_ARGB32)
	{
		const int w = cairo_image_surface_get_width (s);
		const int h = cairo_image_surface_get_height (s);
		cairo_surface_t* converted = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
		cairo_t* cr = cairo_create (converted);
		cairo_set_source_surface (cr, s, 0, 0);
		cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
		cairo_paint (cr);
		cairo_destroy (cr);
		cairo_surface_destroy (s);
		s = converted;
	}
	return makeOwned<Bitmap> (s);
}

SharedPointer<Bitmap> Bitmap::createOnPixels (const uint32* pixels, const CPoint& size, int32 bytesPerRow,
                                              std::shared_ptr<const void> owner)
{
	const int w = static_cast<int> (size.x);
	const int h = static_cast<int> (size.y);
	// The stride must hold at least one ARGB32 row of w pixels; larger strides, padded rows, are
	// accepted.
	if (!pixels || w <= 0 || h <= 0 || bytesPerRow < cairo_format_stride_for_width (CAIRO_FORMAT_ARGB32, w))
		return nullptr;
	// Cairo only reads a source surface's memory; getPixels copies it first.
	auto* data = reinterpret_cast<unsigned char*> (const_cast<uint32*> (pixels));
	cairo_surface_t* s = cairo_image_surface_create_for_data (data, CAIRO_FORMAT_ARGB32, w, h, bytesPerRow);
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		return nullptr;
	}
	// The owner keeps the borrowed memory alive for as long as the surface may read it.
	return makeOwned<Bitmap> (s, std::move (owner));
}

CPoint Bitmap::getSize () const
{
	return {static_cast<CCoord> (cairo_image_surface_get_width (surface)),
	        static_cast<CCoord> (cairo_image_surface_get_height (surface))};
}

uint32* Bitmap::getPixels ()
{
	// A copy is made only once; after it, borrowedFrom is empty and later calls return the same
	// buffer.
	if (borrowedFrom)
	{
		// Whoever asks for the pixels may write them: from now on they are
		// this bitmap's own.
		const int w = cairo_image_surface_get_width (surface);
		const int h = cairo_image_surface_get_height (surface);
		cairo_surface_t* own = createImageSurface (w, h);
		if (cairo_surface_status (own) != CAIRO_STATUS_SUCCESS)
		{
			cairo_surface_destroy (own);
			return nullptr;
		}
		const auto* from = cairo_image_surface_get_data (surface);
		auto* to = cairo_image_surface_get_data (own);
		const size_t fromStride = static_cast<size_t> (cairo_image_surface_get_stride (surface));
		const size_t toStride = static_cast<size_t> (cairo_image_surface_get_stride (own));
		// Rows are copied one by one because the two strides can differ. Only w * 4 bytes of each
		// row are pixel data.
		for (int y = 0; y < h; ++y)
			std::memcpy (to + toStride * static_cast<size_t> (y), from + fromStride * static_cast<size_t> (y),
			             static_cast<size_t> (w) * 4);
		// The copy was written straight into memory, so cairo is told its contents changed.
		cairo_surface_mark_dirty (own);
		cairo_surface_destroy (surface);
		surface = own;
		borrowedFrom = nullptr;
	}
	// Flushing first makes pending cairo drawing visible in the returned memory.
	cairo_surface_flush (surface);
	return reinterpret_cast<uint32*> (cairo_image_surface_get_data (surface));
}

int32 Bitmap::getBytesPerRow () const
{
	return cairo_image_surface_get_stride (surface);
}

// Callers that write through getPixels call this afterwards so cairo rereads the memory.
void Bitmap::pixelsChanged ()
{
	cairo_surface_mark_dirty (surface);
}

bool Bitmap::encodePNG (std::vector<uint8>& out)
{
	out.clear ();
	return cairo_surface_write_to_png_stream (surface, writeChunk, &out) == CAIRO_STATUS_SUCCESS;
}

} // namespace Cairo
} // namespace VSTGUI

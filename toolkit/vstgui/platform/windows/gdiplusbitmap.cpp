// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdiplusbitmap.h"

#include "gdiplusheaders.h"

#include <shlwapi.h>

#include <cstring>

namespace VSTGUI {
namespace GdiPlus {

namespace {

// Largest width or height that every factory here accepts; it also keeps width * 4 within an int.
constexpr int kMaxSide = 32767;

// Checks the eight-byte PNG signature; data of eight bytes or fewer is refused.
bool looksLikePNG (const void* data, size_t size)
{
	static const uint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	return data && size > 8 && std::memcmp (data, signature, 8) == 0;
}

// Finds the installed GDI+ encoder whose MIME type is image/png and writes its class id to clsid;
// false when GDI+ reports no encoders or none for PNG.
bool pngEncoder (CLSID& clsid)
{
	UINT count = 0;
	UINT bytes = 0;
	if (Gdiplus::GetImageEncodersSize (&count, &bytes) != Gdiplus::Ok || bytes == 0)
		return false;
	// GDI+ fills the whole buffer: the first `count` entries are ImageCodecInfo records and the
	// rest holds the strings they point to, so the buffer must outlive every use of codecs.
	std::vector<uint8> buffer (bytes);
	auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*> (buffer.data ());
	if (Gdiplus::GetImageEncoders (count, bytes, codecs) != Gdiplus::Ok)
		return false;
	for (UINT i = 0; i < count; ++i)
	{
		if (codecs[i].MimeType && std::wcscmp (codecs[i].MimeType, L"image/png") == 0)
		{
			clsid = codecs[i].Clsid;
			return true;
		}
	}
	return false;
}

// Releases the COM reference at scope exit, so every early return in the functions below gives the
// stream back.
struct StreamReleaser
{
	void operator() (IStream* stream) const { stream->Release (); }
};
using Stream = std::unique_ptr<IStream, StreamReleaser>;

} // namespace

// Pixels start as zeros, which is transparent black in premultiplied ARGB, and GDI+ draws straight
// into this vector with a stride of width * 4. Without a working session bitmap stays null, and
// create and createFromPNG turn that into nullptr.
Bitmap::Bitmap (int w, int h)
: width (w), height (h), pixels (static_cast<size_t> (w) * static_cast<size_t> (h), 0u)
{
	if (session.ok ())
		bitmap = std::make_unique<Gdiplus::Bitmap> (width, height, width * 4, PixelFormat32bppPARGB,
		                                            reinterpret_cast<BYTE*> (pixels.data ()));
	if (bitmap && bitmap->GetLastStatus () != Gdiplus::Ok)
		bitmap.reset ();
}

Bitmap::Bitmap (int w, int h, const uint32* pixelsOfOthers, int32 bytesPerRow, std::shared_ptr<const void> owner)
: width (w), height (h), borrowed (pixelsOfOthers), borrowedBytesPerRow (bytesPerRow), borrowedFrom (std::move (owner))
{
	// GDI+ only reads a source bitmap's memory; getPixels copies it first.
	if (session.ok ())
		bitmap = std::make_unique<Gdiplus::Bitmap> (width, height, bytesPerRow, PixelFormat32bppPARGB,
		                                            reinterpret_cast<BYTE*> (const_cast<uint32*> (borrowed)));
	if (bitmap && bitmap->GetLastStatus () != Gdiplus::Ok)
		bitmap.reset ();
}

Bitmap::~Bitmap () noexcept
{
	// The GDI+ object goes before the session that made it.
	bitmap.reset ();
}

// Coordinates are truncated to int, so a size of 10.7 by 3.2 gives a 10 by 3 bitmap.
SharedPointer<Bitmap> Bitmap::create (const CPoint& size)
{
	const int w = static_cast<int> (size.x);
	const int h = static_cast<int> (size.y);
	if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
		return nullptr;
	auto result = makeOwned<Bitmap> (w, h);
	if (!result->bitmap)
		return nullptr;
	return result;
}

SharedPointer<Bitmap> Bitmap::createFromPNG (const void* data, size_t size)
{
	// SHCreateMemStream takes a UINT size, hence the cap.
	if (!looksLikePNG (data, size) || size > 0x7fffffffu)
		return nullptr;
	// Declared before the stream and the decoded image, so it is destroyed after both and GDI+
	// stays started while they go.
	Session session;
	if (!session.ok ())
		return nullptr;
	Stream stream (SHCreateMemStream (static_cast<const BYTE*> (data), static_cast<UINT> (size)));
	if (!stream)
		return nullptr;
	Gdiplus::Bitmap decoded (stream.get ());
	if (decoded.GetLastStatus () != Gdiplus::Ok)
		return nullptr;
	const UINT w = decoded.GetWidth ();
	const UINT h = decoded.GetHeight ();
	if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
		return nullptr;
	auto result = makeOwned<Bitmap> (static_cast<int> (w), static_cast<int> (h));
	if (!result->bitmap)
		return nullptr;
	// Converted to premultiplied ARGB straight into the pixels.
	Gdiplus::BitmapData target {};
	// ImageLockModeUserInputBuf makes LockBits convert into the buffer given in target rather than
	// one of its own, so the decoded image lands in result's pixels with no further copy.
	target.Width = w;
	target.Height = h;
	target.Stride = static_cast<INT> (w * 4);
	target.PixelFormat = PixelFormat32bppPARGB;
	target.Scan0 = result->pixels.data ();
	Gdiplus::Rect all (0, 0, static_cast<INT> (w), static_cast<INT> (h));
	if (decoded.LockBits (&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
	                      PixelFormat32bppPARGB, &target) != Gdiplus::Ok)
		return nullptr;
	decoded.UnlockBits (&target);
	return result;
}

SharedPointer<Bitmap> Bitmap::createOnPixels (const uint32* pixels, const CPoint& size, int32 bytesPerRow,
                                              std::shared_ptr<const void> owner)
{
	const int w = static_cast<int> (size.x);
	const int h = static_cast<int> (size.y);
	// Rows must hold at least width pixels and whole pixels only: width 10 needs a bytesPerRow of
	// 40 or more that divides by 4.
	if (!pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || bytesPerRow < w * 4 || bytesPerRow % 4)
		return nullptr;
	auto result = makeOwned<Bitmap> (w, h, pixels, bytesPerRow, std::move (owner));
	if (!result->bitmap)
		return nullptr;
	return result;
}

CPoint Bitmap::getSize () const
{
	return {static_cast<CCoord> (width), static_cast<CCoord> (height)};
}

uint32* Bitmap::getPixels ()
{
	// Rows are copied one at a time because the borrowed stride can exceed width * 4: width 10
	// with stride 48 copies 40 of each 48 bytes.
	if (borrowed)
	{
		// Whoever asks for the pixels may write them: from now on they are
		// this bitmap's own.
		std::vector<uint32> own (static_cast<size_t> (width) * static_cast<size_t> (height));
		for (int y = 0; y < height; ++y)
			std::memcpy (own.data () + static_cast<size_t> (y) * static_cast<size_t> (width),
			             reinterpret_cast<const uint8*> (borrowed) + static_cast<size_t> (y) * static_cast<size_t> (borrowedBytesPerRow),
			             static_cast<size_t> (width) * 4);
		auto ownBitmap = std::make_unique<Gdiplus::Bitmap> (width, height, width * 4, PixelFormat32bppPARGB,
		                                                    reinterpret_cast<BYTE*> (own.data ()));
		// On failure the bitmap keeps drawing the borrowed pixels, and nullptr tells the caller
		// there is nothing to write.
		if (ownBitmap->GetLastStatus () != Gdiplus::Ok)
			return nullptr;
		// Moving a vector keeps its buffer, so ownBitmap still points at the pixels it was made
		// on. borrowedFrom is dropped only after the bitmap no longer draws the owner's pixels.
		bitmap = std::move (ownBitmap);
		pixels = std::move (own);
		borrowed = nullptr;
		borrowedFrom = nullptr;
	}
	return pixels.data ();
}

int32 Bitmap::getBytesPerRow () const
{
	return borrowed ? borrowedBytesPerRow : width * 4;
}

// GDI+ reads the pixel vector in place, so there is nothing to bring up to date.
void Bitmap::pixelsChanged () {}

bool Bitmap::encodePNG (std::vector<uint8>& out)
{
	out.clear ();
	CLSID png;
	if (!bitmap || !pngEncoder (png))
		return false;
	// Save writes the PNG into a growing memory stream. Its size comes from Stat, and the stream
	// is rewound to the start before the bytes are read back into out.
	Stream stream (SHCreateMemStream (nullptr, 0));
	if (!stream || bitmap->Save (stream.get (), &png, nullptr) != Gdiplus::Ok)
		return false;
	STATSTG info {};
	// Read takes a ULONG count, hence the cap.
	if (FAILED (stream->Stat (&info, STATFLAG_NONAME)) || info.cbSize.QuadPart > 0x7fffffffu)
		return false;
	out.resize (static_cast<size_t> (info.cbSize.QuadPart));
	LARGE_INTEGER start {};
	ULONG read = 0;
	if (FAILED (stream->Seek (start, STREAM_SEEK_SET, nullptr)) ||
	    FAILED (stream->Read (out.data (), static_cast<ULONG> (out.size ()), &read)) || read != out.size ())
	{
		// out is left empty on every failure.
		out.clear ();
		return false;
	}
	return true;
}

} // namespace GdiPlus
} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cbitmap.h"

#include "platform/iplatformfactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace VSTGUI {

namespace {

// What each character means in base64 text: a digit's value (0-63), a blank
// that is skipped, the padding, or anything else.
enum : uint8
{
	// All three values are above 63, so one OR of four meanings that stays below 64 proves that
	// all four are digits.
	kBlank = 64,
	kPadding = 65,
	kInvalid = 255
};

struct Base64Alphabet
{
	// Indexed by the unsigned byte value; every entry not set below stays kInvalid.
	uint8 meaning[256];
	Base64Alphabet ()
	{
		std::fill (std::begin (meaning), std::end (meaning), uint8 (kInvalid));
		const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
		for (uint8 v = 0; v < 64; ++v)
			meaning[static_cast<unsigned char> (digits[v])] = v;
		for (unsigned char blank : {' ', '\n', '\r', '\t'})
			meaning[blank] = kBlank;
		meaning[static_cast<unsigned char> ('=')] = kPadding;
	}
};

} // namespace

bool decodeBase64 (const std::string& text, std::vector<uint8>& out)
{
	static const Base64Alphabet alphabet;
	const uint8* meaning = alphabet.meaning;
	// This leaves room for three bytes per four characters plus three spare for the bit-by-bit
	// path; the true length is set at the end.
	out.resize (text.size () / 4 * 3 + 3);
	uint8* written = out.data ();
	const auto* c = reinterpret_cast<const unsigned char*> (text.data ());
	const auto* end = c + text.size ();
	uint32 accumulator = 0;
	int bits = 0;
	bool padding = false;
	while (c < end)
	{
		// Four digits in a row, the usual case, give three bytes at once.
		if (bits == 0 && end - c >= 4)
		{
			// The fast path runs only on a byte boundary (bits 0) with four characters left; a
			// blank, padding or invalid character among them pushes the OR to 64 or more and falls
			// through to the one-at-a-time path.
			const uint32 a = meaning[c[0]], b = meaning[c[1]], d = meaning[c[2]], e = meaning[c[3]];
			if ((a | b | d | e) < 64 && !padding)
			{
				// For example, digits 19, 22, 5 and 46 pack into 0x4D616E and are written as the
				// bytes 0x4D, 0x61 and 0x6E.
				const uint32 v = (a << 18) | (b << 12) | (d << 6) | e;
				written[0] = static_cast<uint8> (v >> 16);
				written[1] = static_cast<uint8> (v >> 8);
				written[2] = static_cast<uint8> (v);
				written += 3;
				c += 4;
				continue;
			}
		}
		const uint8 v = meaning[*c++];
		if (v == kBlank)
			continue;
		if (v == kPadding)
		{
			// After padding only blanks and more padding are accepted, and any digit then fails.
			padding = true;
			continue;
		}
		if (v == kInvalid || padding)
		{
			out.clear ();
			return false; // not base64, or data after the padding
		}
		// Each digit adds 6 bits, and a byte is written once 8 are held: for "TQ==", T gives 6
		// bits, Q makes 12, so (1232 >> 4) & 0xFF = 77 is written and 4 bits stay unused when the
		// padding ends the text.
		accumulator = (accumulator << 6) | v;
		bits += 6;
		if (bits >= 8)
		{
			bits -= 8;
			*written++ = static_cast<uint8> ((accumulator >> bits) & 0xFF);
		}
	}
	// Leftover bits that do not make a whole byte are dropped.
	out.resize (static_cast<size_t> (written - out.data ()));
	return true;
}

CBitmap::CBitmap () = default;

// Variants are looked for only when the PNG decoded and the description names a file by string.
CBitmap::CBitmap (const CResourceDescription& description) : resourceDescription (description)
{
	const void* data = nullptr;
	size_t size = 0;
	if (findResource (description, data, size))
		platformBitmap = getPlatformFactory ().createBitmapFromPNG (data, size);
	if (platformBitmap && description.type == CResourceDescription::kStringType)
		addVariantsFromResources (description.name);
}

CBitmap::CBitmap (CCoord width, CCoord height)
{
	// Sizes are floored and both must be at least 1, so 10.7 x 3.2 gives 10 x 3; anything smaller
	// leaves the bitmap without pixels.
	if (width >= 1. && height >= 1.)
		platformBitmap = getPlatformFactory ().createBitmap (CPoint (std::floor (width), std::floor (height)));
}

CBitmap::CBitmap (SharedPointer<IPlatformBitmap> bitmap) : platformBitmap (std::move (bitmap)) {}

SharedPointer<CBitmap> CBitmap::createFromPNG (const void* data, size_t size)
{
	// Null or empty data gives a null pointer, as does data the platform cannot decode.
	if (!data || size == 0)
		return nullptr;
	auto platform = getPlatformFactory ().createBitmapFromPNG (data, size);
	if (!platform)
		return nullptr;
	return makeOwned<CBitmap> (platform);
}

SharedPointer<CBitmap> CBitmap::createFromBase64 (const std::string& text)
{
	std::vector<uint8> bytes;
	// Text that is not base64 yields null before any PNG decoding.
	if (!decodeBase64 (text, bytes))
		return nullptr;
	return createFromPNG (bytes.data (), bytes.size ());
}

namespace {

// The size a PNG file's header announces (0 x 0 when it is no PNG file).
CPoint pngSize (const void* data, size_t size)
{
	static const uint8 signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
	const auto* bytes = static_cast<const uint8*> (data);
	// The 24 bytes cover the 16 checked header bytes, followed by the width at offset 16 and the
	// height at offset 20, both big-endian.
	if (!bytes || size < 24 || std::memcmp (bytes, signature, sizeof (signature)) != 0)
		return {};
	auto bigEndian = [] (const uint8* b) {
		return static_cast<CCoord> ((uint32 (b[0]) << 24) | (uint32 (b[1]) << 16) | (uint32 (b[2]) << 8) | b[3]);
	};
	return {bigEndian (bytes + 16), bigEndian (bytes + 20)};
}

} // namespace

bool CBitmap::insertVariant (Variant variant, CPoint theirs)
{
	const double scale = variant.scale;
	// Only scales above 1 and up to 16 are accepted, and the negated comparison also rejects NaN.
	if (!platformBitmap || !(scale > 1.) || scale > 16.)
		return false;
	const CPoint own = platformBitmap->getSize ();
	// The variant must be exactly the base size times its scale, rounded: a 100 x 50 bitmap takes
	// a scale 2 variant only at 200 x 100.
	if (theirs.x != std::round (own.x * scale) || theirs.y != std::round (own.y * scale))
		return false;
	// Variants stay sorted by ascending scale, and a variant whose scale is already present
	// replaces the old one instead of adding a second.
	auto at = std::find_if (variants.begin (), variants.end (), [&] (const Variant& v) { return v.scale >= scale; });
	if (at != variants.end () && at->scale == scale)
		*at = std::move (variant);
	else
		variants.insert (at, std::move (variant));
	return true;
}

bool CBitmap::addScaledVariant (SharedPointer<IPlatformBitmap> pixels, double scale)
{
	if (!pixels)
		return false;
	const CPoint size = pixels->getSize ();
	// Decoded pixels need no resource name or decoder.
	return insertVariant ({scale, std::move (pixels), {}, nullptr}, size);
}

bool CBitmap::addVariantsFromResources (const std::string& fileName, ResourceDecoder decode)
{
	const auto dot = fileName.rfind ('.');
	const auto slash = fileName.find_last_of ("/\\");
	// The name needs an extension whose dot comes after the last slash or backslash, so
	// "dir.v/knob" is refused.
	if (fileName.empty () || dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return false;
	std::string name = fileName.substr (0, dot) + "@2x" + fileName.substr (dot);
	const void* data = nullptr;
	size_t size = 0;
	if (!findResource (CResourceDescription (name), data, size))
		return false;
	// Only its header is read now; the file is looked up again when needed.
	return insertVariant ({2., nullptr, std::move (name), std::move (decode)}, pngSize (data, size));
}

IPlatformBitmap* CBitmap::decoded (Variant& variant) const
{
	// Only a variant that is not decoded yet and still has a name gets decoded, and a given
	// decoder takes precedence over looking the file up.
	if (!variant.pixels && !variant.resourceName.empty ())
	{
		// The decoder reads the size from the same header (checked when the
		// variant was added); a file that does not decode, or is no longer
		// there, is dropped.
		const void* data = nullptr;
		size_t size = 0;
		if (variant.decode)
			variant.pixels = variant.decode (variant.resourceName);
		else if (findResource (CResourceDescription (variant.resourceName), data, size))
			variant.pixels = getPlatformFactory ().createBitmapFromPNG (data, size);
		// Name and decoder are cleared whether or not decoding worked, so a failure is not retried
		// and later calls return null at once.
		variant.resourceName = {};
		variant.decode = nullptr;
	}
	return variant.pixels;
}

IPlatformBitmap* CBitmap::getPlatformBitmapForScale (double deviceScale, double& scale) const
{
	scale = 1.;
	// The base bitmap answers at scale 1 and may be null.
	IPlatformBitmap* best = platformBitmap;
	// A device scale of 1 or less, or NaN, never decodes any variant.
	if (!(deviceScale > 1.))
		return best;
	// Walks the variants from the smallest scale, keeping the last one that decodes, and stops at
	// the first that covers the device scale: with variants 2 and 3, device scale 1.5 picks 2 and
	// device scale 4 picks 3.
	for (auto& variant : variants)
	{
		if (auto* pixels = decoded (variant))
		{
			best = pixels;
			scale = variant.scale;
			if (variant.scale >= deviceScale)
				break;
		}
	}
	return best;
}

CCoord CBitmap::getWidth () const
{
	return platformBitmap ? platformBitmap->getSize ().x : 0.;
}

CCoord CBitmap::getHeight () const
{
	return platformBitmap ? platformBitmap->getSize ().y : 0.;
}

CColor CBitmap::getPixel (int32 x, int32 y) const
{
	// Coordinates out of range, or a bitmap without pixels, give transparent black.
	if (!platformBitmap || x < 0 || y < 0 || x >= getWidth () || y >= getHeight ())
		return CColor (0, 0, 0, 0);
	auto* base = reinterpret_cast<uint8*> (platformBitmap->getPixels ());
	if (!base)
		return CColor (0, 0, 0, 0);
	uint32 pixel;
	// Each pixel is 4 premultiplied bytes with alpha in the top 8 bits of the 32-bit word, and
	// rows are getBytesPerRow apart.
	std::memcpy (&pixel, base + y * platformBitmap->getBytesPerRow () + x * 4, 4);
	const uint32 a = pixel >> 24;
	if (a == 0)
		return CColor (0, 0, 0, 0);
	// Rounds to nearest: with alpha 128, a stored 64 gives (64 * 255 + 64) / 128 = 128; alpha 0
	// returned earlier, so there is no division by zero.
	auto unpremultiply = [a] (uint32 c) { return static_cast<uint8> ((c * 255 + a / 2) / a); };
	return CColor (unpremultiply ((pixel >> 16) & 0xFF), unpremultiply ((pixel >> 8) & 0xFF),
	               unpremultiply (pixel & 0xFF), static_cast<uint8> (a));
}

void CBitmap::setPixel (int32 x, int32 y, const CColor& color)
{
	if (!platformBitmap || x < 0 || y < 0 || x >= getWidth () || y >= getHeight ())
		return;
	auto* base = reinterpret_cast<uint8*> (platformBitmap->getPixels ());
	if (!base)
		return;
	const uint32 a = color.alpha;
	// Rounds to nearest: red 128 at alpha 128 stores (128 * 128 + 127) / 255 = 64, which getPixel
	// turns back into 128.
	auto premultiply = [a] (uint32 c) { return (c * a + 127) / 255; };
	const uint32 pixel = (a << 24) | (premultiply (color.red) << 16) | (premultiply (color.green) << 8) |
	                     premultiply (color.blue);
	std::memcpy (base + y * platformBitmap->getBytesPerRow () + x * 4, &pixel, 4);
	// Tells the platform bitmap that its pixels were written directly.
	platformBitmap->pixelsChanged ();
}

bool CBitmap::encodePNG (std::vector<uint8>& out) const
{
	return platformBitmap && platformBitmap->encodePNG (out);
}

bool CBitmap::writePNG (const std::string& path) const
{
	std::vector<uint8> bytes;
	if (!encodePNG (bytes))
		return false;
	// An existing file is truncated, and the result reports whether the stream is still good after
	// all bytes are written.
	std::ofstream file (path, std::ios::binary | std::ios::trunc);
	if (!file)
		return false;
	file.write (reinterpret_cast<const char*> (bytes.data ()), static_cast<std::streamsize> (bytes.size ()));
	return static_cast<bool> (file);
}

} // namespace VSTGUI

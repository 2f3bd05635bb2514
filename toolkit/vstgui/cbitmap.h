// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "ccolor.h"
#include "cresourcedescription.h"
#include "platform/iplatformbitmap.h"

#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {

// An image. Its size is in points, one pixel per point; it may carry the
// same picture with more pixels per point (a double-resolution variant
// "NAME@2x.png" beside "NAME.png"), which drawing at a higher device scale
// uses instead.
class CBitmap : public CBaseObject
{
public:
	// Loads the PNG resource; a missing or unreadable resource gives an empty
	// bitmap (size 0 × 0) that draws nothing.
	explicit CBitmap (const CResourceDescription& description);
	// A transparent bitmap of the given size.
	CBitmap (CCoord width, CCoord height);
	explicit CBitmap (SharedPointer<IPlatformBitmap> platformBitmap);
	CBitmap ();

	// A bitmap from the bytes of a PNG file; null when they are not one.
	static SharedPointer<CBitmap> createFromPNG (const void* data, size_t size);
	// A bitmap from base64 text of a PNG file (blanks and line breaks ignored);
	// null when the text is not base64 of a PNG file.
	static SharedPointer<CBitmap> createFromBase64 (const std::string& text);

	CCoord getWidth () const;
	CCoord getHeight () const;
	CPoint getSize () const { return {getWidth (), getHeight ()}; }
	bool isLoaded () const { return platformBitmap != nullptr; }

	IPlatformBitmap* getPlatformBitmap () const { return platformBitmap; }

	// Adds the picture at `scale` pixels per point; refused (false) unless it
	// has exactly that many times the pixels of the bitmap in both directions.
	bool addScaledVariant (SharedPointer<IPlatformBitmap> pixels, double scale);
	// Makes the pixels of a PNG resource (null when it does not decode).
	using ResourceDecoder = std::function<SharedPointer<IPlatformBitmap> (const std::string& resourceName)>;
	// Adds the double-resolution variant the resources hold for the file
	// name ("knob.png": "knob@2x.png", registered or a file), if any and if
	// its PNG header gives twice the size. Its pixels are made when first
	// drawn, so an editor at ordinary resolution never pays for them: by
	// `decode` when given, else decoded here.
	bool addVariantsFromResources (const std::string& fileName, ResourceDecoder decode = nullptr);
	// The pixels that fit drawing at a device scale best: the variant with
	// the fewest pixels per point not below it, else the one with the most.
	// `scale` tells which variant that is (1 for the bitmap's own pixels).
	IPlatformBitmap* getPlatformBitmapForScale (double deviceScale, double& scale) const;
	const CResourceDescription& getResourceDescription () const { return resourceDescription; }

	// Pixel access, not premultiplied; out-of-range reads give transparent
	// black, writes are ignored.
	CColor getPixel (int32 x, int32 y) const;
	void setPixel (int32 x, int32 y, const CColor& color);

	bool encodePNG (std::vector<uint8>& out) const;
	bool writePNG (const std::string& path) const;

private:
	struct Variant
	{
		double scale;
		SharedPointer<IPlatformBitmap> pixels;
		std::string resourceName; // of its PNG file, until decoded
		ResourceDecoder decode;
	};
	bool insertVariant (Variant variant, CPoint theirs);
	IPlatformBitmap* decoded (Variant& variant) const;

	CResourceDescription resourceDescription;
	SharedPointer<IPlatformBitmap> platformBitmap;
	// More pixels per point, by rising scale; decoded when first drawn.
	mutable std::vector<Variant> variants;
};

// Decodes base64 text (blanks and line breaks skipped, "=" padding optional).
// Answers false on any other character.
bool decodeBase64 (const std::string& text, std::vector<uint8>& out);

} // namespace VSTGUI

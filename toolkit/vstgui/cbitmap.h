// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "ccolor.h"
#include "cresourcedescription.h"
#include "platform/iplatformbitmap.h"

#include <string>
#include <vector>

namespace VSTGUI {

// An image. Its size is in points; this toolkit keeps one pixel per point.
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
	const CResourceDescription& getResourceDescription () const { return resourceDescription; }

	// Pixel access, not premultiplied; out-of-range reads give transparent
	// black, writes are ignored.
	CColor getPixel (int32 x, int32 y) const;
	void setPixel (int32 x, int32 y, const CColor& color);

	bool encodePNG (std::vector<uint8>& out) const;
	bool writePNG (const std::string& path) const;

private:
	CResourceDescription resourceDescription;
	SharedPointer<IPlatformBitmap> platformBitmap;
};

// Decodes base64 text (blanks and line breaks skipped, "=" padding optional).
// Answers false on any other character.
bool decodeBase64 (const std::string& text, std::vector<uint8>& out);

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharedbitmappixels.h"

#include "platform/iplatformfactory.h"

namespace VSTGUI {

std::shared_ptr<const SharedBitmapPixels> SharedBitmapPixels::decodePNG (const void* data, std::size_t size)
{
	if (!data || size == 0)
		return nullptr;
	auto decoded = getPlatformFactory ().createBitmapFromPNG (data, size);
	if (!decoded || !decoded->getPixels ())
		return nullptr;
	return std::make_shared<const SharedBitmapPixels> (Token {}, std::move (decoded));
}

SharedBitmapPixels::SharedBitmapPixels (Token, SharedPointer<IPlatformBitmap> decodedPixels)
: decoded (std::move (decodedPixels))
{
	// Asked once, before anyone shares them (the platform may tidy its own
	// state up here).
	pixels = decoded->getPixels ();
	bytesPerRow = decoded->getBytesPerRow ();
	size = decoded->getSize ();
}

SharedPointer<IPlatformBitmap> SharedBitmapPixels::makePlatformBitmap () const
{
	return getPlatformFactory ().createBitmapOnPixels (pixels, size, bytesPerRow, shared_from_this ());
}

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "uishareddocument.h"

#include "../cbitmap.h"

#include <vector>

namespace VSTGUI {

// Finds the resource's bytes by its description and passes them to the byte overload; a resource
// that cannot be found gives null before any parsing.
std::unique_ptr<UISharedDocument> UISharedDocument::load (const CResourceDescription& xmlFile)
{
	const void* data = nullptr;
	std::size_t size = 0;
	if (!findResource (xmlFile, data, size))
		return nullptr;
	return load (data, size);
}

std::unique_ptr<UISharedDocument> UISharedDocument::load (const void* xmlData, std::size_t size)
{
	// Any exception thrown while allocating or reading the document becomes a null answer instead
	// of leaving this function.
	try
	{
		auto shared = std::make_unique<UISharedDocument> ();
		if (!shared->document.load (xmlData, size))
			return nullptr;
		return shared;
	}
	catch (...)
	{
		return nullptr;
	}
}

// The one mutex guards both caches, and decoding happens while it is held, so concurrent callers
// asking for the same name get one decode and the same pointer. A name missing from the document,
// an entry without data, or base64 that fails to decode is cached as null, so later calls answer
// null at once without trying again.
std::shared_ptr<const SharedBitmapPixels> UISharedDocument::getBitmapPixels (const std::string& name) const
{
	std::lock_guard<std::mutex> lock (decoding);
	auto cached = bitmaps.find (name);
	if (cached != bitmaps.end ())
		return cached->second;
	std::shared_ptr<const SharedBitmapPixels> pixels;
	auto entry = document.bitmaps.find (name);
	std::vector<uint8> bytes;
	if (entry != document.bitmaps.end () && entry->second.hasData && decodeBase64 (entry->second.base64Data, bytes))
		pixels = SharedBitmapPixels::decodePNG (bytes.data (), bytes.size ());
	bitmaps.emplace (name, pixels);
	return pixels;
}

// Looks the name up as a module resource and decodes its bytes as PNG, under the same lock as the
// bitmap cache.
std::shared_ptr<const SharedBitmapPixels> UISharedDocument::getResourcePixels (const std::string& resourceName) const
{
	std::lock_guard<std::mutex> lock (decoding);
	auto cached = resources.find (resourceName);
	if (cached != resources.end ())
		return cached->second;
	std::shared_ptr<const SharedBitmapPixels> pixels;
	const void* data = nullptr;
	std::size_t size = 0;
	if (findResource (CResourceDescription (resourceName), data, size))
		pixels = SharedBitmapPixels::decodePNG (data, size);
	// A resource missing now may be registered later: only what decoded is
	// kept.
	if (pixels)
		resources.emplace (resourceName, pixels);
	return pixels;
}

} // VSTGUI

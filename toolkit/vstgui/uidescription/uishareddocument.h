// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cresourcedescription.h"
#include "../sharedbitmappixels.h"
#include "uidocument.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace VSTGUI {

/** A UI description document read once and shared, unchanged, by any number
 *  of UIDescription objects on any threads: the document's tables, and the
 *  pictures of its bitmaps, each decoded once, when first asked for,
 *  whichever thread asks. */
class UISharedDocument
{
public:
	/** Null when the document cannot be found or is not a complete
	 *  well-formed UI description. */
	static std::unique_ptr<UISharedDocument> load (const CResourceDescription& xmlFile);
	static std::unique_ptr<UISharedDocument> load (const void* xmlData, std::size_t size);

	UISharedDocument () = default;
	UISharedDocument (const UISharedDocument&) = delete;
	UISharedDocument& operator= (const UISharedDocument&) = delete;

	const UIDocument& getDocument () const { return document; }

	/** The picture in the base64 data of the document's bitmap of that name;
	 *  null when it has no data that decodes. */
	std::shared_ptr<const SharedBitmapPixels> getBitmapPixels (const std::string& name) const;
	/** The picture in the module's resource (a PNG file) of that name; null
	 *  when there is none or it does not decode. */
	std::shared_ptr<const SharedBitmapPixels> getResourcePixels (const std::string& resourceName) const;

private:
	UIDocument document;

	mutable std::mutex decoding;
	// What was decoded (and null for bitmaps whose data does not decode).
	mutable std::map<std::string, std::shared_ptr<const SharedBitmapPixels>> bitmaps;
	mutable std::map<std::string, std::shared_ptr<const SharedBitmapPixels>> resources;
};

} // VSTGUI

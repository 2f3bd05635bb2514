// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../../vstguibase.h"

#include <cairo.h>

#include <cstddef>

namespace VSTGUI {
namespace Cairo {

// Reads the common kind of PNG file (8-bit RGB or RGBA, not interlaced, no
// transparent colour) straight into a premultiplied ARGB32 image surface:
// the compressed data is inflated in one pass into the image's rows and
// converted once, where the general reader goes row by row through
// several stages. The pixels are those the general reader gives.
struct PNGReadResult
{
	enum Status
	{
		read,        // `surface` holds the image (the caller owns it)
		undecided,   // a PNG file of another kind, or data this reader could not
		             // take: the general reader decides
		corrupt      // refused by any reader: broken framing, checksum or header,
		             // or too little data for the size the header claims
	};
	Status status;
	cairo_surface_t* surface;
};
PNGReadResult readCommonPNG (const uint8* data, size_t size);

} // namespace Cairo
} // namespace VSTGUI

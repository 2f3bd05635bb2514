// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// PNG files built chunk by chunk, for damage libpng would not write.

#include "vstgui/vstgui.h"

#include <zlib.h>

#include <vector>

namespace ToolkitTest {

using Bytes = std::vector<VSTGUI::uint8>;

inline void putBigEndian (Bytes& out, VSTGUI::uint32 v)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back (VSTGUI::uint8 (v >> shift));
}

inline void appendChunk (Bytes& out, const char* type, const Bytes& body)
{
	putBigEndian (out, VSTGUI::uint32 (body.size ()));
	const size_t start = out.size ();
	out.insert (out.end (), type, type + 4);
	out.insert (out.end (), body.begin (), body.end ());
	putBigEndian (out, VSTGUI::uint32 (crc32 (0, out.data () + start, uInt (out.size () - start))));
}

// The header chunk's body: 8 bits a sample, RGBA unless said otherwise.
inline Bytes header (VSTGUI::uint32 width, VSTGUI::uint32 height, VSTGUI::uint8 colorType = 6)
{
	Bytes body;
	putBigEndian (body, width);
	putBigEndian (body, height);
	body.insert (body.end (), {8, colorType, 0, 0, 0});
	return body;
}

} // namespace ToolkitTest

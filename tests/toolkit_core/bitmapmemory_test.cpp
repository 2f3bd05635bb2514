// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a PNG file costs in memory when the file claims a huge image
// and turns out broken in its first row. A program of its own, so that the
// peak the process reaches is this reading's and no other test's.
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <vector>

using namespace VSTGUI;

namespace {

using Bytes = std::vector<uint8>;

void putBigEndian (Bytes& out, uint32 v)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back (uint8 (v >> shift));
}

void appendChunk (Bytes& out, const char* type, const Bytes& body)
{
	putBigEndian (out, uint32 (body.size ()));
	const size_t start = out.size ();
	out.insert (out.end (), type, type + 4);
	out.insert (out.end (), body.begin (), body.end ());
	putBigEndian (out, uint32 (crc32 (0, out.data () + start, uInt (out.size () - start))));
}

// 32767 × 32767 RGBA (4 GB as an image) in 4 MB: a first row with a filter
// byte no reader knows, and after it as many zeros as a deflate stream
// could at most expand to the rows the header claims.
Bytes giantBrokenFile ()
{
	constexpr uint32 side = 32767;
	const size_t rawRow = size_t (side) * 4 + 1;
	Bytes firstRow (rawRow, 0);
	firstRow[0] = 5;
	uLongf packedSize = compressBound (uLong (rawRow));
	Bytes data (packedSize);
	compress (data.data (), &packedSize, firstRow.data (), uLong (rawRow));
	data.resize (rawRow * side / 1032 + 1024, 0);

	Bytes header;
	putBigEndian (header, side);
	putBigEndian (header, side);
	header.insert (header.end (), {8, 6, 0, 0, 0});
	Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	appendChunk (png, "IHDR", header);
	appendChunk (png, "IDAT", data);
	appendChunk (png, "IEND", {});
	return png;
}

long peakResidentKilobytes ()
{
	rusage usage {};
	getrusage (RUSAGE_SELF, &usage);
	return usage.ru_maxrss;
}

} // namespace

TEST (ToolkitBitmapMemory, AHugeImageBrokenInItsFirstRowIsRefusedWithoutTakingItsSize)
{
	const Bytes png = giantBrokenFile ();
	ASSERT_LT (png.size (), size_t (5) << 20);
	EXPECT_FALSE (CBitmap::createFromPNG (png.data (), png.size ()));
	EXPECT_LT (peakResidentKilobytes (), 60 * 1024) << "kilobytes at the peak";
}

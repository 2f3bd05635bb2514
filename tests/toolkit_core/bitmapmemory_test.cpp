// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a PNG file costs in memory when the file claims a huge image
// and turns out broken in its first row. A program of its own, so that the
// peak the process reaches is this reading's and no other test's.
#include "pngchunks.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace {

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

	Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	appendChunk (png, "IHDR", header (side, side));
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

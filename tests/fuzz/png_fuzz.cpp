// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a PNG file for the toolkit's own reader of the common kind.
// Each chunk's CRC is made right first, so that changed bytes reach the
// header, the order of the chunks and the compressed data instead of all
// stopping at the checksum. When the reader takes a file that cairo's
// general reader takes too, both must give the same pixels; a file it
// refuses as broken, cairo's reader must refuse too (a file it leaves
// undecided goes to cairo's reader anyway).
#include "fuzzcheck.h"

#include "vstgui/platform/linux/cairopngreader.h"

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace VSTGUI;

namespace {

void fixChunkChecksums (std::vector<uint8_t>& file)
{
	size_t at = 8;
	while (file.size () >= 12 && at <= file.size () - 12)
	{
		const uint32_t length = (uint32_t (file[at]) << 24) | (uint32_t (file[at + 1]) << 16) |
		                        (uint32_t (file[at + 2]) << 8) | uint32_t (file[at + 3]);
		if (length > file.size () - at - 12)
			return;
		const uint32_t crc = uint32_t (crc32 (0, file.data () + at + 4, length + 4));
		uint8_t* out = file.data () + at + 8 + length;
		out[0] = uint8_t (crc >> 24);
		out[1] = uint8_t (crc >> 16);
		out[2] = uint8_t (crc >> 8);
		out[3] = uint8_t (crc);
		at += size_t (length) + 12;
	}
}

struct Reading
{
	const uint8_t* data;
	size_t left;
};

cairo_status_t readFrom (void* closure, unsigned char* out, unsigned int length)
{
	auto* reading = static_cast<Reading*> (closure);
	if (length > reading->left)
		return CAIRO_STATUS_READ_ERROR;
	std::memcpy (out, reading->data, length);
	reading->data += length;
	reading->left -= length;
	return CAIRO_STATUS_SUCCESS;
}

// cairo's reader takes memory for the whole image before it reads the
// data: it is asked only about sizes the fuzzer's memory limit allows. The
// larger sizes a short input claims are refused for want of data, which
// the unit tests cover.
bool smallEnoughForCairo (const std::vector<uint8_t>& file)
{
	constexpr uint64_t kLargestImage = 4096 * 4096;
	if (file.size () < 24 || std::memcmp (file.data () + 12, "IHDR", 4) != 0)
		return true;
	auto word = [&] (size_t at) {
		return (uint64_t (file[at]) << 24) | (uint64_t (file[at + 1]) << 16) | (uint64_t (file[at + 2]) << 8) |
		       uint64_t (file[at + 3]);
	};
	return word (16) * word (20) <= kLargestImage;
}

bool samePixels (cairo_surface_t* a, cairo_surface_t* b)
{
	const int width = cairo_image_surface_get_width (a), height = cairo_image_surface_get_height (a);
	// cairo reads files without alpha into RGB24 surfaces, whose unused byte
	// it sets as an opaque alpha: four bytes a pixel either way.
	if (width != cairo_image_surface_get_width (b) || height != cairo_image_surface_get_height (b))
		return false;
	for (int y = 0; y < height; ++y)
	{
		const auto* rowA = cairo_image_surface_get_data (a) + y * cairo_image_surface_get_stride (a);
		const auto* rowB = cairo_image_surface_get_data (b) + y * cairo_image_surface_get_stride (b);
		if (std::memcmp (rowA, rowB, size_t (width) * 4) != 0)
			return false;
	}
	return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	std::vector<uint8_t> file (data, data + size);
	fixChunkChecksums (file);
	const auto result = Cairo::readCommonPNG (file.data (), file.size ());
	check ((result.status == Cairo::PNGReadResult::read) == (result.surface != nullptr));
	if (result.status == Cairo::PNGReadResult::undecided || !smallEnoughForCairo (file))
	{
		if (result.surface)
			cairo_surface_destroy (result.surface);
		return 0;
	}

	Reading reading {file.data (), file.size ()};
	cairo_surface_t* general = cairo_image_surface_create_from_png_stream (readFrom, &reading);
	const bool cairoReads = cairo_surface_status (general) == CAIRO_STATUS_SUCCESS;
	check (!(result.status == Cairo::PNGReadResult::corrupt && cairoReads));
	if (result.surface)
	{
		check (cairo_surface_status (result.surface) == CAIRO_STATUS_SUCCESS);
		cairo_surface_flush (result.surface);
		if (cairoReads)
			check (samePixels (result.surface, general));
		cairo_surface_destroy (result.surface);
	}
	cairo_surface_destroy (general);
	return 0;
}

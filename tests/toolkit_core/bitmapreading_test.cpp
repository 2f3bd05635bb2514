// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps read from PNG files and from the base64 text documents carry. The
// cairo back end reads the common kind of PNG file (8-bit RGB or RGBA, not
// interlaced) itself and leaves the others to cairo's reader: both must give
// the pixels cairo's reader gives, and a broken file must give no bitmap.
#include "pngchunks.h"
#include "vstgui/platform/linux/cairopngreader.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace {

// A deterministic picture with opaque, transparent and half-transparent
// pixels and every channel value.
uint8 sample (uint32 x, uint32 y, uint32 channel)
{
	// Mixes position and channel into one 32-bit word, wrapping on overflow, and keeps its top
	// eight bits, so the same arguments always give the same byte.
	uint32 v = x * 374761393u + y * 668265263u + channel * 2246822519u;
	v = (v ^ (v >> 13)) * 1274126177u;
	return uint8 (v >> 24);
}

// (x + 2y) mod 4 picks the kind of pixel: (0,0) is opaque, (1,0) transparent, and (2,0) or (0,1)
// take sample's value for alpha.
uint8 alphaAt (uint32 x, uint32 y)
{
	switch ((x + 2 * y) % 4)
	{
		case 0: return 255;
		case 1: return 0;
		default: return sample (x, y, 3);
	}
}

// One row of the kinds table; its name also names the test instance and is what PrintTo shows.
struct Encoding
{
	const char* name;
	int colorType;
	int bitDepth;
	int filters; // libpng's PNG_FILTER_* mask
	bool interlaced;
	bool transparentColour; // a tRNS chunk
	size_t dataChunkSize;   // libpng's IDAT size
	bool common;            // read by the back end's own reader
};

// gtest looks up PrintTo for a parameter type, so failure messages show the encoding's name
// instead of its raw bytes.
void PrintTo (const Encoding& encoding, std::ostream* out)
{
	*out << encoding.name;
}

// libpng's write callback: each block libpng hands over is appended to the Bytes registered as the
// I/O pointer.
void appendToVector (png_structp png, png_bytep data, png_size_t length)
{
	auto* out = static_cast<Bytes*> (png_get_io_ptr (png));
	out->insert (out->end (), data, data + length);
}

// Writes a `width` × `height` picture with libpng as `encoding` says.
Bytes encode (const Encoding& encoding, uint32 width, uint32 height)
{
	Bytes out;
	png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png_create_info_struct (png);
	// libpng reports errors by jumping back here; the write struct is freed and an empty result
	// returned, which the test stops on with ASSERT_FALSE (png.empty ()).
	if (setjmp (png_jmpbuf (png)))
	{
		png_destroy_write_struct (&png, &info);
		return {};
	}
	png_set_write_fn (png, &out, appendToVector, nullptr);
	png_set_filter (png, PNG_FILTER_TYPE_BASE, encoding.filters);
	// The compression buffer size is the most libpng writes per data chunk, so 16 gives many small
	// IDAT chunks.
	png_set_compression_buffer_size (png, encoding.dataChunkSize);
	png_set_IHDR (png, info, width, height, encoding.bitDepth, encoding.colorType,
	              encoding.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
	              PNG_FILTER_TYPE_BASE);
	// The palette is built every time but attached only to palette images; with 256 entries any
	// sample byte is a valid index.
	png_color palette[256];
	for (int i = 0; i < 256; ++i)
		palette[i] = {sample (i, 0, 0), sample (i, 0, 1), sample (i, 0, 2)};
	if (encoding.colorType == PNG_COLOR_TYPE_PALETTE)
		png_set_PLTE (png, info, palette, 256);
	// For non-palette images libpng takes the transparent colour from this struct, so no alpha
	// array is passed.
	png_color_16 transparent {};
	transparent.red = transparent.green = transparent.blue = transparent.gray = 0x80;
	if (encoding.transparentColour)
		png_set_tRNS (png, info, nullptr, 0, &transparent);
	png_write_info (png, info);
	// Read after png_write_info so it matches the colour type: 4 for RGBA, 3 for RGB, 2 for gray
	// with alpha, 1 for gray and palette.
	const int channels = png_get_channels (png, info);
	// A 16-bit sample gets the same byte twice, so 0xAB is written as 0xABAB.
	const int bytesPerSample = encoding.bitDepth / 8;
	// One buffer per row at libpng's row size, kept alive until png_write_image has taken them
	// all.
	std::vector<Bytes> rows (height, Bytes (png_get_rowbytes (png, info)));
	for (uint32 y = 0; y < height; ++y)
		for (uint32 x = 0; x < width; ++x)
			for (int c = 0; c < channels; ++c)
			{
				// When a colour type has alpha, it is the last channel.
				const bool isAlpha = (channels == 4 || channels == 2) && c == channels - 1;
				uint8 value = isAlpha ? alphaAt (x, y) : sample (x, y, uint32 (c));
				// Pixels where x + y is a multiple of 3 get the transparent colour in every
				// channel, so the tRNS chunk really clears some pixels.
				if (encoding.transparentColour && (x + y) % 3 == 0)
					value = 0x80; // the transparent colour
				for (int b = 0; b < bytesPerSample; ++b)
					rows[y][(x * channels + c) * bytesPerSample + b] = value;
			}
	// png_write_image wants an array of row pointers, not the row buffers themselves.
	std::vector<png_bytep> pointers;
	for (auto& row : rows)
		pointers.push_back (row.data ());
	png_write_image (png, pointers.data ());
	png_write_end (png, nullptr);
	png_destroy_write_struct (&png, &info);
	return out;
}

// A failed reading gives the default, width 0 and no words, so two failures compare equal; tests
// check the width separately.
struct Pixels
{
	int width = 0;
	int height = 0;
	std::vector<uint32> words; // premultiplied ARGB, row by row
	bool operator== (const Pixels& other) const
	{
		return width == other.width && height == other.height && words == other.words;
	}
};

Pixels pixelsOf (cairo_surface_t* surface)
{
	Pixels result;
	// Pending drawing must reach the surface's memory before it is read directly.
	cairo_surface_flush (surface);
	result.width = cairo_image_surface_get_width (surface);
	result.height = cairo_image_surface_get_height (surface);
	const auto* data = cairo_image_surface_get_data (surface);
	const int stride = cairo_image_surface_get_stride (surface);
	for (int y = 0; y < result.height; ++y)
	{
		// The stride may be larger than four bytes per pixel; only width words are copied from
		// each row, so padding never enters a comparison.
		const auto* row = reinterpret_cast<const uint32*> (data + y * stride);
		result.words.insert (result.words.end (), row, row + result.width);
	}
	return result;
}

// The pixels cairo's own reader gives, as ARGB32.
Pixels cairosReading (const Bytes& png)
{
	// The read position in png; the lambda below captures nothing, so it converts to the C
	// function pointer cairo wants and gets this through the closure.
	struct Cursor
	{
		const Bytes& bytes;
		size_t at;
	} cursor {png, 0};
	auto read = [] (void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
		auto* c = static_cast<Cursor*> (closure);
		// at never passes the size, so the subtraction cannot wrap; asking for more than remains
		// is a read error, which makes cairo fail on a cut file.
		if (length > c->bytes.size () - c->at)
			return CAIRO_STATUS_READ_ERROR;
		std::memcpy (out, c->bytes.data () + c->at, length);
		c->at += length;
		return CAIRO_STATUS_SUCCESS;
	};
	cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream (read, &cursor);
	// cairo returns an error surface even on failure; it is destroyed and the empty Pixels
	// returned.
	if (cairo_surface_status (decoded) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (decoded);
		return {};
	}
	// The decoded surface need not be ARGB32; painting it with the SOURCE operator onto a new
	// ARGB32 surface copies the pixels without blending, giving the layout the toolkit's bitmap is
	// compared in.
	cairo_surface_t* argb = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width (decoded),
	                                                    cairo_image_surface_get_height (decoded));
	cairo_t* cr = cairo_create (argb);
	cairo_set_source_surface (cr, decoded, 0, 0);
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	cairo_paint (cr);
	cairo_destroy (cr);
	auto result = pixelsOf (argb);
	cairo_surface_destroy (argb);
	cairo_surface_destroy (decoded);
	return result;
}

// The pixels of the toolkit's bitmap read from the file.
Pixels toolkitsReading (const Bytes& png)
{
	// A refused file gives the empty Pixels, the same as cairosReading's failure.
	auto bitmap = CBitmap::createFromPNG (png.data (), png.size ());
	if (!bitmap)
		return {};
	Pixels result;
	result.width = int (bitmap->getWidth ());
	result.height = int (bitmap->getHeight ());
	auto* platform = bitmap->getPlatformBitmap ();
	const auto* data = reinterpret_cast<const uint8*> (platform->getPixels ());
	for (int y = 0; y < result.height; ++y)
	{
		// The platform bitmap's bytes per row serve as the stride.
		const auto* row = reinterpret_cast<const uint32*> (data + y * platform->getBytesPerRow ());
		result.words.insert (result.words.end (), row, row + result.width);
	}
	return result;
}

class PNGKinds : public ::testing::TestWithParam<Encoding>
{
};

TEST_P (PNGKinds, GiveCairosPixels)
{
	const auto& encoding = GetParam ();
	// Each kind at three sizes, from a single pixel to 33 × 40.
	for (const auto& [width, height] : {std::pair<uint32, uint32> {1, 1}, {7, 5}, {33, 40}})
	{
		const Bytes png = encode (encoding, width, height);
		ASSERT_FALSE (png.empty ());
		const auto expected = cairosReading (png);
		// Makes sure cairo read the file, so the comparison below is never one failure against
		// another.
		ASSERT_EQ (expected.width, int (width)) << "cairo reads the file";
		EXPECT_TRUE (toolkitsReading (png) == expected) << width << " x " << height;

		const auto own = Cairo::readCommonPNG (png.data (), png.size ());
		// The back end's reader must take every kind marked common and report undecided for the
		// rest, leaving those to cairo; a surface it returns is destroyed either way.
		EXPECT_EQ (own.status, encoding.common ? Cairo::PNGReadResult::read : Cairo::PNGReadResult::undecided);
		if (own.surface)
			cairo_surface_destroy (own.surface);
	}
}

constexpr int rgba = PNG_COLOR_TYPE_RGB_ALPHA;
constexpr int rgb = PNG_COLOR_TYPE_RGB;
// Each filter alone, then all together, then a 16-byte data chunk size; the kinds marked false
// differ from 8-bit non-interlaced RGB or RGBA in one respect each.
const Encoding kinds[] = {
    {"RgbaUnfiltered", rgba, 8, PNG_FILTER_NONE, false, false, 8192, true},
    {"RgbaSub", rgba, 8, PNG_FILTER_SUB, false, false, 8192, true},
    {"RgbaUp", rgba, 8, PNG_FILTER_UP, false, false, 8192, true},
    {"RgbaAverage", rgba, 8, PNG_FILTER_AVG, false, false, 8192, true},
    {"RgbaPaeth", rgba, 8, PNG_FILTER_PAETH, false, false, 8192, true},
    {"RgbaAllFilters", rgba, 8, PNG_ALL_FILTERS, false, false, 8192, true},
    {"RgbaInManySmallDataChunks", rgba, 8, PNG_ALL_FILTERS, false, false, 16, true},
    {"RgbPaeth", rgb, 8, PNG_FILTER_PAETH, false, false, 8192, true},
    {"RgbAllFilters", rgb, 8, PNG_ALL_FILTERS, false, false, 8192, true},
    {"RgbWithTransparentColour", rgb, 8, PNG_ALL_FILTERS, false, true, 8192, false},
    {"RgbaInterlaced", rgba, 8, PNG_ALL_FILTERS, true, false, 8192, false},
    {"Rgba16Bit", rgba, 16, PNG_ALL_FILTERS, false, false, 8192, false},
    {"Gray", PNG_COLOR_TYPE_GRAY, 8, PNG_ALL_FILTERS, false, false, 8192, false},
    {"GrayAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_ALL_FILTERS, false, false, 8192, false},
    {"Palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_ALL_FILTERS, false, false, 8192, false},
};
// The lambda makes names such as ToolkitBitmapReading/PNGKinds.GiveCairosPixels/RgbaPaeth.
INSTANTIATE_TEST_SUITE_P (ToolkitBitmapReading, PNGKinds, ::testing::ValuesIn (kinds),
                          [] (const ::testing::TestParamInfo<Encoding>& kind) { return std::string (kind.param.name); });

// Compresses into a buffer of zlib's bound, then shrinks it to the size compress reports.
Bytes compressed (const Bytes& raw)
{
	uLongf size = compressBound (uLong (raw.size ()));
	Bytes out (size);
	compress (out.data (), &size, raw.data (), uLong (raw.size ()));
	out.resize (size);
	return out;
}

// A 4 × 3 RGBA file whose rows carry `filter`, with the data in two chunks.
Bytes handMade (uint32 width = 4, uint32 height = 3, uint8 filter = 0, const char* between = nullptr)
{
	// The rows are always three of four RGBA pixels whatever the header says, so other sizes
	// announce more or less than the data holds.
	Bytes raw;
	// Each row is a filter byte and 16 sample bytes: 3 × 17 = 51 raw bytes.
	for (uint32 y = 0; y < 3; ++y)
	{
		raw.push_back (filter);
		for (uint32 x = 0; x < 4 * 4; ++x)
			raw.push_back (sample (x, y, 0));
	}
	const Bytes data = compressed (raw);
	Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	appendChunk (png, "IHDR", header (width, height));
	// The zlib stream is cut in half across two IDAT chunks, so a reader must join them.
	appendChunk (png, "IDAT", Bytes (data.begin (), data.begin () + data.size () / 2));
	// The chunk named by between, with the single byte 'x', goes between the two data chunks.
	if (between)
		appendChunk (png, between, {'x'});
	appendChunk (png, "IDAT", Bytes (data.begin () + data.size () / 2, data.end ()));
	appendChunk (png, "IEND", {});
	return png;
}

TEST (ToolkitBitmapReading, HandMadeFileIsRead)
{
	EXPECT_EQ (toolkitsReading (handMade ()), cairosReading (handMade ()));
	EXPECT_EQ (toolkitsReading (handMade ()).width, 4);
	// An ancillary chunk before the data is skipped.
	Bytes withText = handMade ();
	Bytes text;
	appendChunk (text, "tEXt", {'a', 0, 'b'});
	// 8 + 25 is the signature and the header chunk (12 bytes of length, type and CRC plus 13 of
	// data), so the text chunk lands right after the header.
	withText.insert (withText.begin () + 8 + 25, text.begin (), text.end ());
	EXPECT_EQ (toolkitsReading (withText), toolkitsReading (handMade ()));
}

// The file with an empty data chunk put before its chunk number `index`
// (the header is chunk 0).
Bytes withEmptyDataChunkBefore (const Bytes& png, int index)
{
	// Steps over index chunks, each 12 bytes plus the big-endian length in its first four bytes:
	// for index 1, at = 8 + 12 + 13 = 33.
	size_t at = 8;
	for (int i = 0; i < index; ++i)
		at += 12 + ((size_t (png[at]) << 24) | (size_t (png[at + 1]) << 16) | (size_t (png[at + 2]) << 8) | png[at + 3]);
	Bytes empty;
	appendChunk (empty, "IDAT", {});
	Bytes out = png;
	out.insert (out.begin () + long (at), empty.begin (), empty.end ());
	return out;
}

TEST (ToolkitBitmapReading, EmptyDataChunksAreSkipped)
{
	// handMade's chunks: the header, two data chunks, the end.
	for (int index : {1, 2, 3})
	{
		// Index 1 puts the empty chunk after the header, 2 between the data chunks, 3 just before
		// the end chunk.
		const Bytes png = withEmptyDataChunkBefore (handMade (), index);
		const auto expected = cairosReading (png);
		ASSERT_EQ (expected.width, 4) << "cairo reads the file, empty chunk before chunk " << index;
		EXPECT_TRUE (toolkitsReading (png) == expected) << index;
		const auto own = Cairo::readCommonPNG (png.data (), png.size ());
		EXPECT_EQ (own.status, Cairo::PNGReadResult::read) << index;
		if (own.surface)
			cairo_surface_destroy (own.surface);
	}
}

TEST (ToolkitBitmapReading, BrokenFilesGiveNoBitmap)
{
	const Bytes good = handMade ();
	const size_t firstData = 8 + 25; // signature, header chunk
	auto damaged = [&] (auto change) {
		Bytes png = good;
		change (png);
		return png;
	};
	// Broken data is left to the general reader, which refuses it too;
	// the rest no reader takes.
	constexpr auto corrupt = Cairo::PNGReadResult::corrupt;
	constexpr auto undecided = Cairo::PNGReadResult::undecided;
	// 14 bytes in keeps the first data chunk's length, type and six data bytes; firstData + 9 is
	// its second data byte; the end chunk is 12 bytes; 8 + 8 + 3 is the low byte of the width;
	// ABCD is critical because its first letter is upper case.
	const struct
	{
		const char* what;
		Bytes png;
		Cairo::PNGReadResult::Status status;
	} cases[] = {
	    {"cut in the data", Bytes (good.begin (), good.begin () + firstData + 14), corrupt},
	    {"without its end chunk", Bytes (good.begin (), good.end () - 12), corrupt},
	    {"a data byte changed under its CRC", damaged ([&] (Bytes& p) { p[firstData + 9] ^= 0x40; }), corrupt},
	    {"a header byte changed under its CRC", damaged ([] (Bytes& p) { p[8 + 8 + 3] ^= 1; }), corrupt},
	    {"more rows announced than the data holds", handMade (4, 4), undecided},
	    {"a huge size announced over a few bytes", handMade (30000, 30000), corrupt},
	    {"an unknown row filter", handMade (4, 3, 5), undecided},
	    {"another chunk between the data chunks", handMade (4, 3, 0, "tEXt"), undecided},
	    {"an unknown critical chunk", handMade (4, 3, 0, "ABCD"), corrupt},
	    {"zero width", handMade (0, 3), corrupt},
	    {"only the signature", Bytes (good.begin (), good.begin () + 8), corrupt},
	};
	for (const auto& c : cases)
	{
		// Every case must fail in the toolkit and in cairo's reader; the expected status is what
		// the back end's own reader reports.
		EXPECT_EQ (toolkitsReading (c.png).width, 0) << c.what;
		EXPECT_EQ (cairosReading (c.png).width, 0) << c.what;
		const auto own = Cairo::readCommonPNG (c.png.data (), c.png.size ());
		EXPECT_EQ (own.status, c.status) << c.what;
		if (own.surface)
			cairo_surface_destroy (own.surface);
	}
}

// Padding may be left off and white space is skipped anywhere, but padding before more digits and
// characters outside the alphabet fail.
TEST (ToolkitBitmapReading, Base64TextIsDecodedAsDocumentsWriteIt)
{
	const struct
	{
		const char* text;
		bool valid;
		std::string bytes;
	} cases[] = {
	    {"TWFu", true, "Man"},
	    {"TWE=", true, "Ma"},
	    {"TQ==", true, "M"},
	    {"TWE", true, "Ma"},
	    {"", true, ""},
	    {" T W\nF u\r\t", true, "Man"},
	    {"TWFuTWFu\nTQ==\n", true, "ManManM"},
	    {"TQ==TQ==", false, ""},
	    {"TW!u", false, ""},
	    {"TWFu-", false, ""},
	};
	for (const auto& c : cases)
	{
		std::vector<uint8> out;
		EXPECT_EQ (decodeBase64 (c.text, out), c.valid) << c.text;
		if (c.valid)
		{
			EXPECT_EQ (std::string (out.begin (), out.end ()), c.bytes) << c.text;
		}
	}

	// Every byte value, in lines of 76 characters as documents carry them.
	static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	Bytes bytes;
	// 3000 bytes is a multiple of three, so each group below has three bytes and no padding is
	// needed.
	for (int i = 0; i < 3000; ++i)
		bytes.push_back (uint8 (i * 7 + i / 256));
	std::string text;
	// Each three bytes become four digits of six bits each.
	for (size_t i = 0; i < bytes.size (); i += 3)
	{
		const uint32 v = (uint32 (bytes[i]) << 16) | (uint32 (bytes[i + 1]) << 8) | bytes[i + 2];
		for (int shift = 18; shift >= 0; shift -= 6)
			text += digits[(v >> shift) & 63];
		// A line ends after 19 groups (76 digits): the first newline follows size 76, the next
		// size 153, both 76 mod 77.
		if (text.size () % 77 == 76)
			text += '\n';
	}
	std::vector<uint8> out;
	ASSERT_TRUE (decodeBase64 (text, out));
	EXPECT_EQ (out, bytes);
}

} // namespace

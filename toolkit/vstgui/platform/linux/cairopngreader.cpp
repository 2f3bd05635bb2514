// SPDX-License-Identifier: GPL-3.0-or-later
#include "cairopngreader.h"

#include "cairoimagesurface.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VSTGUI {
namespace Cairo {

namespace {

uint32 bigEndian (const uint8* b)
{
	return (uint32 (b[0]) << 24) | (uint32 (b[1]) << 16) | (uint32 (b[2]) << 8) | uint32 (b[3]);
}

bool isType (const uint8* type, const char (&name)[5])
{
	return std::memcmp (type, name, 4) == 0;
}

struct Image
{
	uint32 width = 0;
	uint32 height = 0;
	uint32 channels = 0; // 3 (RGB) or 4 (RGBA)
	std::vector<std::pair<const uint8*, uint32>> compressed; // the IDAT chunks' data, in order, without empty ones
	size_t compressedSize = 0;
};

// Walks the chunks up to IEND: checks each critical chunk's CRC, the header
// and the order of the data chunks. Only what makes every reader refuse the
// file is `corrupt`.
PNGReadResult::Status readChunks (const uint8* data, size_t size, Image& image)
{
	static const uint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	if (!data || size < 8 || std::memcmp (data, signature, 8) != 0)
		return PNGReadResult::corrupt;
	size_t at = 8;
	bool inData = false, dataSeen = false;
	for (bool first = true;; first = false)
	{
		if (size - at < 12)
			return PNGReadResult::corrupt;
		const uint32 length = bigEndian (data + at);
		if (length > 0x7fffffffu || length > size - at - 12)
			return PNGReadResult::corrupt;
		const uint8* type = data + at + 4;
		const uint8* body = type + 4;
		at += size_t (length) + 12;
		const bool critical = (type[0] & 0x20) == 0;
		if (critical && crc32 (0, type, length + 4) != bigEndian (body + length))
			return PNGReadResult::corrupt;
		if (first != isType (type, "IHDR"))
			return PNGReadResult::corrupt;
		const bool isData = isType (type, "IDAT");
		// Data chunks follow each other; what the general reader makes of
		// more data after another chunk depends on where the data ends.
		if (isData && !inData && dataSeen)
			return PNGReadResult::undecided;
		inData = isData;
		dataSeen = dataSeen || isData;
		if (first)
		{
			if (length != 13)
				return PNGReadResult::corrupt;
			image.width = bigEndian (body);
			image.height = bigEndian (body + 4);
			const uint8 depth = body[8], colorType = body[9], compression = body[10], filtering = body[11],
			            interlace = body[12];
			// Larger images than an image surface can hold are refused as the
			// general reader refuses them.
			if (image.width == 0 || image.height == 0 || image.width > 32767 || image.height > 32767 ||
			    compression != 0 || filtering != 0 || interlace > 1)
				return PNGReadResult::corrupt;
			if (depth != 8 || (colorType != 2 && colorType != 6) || interlace != 0)
				return PNGReadResult::undecided;
			image.channels = colorType == 6 ? 4 : 3;
		}
		else if (isData)
		{
			// An empty one is allowed and says nothing.
			if (length > 0)
				image.compressed.emplace_back (body, length);
			image.compressedSize += length;
		}
		else if (isType (type, "IEND"))
			return image.compressed.empty () ? PNGReadResult::corrupt : PNGReadResult::read;
		else if (isType (type, "tRNS"))
			return PNGReadResult::undecided; // a transparent colour, which becomes alpha
		else if (critical && !isType (type, "PLTE"))
			return PNGReadResult::corrupt; // a palette is only a suggestion for these kinds
	}
}

// Inflates the image data, a filter byte and the bytes of each row, a few
// rows at a time, so that they are still in the cache when converted.
class RowInflater
{
public:
	explicit RowInflater (const Image& image) : chunks (image.compressed)
	{
		ready = inflateInit (&stream) == Z_OK;
		// Every compressed byte is covered by its chunk's CRC, checked already.
		if (ready)
			inflateValidate (&stream, 0);
	}
	~RowInflater () noexcept
	{
		if (ready)
			inflateEnd (&stream);
	}
	RowInflater (const RowInflater&) = delete;
	RowInflater& operator= (const RowInflater&) = delete;

	// The next `size` bytes; false when the data ends before or is broken.
	// Data beyond the image's rows is ignored, as the general reader does.
	bool read (uint8* out, size_t size)
	{
		if (!ready)
			return false;
		stream.next_out = out;
		stream.avail_out = static_cast<uInt> (size);
		while (stream.avail_out > 0)
		{
			if (stream.avail_in == 0)
			{
				if (next == chunks.size ())
					return false;
				stream.next_in = const_cast<Bytef*> (chunks[next].first);
				stream.avail_in = chunks[next].second;
				++next;
			}
			const int status = inflate (&stream, Z_NO_FLUSH);
			if (status == Z_STREAM_END)
				return stream.avail_out == 0;
			if (status != Z_OK)
				return false;
		}
		return true;
	}

private:
	const std::vector<std::pair<const uint8*, uint32>>& chunks;
	size_t next = 0;
	z_stream stream {};
	bool ready = false;
};

// Undoes one row's filter in place; `previous` is the row above, already
// unfiltered (zeros above the first row).
bool unfilter (uint8 filter, uint8* row, const uint8* previous, size_t length, size_t step)
{
	switch (filter)
	{
		case 0:
			return true;
		case 1:
			for (size_t i = step; i < length; ++i)
				row[i] = uint8 (row[i] + row[i - step]);
			return true;
		case 2:
			for (size_t i = 0; i < length; ++i)
				row[i] = uint8 (row[i] + previous[i]);
			return true;
		case 3:
			for (size_t i = 0; i < step; ++i)
				row[i] = uint8 (row[i] + (previous[i] >> 1));
			for (size_t i = step; i < length; ++i)
				row[i] = uint8 (row[i] + ((row[i - step] + previous[i]) >> 1));
			return true;
		case 4:
			for (size_t i = 0; i < step; ++i)
				row[i] = uint8 (row[i] + previous[i]);
			for (size_t i = step; i < length; ++i)
			{
				const int a = row[i - step], b = previous[i], c = previous[i - step];
				const int pa = std::abs (b - c), pb = std::abs (a - c), pc = std::abs (a + b - 2 * c);
				row[i] = uint8 (row[i] + ((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c)));
			}
			return true;
		default:
			return false;
	}
}

// Premultiplies a colour channel with the rounding the general reader uses.
inline uint32 premultiply (uint32 alpha, uint32 channel)
{
	const uint32 t = alpha * channel + 0x80;
	return (t + (t >> 8)) >> 8;
}

// One row of RGB or RGBA bytes as premultiplied native-endian ARGB words.
template <uint32 channels>
void convertRow (const uint8* in, uint8* out, uint32 width)
{
	for (uint32 x = 0; x < width; ++x, in += channels, out += 4)
	{
		// R, G, B, A read as one big-endian word (for RGBA, compilers make
		// that a single load and byte swap) and turned into A, R, G, B.
		const uint32 rgba = (uint32 (in[0]) << 24) | (uint32 (in[1]) << 16) | (uint32 (in[2]) << 8) |
		                    (channels == 4 ? in[3] : 0xffu);
		const uint32 alpha = rgba & 0xff;
		uint32 pixel = (rgba >> 8) | (alpha << 24);
		if (alpha != 0xff)
			pixel = alpha == 0 ? 0
			                   : (alpha << 24) | (premultiply (alpha, in[0]) << 16) |
			                         (premultiply (alpha, in[1]) << 8) | premultiply (alpha, in[2]);
		std::memcpy (out, &pixel, 4);
	}
}

} // namespace

PNGReadResult readCommonPNG (const uint8* data, size_t size)
{
	Image image;
	const auto status = readChunks (data, size, image);
	if (status != PNGReadResult::read)
		return {status, nullptr};
	const size_t rowLength = size_t (image.width) * image.channels;
	const size_t rawRow = rowLength + 1;
	// Deflate expands at most about 1032 times: data too short for the
	// announced size is refused before the image is allocated.
	if (rawRow * image.height / 1032 > image.compressedSize)
		return {PNGReadResult::corrupt, nullptr};

	// Whatever goes wrong from here on, the general reader has the last word.
	cairo_surface_t* surface = createImageSurface (int (image.width), int (image.height), MapIn::asWritten);
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return {PNGReadResult::undecided, nullptr};
	}
	cairo_surface_flush (surface);
	uint8* pixels = cairo_image_surface_get_data (surface);
	const size_t stride = size_t (cairo_image_surface_get_stride (surface));
	auto unread = [surface] () -> PNGReadResult {
		cairo_surface_destroy (surface);
		return {PNGReadResult::undecided, nullptr};
	};
	// The rows' memory is mapped in a megabyte at a time once their data
	// has come, never on the word of the header alone.
	const uint32 mapStep = uint32 (std::max<size_t> (1, (size_t (1) << 20) / stride));
	uint32 mappedTo = 0;

	RowInflater inflater (image);
	const size_t bandRows = std::max<size_t> (1, 32768 / rawRow);
	std::vector<uint8> band ((std::min<size_t> (bandRows, image.height) + 1) * rawRow);
	// The band's first slot holds the row above the band (zeros at first).
	for (uint32 y = 0; y < image.height;)
	{
		const auto rows = static_cast<uint32> (std::min<size_t> (bandRows, image.height - y));
		uint8* first = band.data () + rawRow;
		if (!inflater.read (first, rows * rawRow))
			return unread ();
		for (; mappedTo < y + rows; mappedTo += mapStep)
			mapInRows (surface, int (mappedTo), int (mapStep));
		for (uint32 i = 0; i < rows; ++i, ++y)
		{
			uint8* row = first + i * rawRow;
			if (!unfilter (row[0], row + 1, row + 1 - rawRow, rowLength, image.channels))
				return unread ();
			uint8* out = pixels + y * stride;
			if (image.channels == 4)
				convertRow<4> (row + 1, out, image.width);
			else
				convertRow<3> (row + 1, out, image.width);
		}
		std::memcpy (band.data (), first + (rows - 1) * rawRow, rawRow);
	}

	cairo_surface_mark_dirty (surface);
	return {PNGReadResult::read, surface};
}

} // namespace Cairo
} // namespace VSTGUI

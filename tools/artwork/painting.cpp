// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace Artwork {

// Pixel size is the point size times scale, rounded: a 96 by 6048 point strip at scale 2 becomes
// 192 by 12096 pixels. The device scale keeps all drawing in points.
Image::Image (int width, int height, double scale)
: w (width), h (height), pixelsPerPoint (scale),
  imageSurface (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, static_cast<int> (std::lround (width * scale)),
                                            static_cast<int> (std::lround (height * scale))))
{
	cairo_surface_set_device_scale (imageSurface, scale, scale);
	context = cairo_create (imageSurface);
}

Image::~Image ()
{
	// The context holds its own reference to the surface, so the context is destroyed first.
	cairo_destroy (context);
	cairo_surface_destroy (imageSurface);
}

void Image::place (const Image& other, double x, double y)
{
	// save and restore bring back the context's previous source once other has been painted.
	cairo_save (context);
	cairo_set_source_surface (context, other.surface (), x, y);
	cairo_paint (context);
	cairo_restore (context);
}

namespace {

// Writes 8-bit RGBA rows as a PNG file, at the highest compression, with
// every row unfiltered: the art's grain and frames repeat byte for byte,
// which deflate finds in the plain rows but not after libpng's adaptive
// filters. On this art the files come out a sixth smaller than with
// libpng's defaults, and the editor has no filter to undo when it reads them.
bool writeRGBA (FILE* file, const unsigned char* rgba, int wide, int high)
{
	png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png ? png_create_info_struct (png) : nullptr;
	// When libpng fails later, it jumps back to this setjmp, which destroys what was created and
	// returns false. A failed creation takes the same path.
	if (!info || setjmp (png_jmpbuf (png)))
	{
		png_destroy_write_struct (&png, &info);
		return false;
	}
	png_init_io (png, file);
	png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
	png_set_compression_level (png, 9);
	png_set_IHDR (png, info, static_cast<png_uint_32> (wide), static_cast<png_uint_32> (high), 8,
	              PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
	png_set_sRGB (png, info, PNG_sRGB_INTENT_PERCEPTUAL);
	png_write_info (png, info);
	for (int y = 0; y < high; ++y)
		png_write_row (png, rgba + static_cast<std::size_t> (y) * wide * 4);
	png_write_end (png, nullptr);
	png_destroy_write_struct (&png, &info);
	return true;
}

} // namespace

bool Image::writePNG (const std::string& path) const
{
	// Always 8-bit RGBA with straight (not premultiplied) alpha, also for
	// images without any transparency, which cairo's own writer would store
	// as RGB.
	cairo_surface_flush (imageSurface);
	// Cairo's pixels are premultiplied ARGB words. They are converted to straight RGBA bytes
	// before writing.
	const unsigned char* data = cairo_image_surface_get_data (imageSurface);
	const int stride = cairo_image_surface_get_stride (imageSurface);
	const int wide = pixelWidth (), high = pixelHeight ();
	std::vector<unsigned char> rgba (static_cast<std::size_t> (wide) * high * 4);
	for (int y = 0; y < high; ++y)
	{
		const auto* row = reinterpret_cast<const uint32_t*> (data + y * stride);
		for (int x = 0; x < wide; ++x)
		{
			const uint32_t pixel = row[x];
			const unsigned alpha = pixel >> 24;
			auto straight = [alpha] (unsigned premultiplied) {
				// Adding half of alpha rounds to nearest: alpha 128 with premultiplied 64 gives
				// (16320 + 64) / 128 = 128. Alpha 0 gives 0 instead of dividing by zero, and min
				// keeps a rounded result from passing 255.
				return alpha == 0 ? 0u : std::min (255u, (premultiplied * 255u + alpha / 2u) / alpha);
			};
			unsigned char* out = &rgba[(static_cast<std::size_t> (y) * wide + x) * 4];
			out[0] = static_cast<unsigned char> (straight ((pixel >> 16) & 0xff));
			out[1] = static_cast<unsigned char> (straight ((pixel >> 8) & 0xff));
			out[2] = static_cast<unsigned char> (straight (pixel & 0xff));
			out[3] = static_cast<unsigned char> (alpha);
		}
	}
	FILE* file = std::fopen (path.c_str (), "wb");
	if (!file)
		return false;
	const bool written = writeRGBA (file, rgba.data (), wide, high);
	// fclose is checked as well, since buffered bytes are only written there and that write can
	// fail.
	return std::fclose (file) == 0 && written;
}

double grain (int x, int y, unsigned seed)
{
	// A small integer hash: the same picture on every run and machine.
	uint32_t v = static_cast<uint32_t> (x) * 374761393u + static_cast<uint32_t> (y) * 668265263u + seed * 2246822519u;
	// Coordinates were cast to unsigned, so negative inputs and overflow wrap modulo 2^32 and
	// every run gives the same result. Shifting high bits down and multiplying again spreads small
	// input changes across the word.
	v = (v ^ (v >> 13)) * 1274126177u;
	v ^= v >> 16;
	// The low 24 bits over 2^24 give a value in [0, 1); the largest is 1 - 2^-24.
	return static_cast<double> (v & 0xffffffu) / static_cast<double> (0x1000000u);
}

void setColor (cairo_t* cr, const Rgb& color, double alpha)
{
	cairo_set_source_rgba (cr, color.r, color.g, color.b, alpha);
}

void roundedRectangle (cairo_t* cr, double x, double y, double width, double height, double radius)
{
	// new_sub_path keeps the first arc from being joined by a line to any current point. The
	// corners go clockwise from the top right, and close_path adds the last side.
	cairo_new_sub_path (cr);
	cairo_arc (cr, x + width - radius, y + radius, radius, degrees (-90), 0);
	cairo_arc (cr, x + width - radius, y + height - radius, radius, 0, degrees (90));
	cairo_arc (cr, x + radius, y + height - radius, radius, degrees (90), degrees (180));
	cairo_arc (cr, x + radius, y + radius, radius, degrees (180), degrees (270));
	cairo_close_path (cr);
}

void softShadow (cairo_t* cr, double x, double y, double width, double height, double radius, double spread,
                 double alpha)
{
	// steps + 1 rectangles are filled, largest first, each one point bigger than the next and at
	// alpha / (steps + 1). The middle gets every layer and the outer ring just one. Example:
	// spread 12 and alpha 0.55 give 13 layers of about 0.042, which build up to about 0.43 in the
	// middle.
	const int steps = static_cast<int> (std::ceil (spread));
	for (int i = steps; i >= 0; --i)
	{
		const double grow = static_cast<double> (i);
		roundedRectangle (cr, x - grow, y - grow, width + 2 * grow, height + 2 * grow, radius + grow);
		cairo_set_source_rgba (cr, 0, 0, 0, alpha / (steps + 1));
		cairo_fill (cr);
	}
}

void softDiscShadow (cairo_t* cr, double cx, double cy, double radius, double spread, double alpha)
{
	cairo_pattern_t* pattern = cairo_pattern_create_radial (cx, cy, radius * 0.6, cx, cy, radius + spread);
	cairo_pattern_add_color_stop_rgba (pattern, 0, 0, 0, 0, alpha);
	// The middle stop falls exactly at the disc's radius. Example: radius 4.5, spread 1.5 gives
	// (4.5 - 2.7) / (6 - 2.7) ≈ 0.545.
	cairo_pattern_add_color_stop_rgba (pattern, (radius - radius * 0.6) / (radius + spread - radius * 0.6), 0, 0, 0,
	                                   alpha * 0.8);
	cairo_pattern_add_color_stop_rgba (pattern, 1, 0, 0, 0, 0);
	cairo_set_source (cr, pattern);
	cairo_arc (cr, cx, cy, radius + spread, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (pattern);
}

namespace {

void textPath (cairo_t* cr, const std::string& text, double x, double y, double size, Align align, bool bold,
               bool italic, bool serif)
{
	cairo_select_font_face (cr, serif ? "DejaVu Serif" : "DejaVu Sans",
	                        italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
	                        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cr, size);
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.c_str (), &extents);
	// Subtracting x_bearing lines up the ink, not the glyph origin, with x. Centring then shifts
	// it by half the ink width, so text 40 points wide spans x - 20 to x + 20.
	double left = x - extents.x_bearing;
	if (align == Align::center)
		left = x - extents.x_bearing - extents.width / 2.;
	else if (align == Align::right)
		left = x - extents.x_bearing - extents.width;
	cairo_move_to (cr, left, y);
	cairo_text_path (cr, text.c_str ());
}

} // namespace

void drawText (cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color, Align align,
               bool bold, bool italic, bool serif, double alpha)
{
	// save and restore keep the font, colour and alpha from reaching later drawing; fill clears
	// the path.
	cairo_save (cr);
	textPath (cr, text, x, y, size, align, bold, italic, serif);
	setColor (cr, color, alpha);
	cairo_fill (cr);
	cairo_restore (cr);
}

void engraveText (cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color, Align align,
                  bool bold, bool italic, bool serif)
{
	// A white copy at 55%, 0.8 points lower, goes first, so only its lower edge shows under the
	// coloured text.
	drawText (cr, text, x, y + 0.8, size, {1, 1, 1}, align, bold, italic, serif, 0.55);
	drawText (cr, text, x, y, size, color, align, bold, italic, serif);
}

std::string spaced (const std::string& text)
{
	// Thin spaces would need a font that has them; plain ones read well at
	// the small sizes used.
	std::string result;
	// Neighbouring letters get one space between them, and a space becomes three: "AB C" gives "A
	// B   C".
	for (std::size_t i = 0; i < text.size (); ++i)
	{
		result += text[i];
		if (i + 1 < text.size () && text[i] != ' ' && text[i + 1] != ' ')
			result += ' ';
		else if (text[i] == ' ')
			result += "  ";
	}
	return result;
}

} // Artwork

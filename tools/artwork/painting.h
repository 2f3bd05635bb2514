// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing helpers shared by the artwork: an owned cairo image, colours,
// deterministic grain, shapes and text.

#include <cairo.h>

#include <memory>
#include <string>

namespace Artwork {

struct Rgb
{
	double r, g, b;
	Rgb mix (const Rgb& other, double amount) const
	{
		return {r + (other.r - r) * amount, g + (other.g - g) * amount, b + (other.b - b) * amount};
	}
	Rgb scaled (double factor) const { return {r * factor, g * factor, b * factor}; }
};

constexpr double kPi = 3.14159265358979323846;
constexpr double degrees (double angle) { return angle * kPi / 180.; }

/** An ARGB image surface and a cairo context on it, freed together. Drawing
 *  is in points; the surface has `scale` pixels per point (1 or 2). */
class Image
{
public:
	Image (int width, int height, double scale);
	~Image ();
	Image (const Image&) = delete;
	Image& operator= (const Image&) = delete;

	cairo_t* cr () const { return context; }
	cairo_surface_t* surface () const { return imageSurface; }
	int width () const { return w; }
	int height () const { return h; }
	double scale () const { return pixelsPerPoint; }
	int pixelWidth () const { return cairo_image_surface_get_width (imageSurface); }
	int pixelHeight () const { return cairo_image_surface_get_height (imageSurface); }
	/** Draws `other` with its top-left corner at (x, y). */
	void place (const Image& other, double x, double y);
	bool writePNG (const std::string& path) const;

private:
	int w, h;
	double pixelsPerPoint;
	cairo_surface_t* imageSurface;
	cairo_t* context;
};

/** A repeatable pseudo-random value in [0, 1) for integer coordinates. */
double grain (int x, int y, unsigned seed);

void setColor (cairo_t* cr, const Rgb& color, double alpha = 1.);
void roundedRectangle (cairo_t* cr, double x, double y, double width, double height, double radius);
/** A soft shadow of a rounded rectangle, built from stacked translucent
 *  outlines (no blur filter in cairo). */
void softShadow (cairo_t* cr, double x, double y, double width, double height, double radius, double spread,
                 double alpha);
/** A soft round shadow. */
void softDiscShadow (cairo_t* cr, double cx, double cy, double radius, double spread, double alpha);

enum class Align
{
	left,
	center,
	right
};

/** Text in the DejaVu family with its baseline at y. */
void drawText (cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color,
               Align align = Align::center, bool bold = false, bool italic = false, bool serif = false,
               double alpha = 1.);
/** Letters pressed into the surface: a light edge below, the colour on top. */
void engraveText (cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color,
                  Align align = Align::center, bool bold = false, bool italic = false, bool serif = false);
/** Widens the spacing of capital lettering. */
std::string spaced (const std::string& text);

} // Artwork

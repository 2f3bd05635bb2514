// SPDX-License-Identifier: GPL-3.0-or-later
// The knob film strips: a dark knurled skirt under a spun-metal cap, a black
// pointer on the cap and a light one on the skirt. Frame 0 is the minimum;
// frame i points at 135° + 270° · i / (frames − 1), angles measured from the
// positive x axis turning clockwise on screen (y grows downwards), which is
// how the knob control turns a value into an angle.

#include "artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Artwork {

namespace {

struct KnobStyle
{
	int size;          // frame width and height
	int frames;
	double skirtRadius;
	double capRadius;
	double tickInner;  // scale marks printed around the knob
	double tickOuter;
	bool topTick;      // a mark at 12 o'clock (off where a label sits on top)
	Rgb capTint;       // multiplied with the metal's brightness
	double capBrightness;
	unsigned seed;
};

constexpr double kStartAngle = 135.;
constexpr double kRangeAngle = 270.;

double pointerAngle (int frame, int frames)
{
	return degrees (kStartAngle + kRangeAngle * frame / (frames - 1));
}

// The cap does not turn with the value in any visible way (its rings are
// round and its sheen comes from the fixed light), so it is made once.
std::unique_ptr<Image> spunMetalCap (const KnobStyle& style, double scale)
{
	auto cap = std::make_unique<Image> (style.size, style.size, scale);
	cairo_surface_flush (cap->surface ());
	unsigned char* data = cairo_image_surface_get_data (cap->surface ());
	const int stride = cairo_image_surface_get_stride (cap->surface ());
	const double c = style.size / 2.;
	const double light = degrees (-50.); // from the top left
	for (int y = 0; y < cap->pixelHeight (); ++y)
	{
		for (int x = 0; x < cap->pixelWidth (); ++x)
		{
			const double dx = (x + 0.5) / scale - c, dy = (y + 0.5) / scale - c;
			const double r = std::hypot (dx, dy);
			const double coverage = std::clamp ((style.capRadius - r) * scale + 0.5, 0., 1.);
			if (coverage <= 0.)
				continue;
			const double theta = std::atan2 (dy, dx);
			// Spun metal shows a bright bow tie across the light's direction.
			const double sheen = std::pow (0.5 + 0.5 * std::cos (2. * (theta - light)), 3.);
			const double rings = grain (static_cast<int> (r * 3.), 11, style.seed) - 0.5;
			double value = style.capBrightness + 0.20 * sheen + 0.05 * rings - 0.08 * dy / style.capRadius;
			// A narrow bevel: lit above, shaded below.
			const double bevel = std::clamp ((r - (style.capRadius - 2.2)) / 2.2, 0., 1.);
			value += bevel * (-dy / std::max (r, 1.)) * 0.22;
			value = std::clamp (value, 0., 1.);
			uint32_t* pixel = reinterpret_cast<uint32_t*> (data + y * stride) + x;
			auto channel = [&] (double tint) {
				return static_cast<uint32_t> (std::lround (std::clamp (value * tint, 0., 1.) * coverage * 255.));
			};
			*pixel = (static_cast<uint32_t> (std::lround (coverage * 255.)) << 24) | (channel (style.capTint.r) << 16) |
			         (channel (style.capTint.g) << 8) | channel (style.capTint.b);
		}
	}
	cairo_surface_mark_dirty (cap->surface ());
	return cap;
}

void radialLine (cairo_t* cr, double cx, double cy, double angle, double inner, double outer)
{
	cairo_move_to (cr, cx + std::cos (angle) * inner, cy + std::sin (angle) * inner);
	cairo_line_to (cr, cx + std::cos (angle) * outer, cy + std::sin (angle) * outer);
}

void drawScale (cairo_t* cr, const KnobStyle& style, double c)
{
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	for (int mark = 0; mark <= 10; ++mark)
	{
		if (mark == 5 && !style.topTick)
			continue;
		const double angle = degrees (kStartAngle + kRangeAngle * mark / 10.);
		const bool end = mark == 0 || mark == 10;
		radialLine (cr, c, c, angle, style.tickInner, style.tickOuter + (end ? 1. : 0.));
		cairo_set_line_width (cr, end ? 2. : 1.3);
		setColor (cr, {0.16, 0.13, 0.11}, end ? 0.9 : 0.7);
		cairo_stroke (cr);
	}
}

void drawFrame (cairo_t* cr, const KnobStyle& style, const Image& cap, double angle)
{
	const double c = style.size / 2.;
	drawScale (cr, style, c);
	softDiscShadow (cr, c + 0.8, c + 2.2, style.skirtRadius, style.size / 24., 0.5);

	// Skirt: dark, with a lit upper rim.
	cairo_pattern_t* skirt = cairo_pattern_create_linear (0, c - style.skirtRadius, 0, c + style.skirtRadius);
	cairo_pattern_add_color_stop_rgb (skirt, 0, 0.33, 0.33, 0.35);
	cairo_pattern_add_color_stop_rgb (skirt, 1, 0.09, 0.09, 0.10);
	cairo_set_source (cr, skirt);
	cairo_arc (cr, c, c, style.skirtRadius, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (skirt);

	// Knurls turn with the knob.
	const int knurls = style.size > 60 ? 56 : 32;
	cairo_set_line_width (cr, style.size > 60 ? 1.1 : 0.8);
	for (int k = 0; k < knurls; ++k)
	{
		const double a = angle + 2 * kPi * k / knurls;
		radialLine (cr, c, c, a, style.capRadius + 1.5, style.skirtRadius - 0.6);
		const double lit = 0.5 - 0.5 * std::sin (a); // brighter towards the top
		cairo_set_source_rgba (cr, 1, 1, 1, 0.05 + 0.18 * lit);
		cairo_stroke (cr);
	}
	cairo_arc (cr, c, c, style.skirtRadius - 0.5, 0, 2 * kPi);
	cairo_set_line_width (cr, 1.);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.6);
	cairo_stroke (cr);

	// The skirt's pointer: a light line, readable from a distance.
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	radialLine (cr, c, c, angle, style.capRadius + 1.5, style.skirtRadius - 1.);
	cairo_set_line_width (cr, style.size > 60 ? 3. : 2.);
	cairo_set_source_rgb (cr, 0.96, 0.93, 0.84);
	cairo_stroke (cr);

	// Cap with its shadow ring, then the engraved pointer line.
	cairo_arc (cr, c, c + 0.8, style.capRadius + 0.8, 0, 2 * kPi);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.45);
	cairo_fill (cr);
	cairo_set_source_surface (cr, cap.surface (), 0, 0);
	cairo_paint (cr);

	const double width = style.size > 60 ? 3.4 : 2.2;
	radialLine (cr, c + 0.6, c + 0.8, angle, style.capRadius * 0.22, style.capRadius * 0.9);
	cairo_set_line_width (cr, width);
	cairo_set_source_rgba (cr, 1, 1, 1, 0.45);
	cairo_stroke (cr);
	radialLine (cr, c, c, angle, style.capRadius * 0.22, style.capRadius * 0.9);
	cairo_set_line_width (cr, width);
	cairo_set_source_rgb (cr, 0.07, 0.07, 0.08);
	cairo_stroke (cr);
}

std::unique_ptr<Image> knobStrip (const KnobStyle& style, double scale)
{
	auto strip = std::make_unique<Image> (style.size, style.size * style.frames, scale);
	const auto cap = spunMetalCap (style, scale);
	cairo_t* cr = strip->cr ();
	for (int frame = 0; frame < style.frames; ++frame)
	{
		cairo_save (cr);
		cairo_translate (cr, 0, frame * style.size);
		cairo_rectangle (cr, 0, 0, style.size, style.size);
		cairo_clip (cr);
		drawFrame (cr, style, *cap, pointerAngle (frame, style.frames));
		cairo_restore (cr);
	}
	return strip;
}

} // namespace

std::unique_ptr<Image> silverKnobStrip (double scale)
{
	// The label of a knob group overlaps the knob's top rows: nothing is drawn
	// in the top nine rows, and the bottom rows that the group clips stay
	// empty too.
	return knobStrip ({96, 63, 37., 29., 40., 43.5, false, {0.98, 0.99, 1.0}, 0.60, 1}, scale);
}

std::unique_ptr<Image> blueKnobStrip (double scale)
{
	return knobStrip ({42, 80, 16.5, 12., 17.8, 20., true, {0.42, 0.62, 1.0}, 0.55, 2}, scale);
}

} // Artwork

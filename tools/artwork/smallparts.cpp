// SPDX-License-Identifier: GPL-3.0-or-later
// The small pieces: the on/off indicator, the invisible hit area over the
// painted foot switch, and the toggle and slider art kept for other layouts.

#include "artwork.h"

#include <cmath>

namespace Artwork {

namespace {

// Paints a chrome bezel: a ring between inner and outer radii under a diagonal gradient, light at
// the top-left and dark at the bottom-right, then a thin dark outline.
void chromeRing (cairo_t* cr, double cx, double cy, double outer, double inner)
{
	cairo_pattern_t* ring = cairo_pattern_create_linear (cx - outer, cy - outer, cx + outer, cy + outer);
	cairo_pattern_add_color_stop_rgb (ring, 0, 0.97, 0.97, 0.98);
	cairo_pattern_add_color_stop_rgb (ring, 0.5, 0.62, 0.63, 0.66);
	cairo_pattern_add_color_stop_rgb (ring, 1, 0.30, 0.31, 0.33);
	cairo_set_source (cr, ring);
	cairo_arc (cr, cx, cy, outer, 0, 2 * kPi);
	// The inner circle is traced opposite to the outer one, so under cairo's default nonzero
	// winding rule the inner disc becomes a hole and only the ring is filled.
	cairo_arc_negative (cr, cx, cy, inner, 2 * kPi, 0);
	cairo_fill (cr);
	cairo_pattern_destroy (ring);
	cairo_arc (cr, cx, cy, outer - 0.5, 0, 2 * kPi);
	cairo_set_line_width (cr, 1.);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.45);
	cairo_stroke (cr);
}

// The radial gradient starts from a small circle up and to the left of centre, so the glass looks
// lit from above. Lit uses bright reds and unlit uses dark ones, and a white spot is layered over
// either.
void lens (cairo_t* cr, double cx, double cy, double radius, bool lit)
{
	cairo_pattern_t* glass = cairo_pattern_create_radial (cx - radius * 0.25, cy - radius * 0.3, radius * 0.1, cx, cy,
	                                                      radius);
	if (lit)
	{
		cairo_pattern_add_color_stop_rgb (glass, 0, 1.0, 0.86, 0.78);
		cairo_pattern_add_color_stop_rgb (glass, 0.35, 1.0, 0.22, 0.12);
		cairo_pattern_add_color_stop_rgb (glass, 1, 0.70, 0.02, 0.01);
	}
	else
	{
		cairo_pattern_add_color_stop_rgb (glass, 0, 0.50, 0.16, 0.14);
		cairo_pattern_add_color_stop_rgb (glass, 0.5, 0.30, 0.05, 0.04);
		cairo_pattern_add_color_stop_rgb (glass, 1, 0.16, 0.02, 0.02);
	}
	cairo_set_source (cr, glass);
	cairo_arc (cr, cx, cy, radius, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (glass);
	// A specular spot from the light above.
	cairo_pattern_t* spot = cairo_pattern_create_radial (cx - radius * 0.35, cy - radius * 0.45, 0, cx - radius * 0.35,
	                                                     cy - radius * 0.45, radius * 0.5);
	cairo_pattern_add_color_stop_rgba (spot, 0, 1, 1, 1, lit ? 0.9 : 0.55);
	cairo_pattern_add_color_stop_rgba (spot, 1, 1, 1, 1, 0);
	cairo_set_source (cr, spot);
	// The spot is filled through the lens circle, so it is cut off where it would cross the lens
	// edge. It fades to transparent at half the radius and is stronger when lit (0.9 against
	// 0.55).
	cairo_arc (cr, cx, cy, radius, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (spot);
}

} // namespace

// Two 32 × 32 frames are stacked in a 32 × 64 image: frame 0 (off, centred at y 16) on top and
// frame 1 (on, centred at y 48) below. Each frame paints its backdrop first, then the bezel and
// the lens over it.
std::unique_ptr<Image> redIndicator (double scale)
{
	auto image = std::make_unique<Image> (32, 64, scale);
	cairo_t* cr = image->cr ();
	for (int frame = 0; frame < 2; ++frame)
	{
		const bool lit = frame == 1;
		const double cx = 16., cy = 16. + 32. * frame;
		if (lit)
		{
			// The glow spills onto the enclosure around the bezel.
			cairo_pattern_t* glow = cairo_pattern_create_radial (cx, cy, 8., cx, cy, 16.);
			// The glow fades from 0.55 alpha at radius 8 to nothing at radius 16, half the frame's
			// width, so it never reaches the other frame. The bezel (radius 12.5) then hides its
			// strongest part.
			cairo_pattern_add_color_stop_rgba (glow, 0, 1, 0.15, 0.05, 0.55);
			cairo_pattern_add_color_stop_rgba (glow, 1, 1, 0.15, 0.05, 0);
			cairo_set_source (cr, glow);
			cairo_arc (cr, cx, cy, 16., 0, 2 * kPi);
			cairo_fill (cr);
			cairo_pattern_destroy (glow);
		}
		else
		{
			softDiscShadow (cr, cx + 0.5, cy + 1.2, 12.5, 2.5, 0.35);
		}
		chromeRing (cr, cx, cy, 12.5, 9.);
		// The lens radius equals the ring's inner radius (9), so the glass fills the bezel's hole
		// exactly.
		lens (cr, cx, cy, 9., lit);
	}
	return image;
}

// The 290 × 428 image holds two 214-high frames, each matching the foot switch box (290 × 214) in
// the layout.
std::unique_ptr<Image> transparentPedalHitArea (double scale)
{
	// Both frames stay fully transparent: the foot switch itself is part of
	// the background, this bitmap only gives the button its size.
	return std::make_unique<Image> (290, 428, scale);
}

std::unique_ptr<Image> toggleSwitch (double scale)
{
	auto image = std::make_unique<Image> (42, 84, scale);
	cairo_t* cr = image->cr ();
	for (int frame = 0; frame < 2; ++frame)
	{
		const double cx = 21., cy = 21. + 42. * frame;
		// Hex nut.
		cairo_new_path (cr);
		// Corners at 30° plus 60° steps with radius 11 put one corner straight above and one
		// straight below the centre. The first line_to after cairo_new_path acts as a move_to, so
		// no stray segment is drawn.
		for (int corner = 0; corner < 6; ++corner)
		{
			const double a = degrees (30. + 60. * corner);
			cairo_line_to (cr, cx + std::cos (a) * 11., cy + std::sin (a) * 11.);
		}
		cairo_close_path (cr);
		cairo_pattern_t* nut = cairo_pattern_create_linear (cx - 11, cy - 11, cx + 11, cy + 11);
		cairo_pattern_add_color_stop_rgb (nut, 0, 0.92, 0.92, 0.93);
		cairo_pattern_add_color_stop_rgb (nut, 1, 0.42, 0.43, 0.45);
		cairo_set_source (cr, nut);
		cairo_fill_preserve (cr);
		cairo_pattern_destroy (nut);
		cairo_set_source_rgba (cr, 0, 0, 0, 0.5);
		cairo_set_line_width (cr, 1.);
		cairo_stroke (cr);
		cairo_arc (cr, cx, cy, 5.5, 0, 2 * kPi);
		cairo_set_source_rgb (cr, 0.25, 0.25, 0.27);
		cairo_fill (cr);
		// The bat: down in frame 0 (off), up in frame 1 (on).
		const double direction = frame == 0 ? 1. : -1.;
		// The tip sits 17 from the centre and carries a ball of radius 4. In frame 0 it ends at y
		// 21 + 17 + 4 = 42, the bottom edge; in frame 1 it ends at 63 − 17 − 4 = 42, that frame's
		// top edge, so neither frame paints into the other.
		const double tipY = cy + direction * 17.;
		cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
		cairo_move_to (cr, cx, cy);
		cairo_line_to (cr, cx, tipY);
		cairo_set_line_width (cr, 6.);
		cairo_set_source_rgb (cr, 0.55, 0.56, 0.58);
		cairo_stroke (cr);
		cairo_move_to (cr, cx - 1., cy);
		cairo_line_to (cr, cx - 1., tipY);
		cairo_set_line_width (cr, 2.);
		cairo_set_source_rgba (cr, 1, 1, 1, 0.7);
		cairo_stroke (cr);
		cairo_arc (cr, cx, tipY, 4., 0, 2 * kPi);
		cairo_set_source_rgb (cr, 0.80, 0.81, 0.83);
		cairo_fill (cr);
	}
	return image;
}

std::unique_ptr<Image> sliderTrack (double scale)
{
	auto image = std::make_unique<Image> (32, 95, scale);
	cairo_t* cr = image->cr ();
	// Eleven tick pairs are spaced 8 apart, from y 7.5 to 87.5; marks 0, 5 and 10 are 7 long and
	// the others 4. Half-unit y values centre the 1-wide lines on a pixel row at scale 1.
	for (int mark = 0; mark <= 10; ++mark)
	{
		const double y = 7.5 + mark * 8.;
		const double length = mark % 5 == 0 ? 7. : 4.;
		cairo_move_to (cr, 2., y);
		cairo_line_to (cr, 2. + length, y);
		cairo_move_to (cr, 30., y);
		cairo_line_to (cr, 30. - length, y);
	}
	cairo_set_line_width (cr, 1.);
	cairo_set_source_rgba (cr, 0.15, 0.12, 0.10, 0.8);
	cairo_stroke (cr);
	roundedRectangle (cr, 13., 3., 6., 89., 3.);
	cairo_set_source_rgb (cr, 0.08, 0.08, 0.09);
	cairo_fill_preserve (cr);
	cairo_set_source_rgba (cr, 1, 1, 1, 0.5);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
	return image;
}

std::unique_ptr<Image> sliderHandle (double scale)
{
	auto image = std::make_unique<Image> (32, 15, scale);
	cairo_t* cr = image->cr ();
	// The half-unit inset puts the 1-wide outline on whole pixels inside the 32 × 15 image.
	roundedRectangle (cr, 1.5, 1.5, 29., 12., 3.);
	cairo_pattern_t* face = cairo_pattern_create_linear (0, 1, 0, 14);
	cairo_pattern_add_color_stop_rgb (face, 0, 0.90, 0.90, 0.91);
	cairo_pattern_add_color_stop_rgb (face, 1, 0.48, 0.49, 0.51);
	cairo_set_source (cr, face);
	cairo_fill_preserve (cr);
	cairo_pattern_destroy (face);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.6);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
	cairo_move_to (cr, 4., 7.5);
	cairo_line_to (cr, 28., 7.5);
	cairo_set_line_width (cr, 2.);
	cairo_set_source_rgb (cr, 0.1, 0.1, 0.1);
	cairo_stroke (cr);
	return image;
}

} // Artwork

// SPDX-License-Identifier: GPL-3.0-or-later
// The two backgrounds: a cream powder-coated enclosure on a dark pedalboard,
// the unit's name, side jacks, corner screws and the big brushed-steel foot
// switch under the invisible hit area. The controls background keeps the
// middle of the enclosure plain, since the left, right and options views put
// different knobs, labels and menus there; the about background prints the
// unit's card there instead.

#include "artwork.h"
#include "pedallayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Artwork {

namespace {

using namespace PedalLayout;

// Channel values are fractions of full intensity. The enclosure shader scales kCream per pixel,
// and shadeBox clamps any channel that goes past 1.
const Rgb kCream {0.925, 0.894, 0.820};
const Rgb kInk {0.10, 0.08, 0.07};
const Rgb kMaroon {0.42, 0.10, 0.09};

// Signed distance from a rounded rectangle's edge (negative inside).
double roundedBoxDistance (double px, double py, const Box& box, double radius)
{
	// qx and qy measure how far the point lies past the box shrunk by the radius on each axis.
	// Example: a 100 by 60 box with radius 10, point at its centre: qx = -40 and qy = -20, so
	// nothing is outside and the result is -20 - 10 = -30, the distance to the top and bottom
	// edges. A point 55 right of centre gives qx = 15, which is 5 outside.
	const double qx = std::fabs (px - box.centerX ()) - (box.width / 2. - radius);
	const double qy = std::fabs (py - box.centerY ()) - (box.height / 2. - radius);
	const double outside = std::hypot (std::max (qx, 0.), std::max (qy, 0.));
	return outside + std::min (std::max (qx, qy), 0.) - radius;
}

// A pixel of a shaded area: its centre in points, its place in pixels (for
// grain that stays as fine as the pixels).
struct Pixel
{
	// Points for shaders, so they work in layout coordinates at any scale; pixel indices for
	// grain, so a 2x image gets grain twice as fine rather than the 1x pattern enlarged.
	double x, y;
	int column, row;
};

// Calls shader(pixel) → colour for each pixel of the rounded box and blends
// the result over the image.
template <typename Shader>
void shadeBox (Image& image, const Box& box, double radius, Shader shader)
{
	// Cairo must finish pending drawing before its pixels are touched directly. The mark_dirty at
	// the end then tells it the memory changed outside its own drawing.
	cairo_surface_flush (image.surface ());
	unsigned char* data = cairo_image_surface_get_data (image.surface ());
	const int stride = cairo_image_surface_get_stride (image.surface ());
	const double s = image.scale ();
	// The scan reaches one pixel past the box on each side so partly covered edge pixels are
	// antialiased, and it is clamped to the image.
	const int x0 = std::max (0, static_cast<int> (box.x * s) - 1);
	const int x1 = std::min (image.pixelWidth (), static_cast<int> (box.right () * s) + 1);
	const int y0 = std::max (0, static_cast<int> (box.y * s) - 1);
	const int y1 = std::min (image.pixelHeight (), static_cast<int> (box.bottom () * s) + 1);
	for (int y = y0; y < y1; ++y)
	{
		for (int x = x0; x < x1; ++x)
		{
			const Pixel at {(x + 0.5) / s, (y + 0.5) / s, x, y};
			// Coverage is 0.5 minus the signed distance in pixels. A centre on the edge gets 0.5,
			// one at least half a pixel inside gets 1, and one half a pixel or more outside gets 0
			// and is skipped before the shader runs. Example at scale 2: a centre 0.1 points
			// outside is 0.2 pixels out, giving coverage 0.3.
			const double coverage = std::clamp (0.5 - roundedBoxDistance (at.x, at.y, box, radius) * s, 0., 1.);
			if (coverage <= 0.)
				continue;
			const Rgb color = shader (at);
			// ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so channels
			// are read by shifting. Rows are stride bytes apart, which can be more than four times
			// the width.
			uint32_t* pixel = reinterpret_cast<uint32_t*> (data + y * stride) + x;
			// Mixing the premultiplied channel underneath with value times coverage, and alpha by
			// the same weight, is the over operator for an opaque colour at that coverage, so the
			// channels stay premultiplied.
			auto blend = [&] (int shift, double value) {
				const double under = ((*pixel >> shift) & 0xff) / 255.;
				// Shaders may go above 1 or below 0. Unclamped, a value could round past 255 and
				// carry into the next channel after the shift.
				const double result = under * (1. - coverage) + std::clamp (value, 0., 1.) * coverage;
				return static_cast<uint32_t> (std::lround (result * 255.)) << shift;
			};
			const double underAlpha = (*pixel >> 24) / 255.;
			const uint32_t alpha = static_cast<uint32_t> (std::lround ((underAlpha * (1. - coverage) + coverage) * 255.));
			*pixel = (alpha << 24) | blend (16, color.r) | blend (8, color.g) | blend (0, color.b);
		}
	}
	cairo_surface_mark_dirty (image.surface ());
}

// With radius 0 and a box covering the whole image, every pixel centre lies at least half a pixel
// inside, so coverage is 1 everywhere and the backdrop comes out fully opaque.
void backdrop (Image& image)
{
	// A dark pedalboard: charcoal with a coarse weave.
	shadeBox (image, {0, 0, static_cast<double> (image.width ()), static_cast<double> (image.height ())}, 0.,
	          [&] (const Pixel& p) {
		          // Brightness falls off elliptically from (370, 340). At 520 points to the side,
		          // or 480 above or below, hypot is 1 and fall is 0.65.
		          const double fall = 1. - 0.35 * std::hypot ((p.x - 370.) / 520., (p.y - 340.) / 480.);
		          // Halving integer points gives 2-point cells in a checkerboard of plus and minus
		          // 0.012, plus per-pixel grain of at most 0.015 either way. Blue is raised 8% for
		          // a cool charcoal.
		          const int x = static_cast<int> (p.x), y = static_cast<int> (p.y);
		          const double weave =
		              ((x / 2 + y / 2) % 2 == 0 ? 0.012 : -0.012) + 0.03 * (grain (p.column, p.row, 5) - 0.5);
		          const double v = 0.16 * fall + weave;
		          return Rgb {v, v * 1.02, v * 1.08};
	          });
}

void enclosureBody (Image& image)
{
	cairo_t* cr = image.cr ();
	const Box& e = kEnclosure;
	// The shadow goes down first so the body covers all of it except the part spreading 12 points
	// around it, offset 3 right and 8 down.
	softShadow (cr, e.x + 3, e.y + 8, e.width, e.height, 28., 12., 0.55);
	// A slow fall of light from the top.
	shadeBox (image, e, 26., [&] (const Pixel& p) {
		// t runs from 0 at the top to 1 at the bottom, so light falls from 1.02 to 0.95. It is up
		// to 0.015 lower at the left and right edges, where the x term reaches one half.
		const double t = (p.y - e.y) / e.height;
		const double light = 1.02 - 0.07 * t - 0.03 * std::fabs ((p.x - e.centerX ()) / e.width);
		// Powder coat: sparse darker and lighter flecks.
		const double g = grain (p.column, p.row, 9);
		// Grain is spread over [0, 1), so roughly 7% of pixels get the dark fleck and roughly 4%
		// the light one.
		const double speckle = g < 0.07 ? -0.03 : (g > 0.96 ? 0.02 : 0.);
		return kCream.scaled (light + speckle);
	});
	// Rounded edge: a light rim above, a shaded one below.
	cairo_pattern_t* rim = cairo_pattern_create_linear (0, e.y, 0, e.bottom ());
	cairo_pattern_add_color_stop_rgba (rim, 0, 1, 1, 1, 0.85);
	cairo_pattern_add_color_stop_rgba (rim, 0.5, 1, 1, 1, 0.0);
	cairo_pattern_add_color_stop_rgba (rim, 0.5, 0, 0, 0, 0.0);
	cairo_pattern_add_color_stop_rgba (rim, 1, 0, 0, 0, 0.35);
	// Inset 2.5 with a 3-point line, the rim lies 1 to 4 points inside the body. That leaves the
	// outermost point for the dark hairline drawn next.
	roundedRectangle (cr, e.x + 2.5, e.y + 2.5, e.width - 5, e.height - 5, 24.);
	cairo_set_source (cr, rim);
	cairo_set_line_width (cr, 3.);
	cairo_stroke (cr);
	cairo_pattern_destroy (rim);
	roundedRectangle (cr, e.x + 0.5, e.y + 0.5, e.width - 1, e.height - 1, 26.);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.55);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
}

void screw (cairo_t* cr, double cx, double cy, double slotAngle)
{
	softDiscShadow (cr, cx + 0.5, cy + 1., 4.5, 1.5, 0.35);
	cairo_pattern_t* head = cairo_pattern_create_linear (cx - 5, cy - 5, cx + 5, cy + 5);
	cairo_pattern_add_color_stop_rgb (head, 0, 0.95, 0.95, 0.96);
	cairo_pattern_add_color_stop_rgb (head, 1, 0.45, 0.46, 0.48);
	cairo_set_source (cr, head);
	cairo_arc (cr, cx, cy, 4.5, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_set_line_width (cr, 1.2);
	cairo_set_source_rgba (cr, 0.15, 0.15, 0.16, 0.85);
	// Both perpendicular slots, 6 points long through the centre, go into one path and are stroked
	// once.
	for (double a : {slotAngle, slotAngle + kPi / 2.})
	{
		cairo_move_to (cr, cx - std::cos (a) * 3., cy - std::sin (a) * 3.);
		cairo_line_to (cr, cx + std::cos (a) * 3., cy + std::sin (a) * 3.);
	}
	cairo_stroke (cr);
}

void cornerScrews (cairo_t* cr)
{
	const Box& e = kEnclosure;
	// Each screw sits 17 points in from both edges of its corner, and each has a different slot
	// angle.
	screw (cr, e.x + 17, e.y + 17, 0.3);
	screw (cr, e.right () - 17, e.y + 17, 1.1);
	screw (cr, e.x + 17, e.bottom () - 17, 0.7);
	screw (cr, e.right () - 17, e.bottom () - 17, 0.1);
}

// A jack socket's nut sticking out of the enclosure's side.
void sideJack (cairo_t* cr, double edgeX, double cy, double direction)
{
	// direction picks the side: +1 puts the nut right of edgeX, -1 left of it. left and width keep
	// the width positive either way; for example, edgeX 100 with direction -1 gives left 86 and
	// width 14.
	const double outer = edgeX + direction * 14.;
	const double left = std::min (edgeX, outer), width = std::fabs (outer - edgeX);
	softShadow (cr, left, cy - 13 + 3, width, 26, 2., 3., 0.4);
	cairo_pattern_t* nut = cairo_pattern_create_linear (0, cy - 13, 0, cy + 13);
	cairo_pattern_add_color_stop_rgb (nut, 0, 0.55, 0.56, 0.58);
	// The bright stop at 0.3 puts the highlight above the middle, so the nut reads as round and
	// lit from above.
	cairo_pattern_add_color_stop_rgb (nut, 0.3, 0.93, 0.93, 0.94);
	cairo_pattern_add_color_stop_rgb (nut, 1, 0.32, 0.33, 0.35);
	cairo_rectangle (cr, left, cy - 13, width, 26);
	cairo_set_source (cr, nut);
	cairo_fill (cr);
	cairo_pattern_destroy (nut);
	for (double y : {cy - 6.5, cy + 6.5})
	{
		cairo_move_to (cr, left, y);
		cairo_line_to (cr, left + width, y);
	}
	cairo_set_source_rgba (cr, 0, 0, 0, 0.35);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
}

void printedVertical (cairo_t* cr, const std::string& text, double x, double y, double angle)
{
	// Translating before rotating turns the text about its anchor. save and restore keep the
	// rotation from reaching later drawing.
	cairo_save (cr);
	cairo_translate (cr, x, y);
	cairo_rotate (cr, angle);
	drawText (cr, text, 0, 0, 9., kInk, Align::center, true, false, false, 0.75);
	cairo_restore (cr);
}

void jacks (cairo_t* cr)
{
	const Box& e = kEnclosure;
	// INPUT is on the right edge and OUTPUT on the left, both at y 180. Each label sits 12 points
	// inside its edge: turned +90° on the right so it reads downwards, and -90° on the left so it
	// reads upwards.
	sideJack (cr, e.right (), 180., 1.);
	sideJack (cr, e.x, 180., -1.);
	printedVertical (cr, spaced ("INPUT"), e.right () - 12., 180., kPi / 2.);
	printedVertical (cr, spaced ("OUTPUT"), e.x + 12., 180., -kPi / 2.);
	// The power socket on top, at the right.
	cairo_rectangle (cr, 528., e.y - 10., 22., 11.);
	cairo_pattern_t* barrel = cairo_pattern_create_linear (528., 0, 550., 0);
	cairo_pattern_add_color_stop_rgb (barrel, 0, 0.05, 0.05, 0.06);
	cairo_pattern_add_color_stop_rgb (barrel, 0.4, 0.30, 0.30, 0.32);
	cairo_pattern_add_color_stop_rgb (barrel, 1, 0.04, 0.04, 0.05);
	cairo_set_source (cr, barrel);
	cairo_fill (cr);
	cairo_pattern_destroy (barrel);
	drawText (cr, "9V DC", 539., e.y + 14., 8.5, kInk, Align::center, true, false, false, 0.75);
}

void nameplate (cairo_t* cr)
{
	// The name is centred on the indicator's horizontal centre, with its baseline 50 points from
	// the top.
	engraveText (cr, "Brisvan", kIndicator.centerX (), 50., 34., kMaroon, Align::center, true, true, true);
}

void footer (cairo_t* cr)
{
	const double cx = kFootSwitch.centerX ();
	// Both lines are centred under the foot switch, with baselines 30 and 50 points below its
	// bottom edge.
	engraveText (cr, spaced ("STEREO CHORUS"), cx, kFootSwitch.bottom () + 30., 12., kInk, Align::center, true);
	drawText (cr, spaced ("ORBROOK AUDIO"), cx, kFootSwitch.bottom () + 50., 9., kMaroon, Align::center, true);
}

// Brushed metal screwed onto the enclosure: streaks along the plate, a broad
// sheen across it, a bevelled edge.
void brushedPlate (Image& image, const Box& plate, double radius, double brightness, unsigned seed)
{
	cairo_t* cr = image.cr ();
	softShadow (cr, plate.x + 2, plate.y + 6, plate.width, plate.height, radius, 7., 0.5);
	shadeBox (image, plate, radius, [&] (const Pixel& p) {
		// One grain term changes per pixel row and per 23-point band along it; the other changes
		// only with the row. Streaks therefore run along the plate, in short segments laid over
		// full-length lines.
		const double streak = 0.05 * (grain (static_cast<int> (p.x / 23.), p.row, seed) - 0.5) +
		                      0.035 * (grain (0, p.row, seed + 1) - 0.5);
		// The cosine covers 0.8 of a period across the width, shifted 0.9 radians. It is brightest
		// about 18% in from the left (0.9 / 1.6π) and darkest about 80% across.
		const double sheen = 0.10 * std::cos ((p.x - plate.x) / plate.width * kPi * 1.6 - 0.9);
		const double v = brightness + streak + sheen - 0.10 * (p.y - plate.y) / plate.height;
		return Rgb {v * 0.98, v * 0.99, v};
	});
	cairo_pattern_t* bevel = cairo_pattern_create_linear (0, plate.y, 0, plate.bottom ());
	cairo_pattern_add_color_stop_rgba (bevel, 0, 1, 1, 1, 0.9);
	cairo_pattern_add_color_stop_rgba (bevel, 1, 0, 0, 0, 0.55);
	// A 3-point stroke inset 1.5 lies between 0 and 3 points inside the edge. Its radius shrinks
	// by the same 1.5 so it follows the outer curve.
	roundedRectangle (cr, plate.x + 1.5, plate.y + 1.5, plate.width - 3, plate.height - 3, radius - 1.5);
	cairo_set_source (cr, bevel);
	cairo_set_line_width (cr, 3.);
	cairo_stroke (cr);
	cairo_pattern_destroy (bevel);
	roundedRectangle (cr, plate.x + 0.5, plate.y + 0.5, plate.width - 1, plate.height - 1, radius);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.6);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
	// Four screws sit 12 points in from each corner. Each slot angle is taken from the screw's
	// position, so no two match.
	for (double x : {plate.x + 12, plate.right () - 12})
		for (double y : {plate.y + 12, plate.bottom () - 12})
			screw (cr, x, y, 0.4 + x * 0.01 + y * 0.02);
}

void footSwitch (Image& image)
{
	cairo_t* cr = image.cr ();
	const Box plate {kFootSwitch.x + 2, kFootSwitch.y + 2, kFootSwitch.width - 4, kFootSwitch.height - 4};
	brushedPlate (image, plate, 18., 0.74, 21);

	// The rubber tread, ribbed across.
	const Box tread {plate.x + 24, plate.y + 22, plate.width - 48, plate.height - 44};
	// A fill one point larger and 50% black, drawn under the tread, leaves a dark rim around it.
	roundedRectangle (cr, tread.x - 1, tread.y - 1, tread.width + 2, tread.height + 2, 11.);
	cairo_set_source_rgba (cr, 0, 0, 0, 0.5);
	cairo_fill (cr);
	roundedRectangle (cr, tread.x, tread.y, tread.width, tread.height, 10.);
	cairo_set_source_rgb (cr, 0.11, 0.11, 0.12);
	cairo_fill (cr);
	// The clip keeps the ribs inside the tread, and restore drops it before later drawing.
	cairo_save (cr);
	roundedRectangle (cr, tread.x, tread.y, tread.width, tread.height, 10.);
	cairo_clip (cr);
	// Ribs start 9 points below the tread's top and repeat every 11 points while their top stays
	// more than 4 points above the bottom. Each rib is 5 points tall with a faint light line along
	// its top.
	for (double y = tread.y + 9.; y < tread.bottom () - 4.; y += 11.)
	{
		roundedRectangle (cr, tread.x + 10, y, tread.width - 20, 5., 2.5);
		cairo_set_source_rgb (cr, 0.19, 0.19, 0.21);
		cairo_fill (cr);
		cairo_move_to (cr, tread.x + 12, y + 0.5);
		cairo_line_to (cr, tread.right () - 12, y + 0.5);
		cairo_set_source_rgba (cr, 1, 1, 1, 0.12);
		cairo_set_line_width (cr, 1.);
		cairo_stroke (cr);
	}
	cairo_restore (cr);
}

// The unit's card on the about page: a lighter brushed plate with its name,
// version, maker, what it does and its licence.
void aboutCard (Image& image)
{
	// The card's centre x is 366, and every line below is centred there. Each baseline is an
	// offset from the card's top, so moving the box moves the text with it.
	const Box card {170, 124, 392, 228};
	brushedPlate (image, card, 10., 0.86, 31);
	cairo_t* cr = image.cr ();
	const double cx = card.centerX ();
	engraveText (cr, "Brisvan", cx, card.y + 46., 30., kMaroon, Align::center, true, true, true);
	engraveText (cr, spaced ("STEREO CHORUS"), cx, card.y + 68., 11., kInk, Align::center, true);
	cairo_move_to (cr, card.x + 60, card.y + 82.5);
	cairo_line_to (cr, card.right () - 60, card.y + 82.5);
	cairo_set_source_rgba (cr, kInk.r, kInk.g, kInk.b, 0.5);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
	engraveText (cr, "Version 1.0.0.001", cx, card.y + 104., 13., kInk);
	engraveText (cr, "Orbrook Audio", cx, card.y + 123., 13., kInk, Align::center, true);
	engraveText (cr, "Two chorus units, one for each output: a slow sine or", cx, card.y + 150., 11.5, kInk);
	engraveText (cr, "triangle wave sweeps a short feedback delay line.", cx, card.y + 166., 11.5, kInk);
	engraveText (cr, "Free software under the GNU General Public License,", cx, card.y + 192., 10.5, kInk);
	engraveText (cr, "version 3 or later (GPL-3.0-or-later).", cx, card.y + 207., 10.5, kInk);
}

// Each step paints over the ones before, so call order is stacking order. The opaque backdrop
// comes first because shadeBox blends onto existing pixels, then the body and the parts on it. The
// card comes before the foot switch, and the footer comes last.
std::unique_ptr<Image> pedal (bool aboutPage, double scale)
{
	// The image is kViewWidth by kViewHeight points, and scale times that in pixels.
	auto image = std::make_unique<Image> (kViewWidth, kViewHeight, scale);
	backdrop (*image);
	enclosureBody (*image);
	cairo_t* cr = image->cr ();
	jacks (cr);
	cornerScrews (cr);
	nameplate (cr);
	if (aboutPage)
		aboutCard (*image);
	footSwitch (*image);
	footer (cr);
	return image;
}

} // namespace

std::unique_ptr<Image> controlsBackground (double scale)
{
	// Without the card, which leaves the middle plain for the controls.
	return pedal (false, scale);
}

std::unique_ptr<Image> aboutBackground (double scale)
{
	// With the unit's card in the middle.
	return pedal (true, scale);
}

} // Artwork

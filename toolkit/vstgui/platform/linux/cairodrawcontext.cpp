// SPDX-License-Identifier: GPL-3.0-or-later
#include "cairodrawcontext.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI {
namespace Cairo {

namespace {

// An empty name falls back to "Sans" and a non-positive size to 12. Size is set in pango units: 14
// becomes 14 * PANGO_SCALE. Only bold and italic go into the description; makeLayout adds
// underline and strikethrough as attributes.
PangoFontDescription* makeFontDescription (const CFontDesc& font)
{
	PangoFontDescription* desc = pango_font_description_new ();
	pango_font_description_set_family (desc, font.getName ().empty () ? "Sans" : font.getName ().c_str ());
	// Sizes are in pixels (points of the view, before scaling).
	const double size = font.getSize () > 0. ? font.getSize () : 12.;
	pango_font_description_set_absolute_size (desc, size * PANGO_SCALE);
	if (font.getStyle () & kBoldFace)
		pango_font_description_set_weight (desc, PANGO_WEIGHT_BOLD);
	if (font.getStyle () & kItalicFace)
		pango_font_description_set_style (desc, PANGO_STYLE_ITALIC);
	return desc;
}

// The caller owns the returned layout and must g_object_unref it.
PangoLayout* makeLayout (cairo_t* cr, const CFontDesc& font, const char* text, bool antialias)
{
	PangoLayout* layout = pango_cairo_create_layout (cr);
	PangoFontDescription* desc = makeFontDescription (font);
	pango_layout_set_font_description (layout, desc);
	pango_font_description_free (desc);
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	// Metrics independent of the device scale, so text lays out the same at
	// every GUI scale.
	cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
	cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
	pango_cairo_context_set_font_options (pango_layout_get_context (layout), options);
	cairo_font_options_destroy (options);
	// The layout was made before the font options were set on its context, so it is told to pick
	// them up.
	pango_layout_context_changed (layout);
	if (font.getStyle () & (kUnderlineFace | kStrikethroughFace))
	{
		PangoAttrList* attrs = pango_attr_list_new ();
		if (font.getStyle () & kUnderlineFace)
			pango_attr_list_insert (attrs, pango_attr_underline_new (PANGO_UNDERLINE_SINGLE));
		if (font.getStyle () & kStrikethroughFace)
			pango_attr_list_insert (attrs, pango_attr_strikethrough_new (TRUE));
		pango_layout_set_attributes (layout, attrs);
		pango_attr_list_unref (attrs);
	}
	// A null text is laid out as empty; -1 lets pango find the NUL terminator.
	pango_layout_set_text (layout, text ? text : "", -1);
	return layout;
}

// cairo_matrix_init takes xx, yx, xy, yy, x0, y0, so a point (x, y) maps to (m11·x + m12·y + dx,
// m21·x + m22·y + dy).
cairo_matrix_t toCairo (const CGraphicsTransform& t)
{
	cairo_matrix_t m;
	cairo_matrix_init (&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	return m;
}

} // namespace

// One static 1×1 surface serves every call, only to give pango a cairo context. The logical width
// is converted from pango units: with PANGO_SCALE 1024, a width of 51200 gives 50.
CCoord measureText (const CFontDesc& font, const std::string& text)
{
	static cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1);
	cairo_t* cr = cairo_create (surface);
	PangoLayout* layout = makeLayout (cr, font, text.c_str (), true);
	PangoRectangle logical;
	pango_layout_get_extents (layout, nullptr, &logical);
	g_object_unref (layout);
	cairo_destroy (cr);
	return static_cast<CCoord> (logical.width) / PANGO_SCALE;
}

// The surface comes from the target's platform bitmap. Any target that is missing or not a cairo
// Bitmap draws onto a shared 1×1 dummy, so nothing reaches a real bitmap.
DrawContext::DrawContext (SharedPointer<CBitmap> target, double scale) : COffscreenContext (std::move (target), scale)
{
	auto* platform = bitmap ? dynamic_cast<Bitmap*> (bitmap->getPlatformBitmap ()) : nullptr;
	cairo_surface_t* surface = platform ? platform->getSurface () : nullptr;
	if (!surface)
	{
		// A dummy surface keeps every call valid.
		static cairo_surface_t* dummy = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1);
		surface = dummy;
	}
	cr = cairo_create (surface);
	applyTransformAndClip ();
}

DrawContext::~DrawContext () noexcept
{
	cairo_destroy (cr);
}

void DrawContext::applyTransformAndClip ()
{
	// Cairo clips only ever intersect, so the old clip is dropped before the new one is set.
	cairo_reset_clip (cr);
	cairo_identity_matrix (cr);
	const CRect& clip = current.clipRect;
	// The clip is set under the identity matrix, so clipRect is taken in device coordinates.
	// Setting the matrix first would transform the clip rectangle as well.
	cairo_rectangle (cr, clip.left, clip.top, clip.getWidth (), clip.getHeight ());
	cairo_clip (cr);
	cairo_matrix_t m = toCairo (current.transform);
	cairo_set_matrix (cr, &m);
}

// The color's alpha is scaled by the global alpha: 0.5 with a global alpha of 0.5 draws at 0.25.
void DrawContext::setSourceColor (const CColor& color)
{
	cairo_set_source_rgba (cr, color.normRed (), color.normGreen (), color.normBlue (),
	                       color.normAlpha () * current.globalAlpha);
}

void DrawContext::applyLineStyle ()
{
	cairo_set_line_width (cr, current.lineWidth);
	const auto& style = current.lineStyle;
	static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
	static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
	// The caps and joins tables are indexed by the enum's value, so their order must match the
	// enum.
	cairo_set_line_cap (cr, caps[style.getLineCap ()]);
	cairo_set_line_join (cr, joins[style.getLineJoin ()]);
	const auto& dashes = style.getDashLengths ();
	// An empty list turns dashing off; otherwise each dash is a multiple of the line width, so {2,
	// 1} at width 3 becomes {6, 3}.
	if (dashes.empty ())
		cairo_set_dash (cr, nullptr, 0, 0.);
	else
	{
		std::vector<double> scaled;
		for (auto d : dashes)
			scaled.push_back (d * current.lineWidth);
		cairo_set_dash (cr, scaled.data (), static_cast<int> (scaled.size ()), style.getDashPhase ());
	}
}

void DrawContext::applyAntialias ()
{
	// Only the antialiasing mode counts here; the integral flag is stripped before comparing.
	cairo_set_antialias (cr, current.drawMode.modeIgnoringIntegralMode () == kAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT
	                                                                                       : CAIRO_ANTIALIAS_NONE);
}

void DrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	applyAntialias ();
	applyLineStyle ();
	setSourceColor (current.frameColor);
	const CCoord a = pixelAlign ();
	cairo_move_to (cr, start.x + a, start.y + a);
	cairo_line_to (cr, end.x + a, end.y + a);
	cairo_stroke (cr);
}

// The path is built once and then filled, stroked or both. fill_preserve keeps it for the stroke,
// and the last new_path drops a path left over after a fill alone.
void DrawContext::drawPolygon (const PointList& points, CDrawStyle style)
{
	if (points.empty ())
		return;
	applyAntialias ();
	cairo_new_path (cr);
	cairo_move_to (cr, points[0].x, points[0].y);
	for (size_t i = 1; i < points.size (); ++i)
		cairo_line_to (cr, points[i].x, points[i].y);
	if (style != kDrawStroked)
	{
		setSourceColor (current.fillColor);
		cairo_fill_preserve (cr);
	}
	if (style != kDrawFilled)
	{
		applyLineStyle ();
		setSourceColor (current.frameColor);
		cairo_stroke (cr);
	}
	cairo_new_path (cr);
}

void DrawContext::drawRect (const CRect& rect, CDrawStyle style)
{
	applyAntialias ();
	CRect r (rect);
	// Normalizing swaps inverted corners so the width and height are not negative.
	r.normalize ();
	if (style != kDrawStroked)
	{
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		setSourceColor (current.fillColor);
		cairo_fill (cr);
	}
	if (style != kDrawFilled)
	{
		applyLineStyle ();
		const CCoord a = pixelAlign ();
		// In integral mode a stroke runs along the pixel centres just inside
		// the rectangle's right and bottom edges.
		const CCoord shrink = current.drawMode.integralMode () ? 1. : 0.;
		cairo_rectangle (cr, r.left + a, r.top + a, r.getWidth () - shrink, r.getHeight () - shrink);
		setSourceColor (current.frameColor);
		cairo_stroke (cr);
	}
}

void DrawContext::drawPoint (const CPoint& point, const CColor& color)
{
	// Save and restore keep the forced no-antialias setting and the source color from leaking into
	// later drawing.
	cairo_save (cr);
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_NONE);
	setSourceColor (color);
	cairo_rectangle (cr, point.x, point.y, 1., 1.);
	cairo_fill (cr);
	cairo_restore (cr);
}

void DrawContext::clearRect (const CRect& rect)
{
	cairo_save (cr);
	// CLEAR makes the covered pixels fully transparent whatever the source; restore brings the old
	// operator back.
	cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_fill (cr);
	cairo_restore (cr);
}

void DrawContext::drawBitmap (CBitmap* source, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!source)
		return;
	// The pixels that suit the scale the bitmap is drawn at, `s` per point.
	double s = 1.;
	// The bitmap may pick a representation with s pixels per point, so all pixel offsets below are
	// multiplied by s.
	auto* platform = dynamic_cast<Bitmap*> (source->getPlatformBitmapForScale (deviceScale (), s));
	if (!platform)
		return;
	cairo_save (cr);
	cairo_rectangle (cr, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	cairo_clip (cr);
	const CPoint bitmapSize = source->getSize ();
	// This is what is left of the bitmap after the offset, capped by the destination. A 300-wide
	// bitmap at offset 250 in a 100-wide destination gives a width of 50.
	const double width = std::min (dest.getWidth (), bitmapSize.x - offset.x);
	const double height = std::min (dest.getHeight (), bitmapSize.y - offset.y);
	cairo_surface_t* part = nullptr;
	if (offset.x >= 0. && offset.y >= 0. && width > 0. && height > 0.)
	{
		// Only the part that is shown is the source, so when the drawing is
		// scaled the neighbouring frames of a film strip do not bleed in at
		// the edges.
		part = cairo_surface_create_for_rectangle (platform->getSurface (), offset.x * s, offset.y * s, width * s,
		                                           height * s);
		cairo_rectangle (cr, dest.left, dest.top, width, height);
		cairo_clip (cr);
		cairo_translate (cr, dest.left, dest.top);
		cairo_scale (cr, 1. / s, 1. / s);
		cairo_set_source_surface (cr, part, 0, 0);
		cairo_pattern_set_extend (cairo_get_source (cr), CAIRO_EXTEND_PAD);
	}
	else
	{
		// With a negative offset, or nothing left to show, the whole surface is placed shifted
		// instead. EXTEND_NONE leaves the area outside it untouched.
		cairo_translate (cr, dest.left - offset.x, dest.top - offset.y);
		cairo_scale (cr, 1. / s, 1. / s);
		cairo_set_source_surface (cr, platform->getSurface (), 0, 0);
		cairo_pattern_set_extend (cairo_get_source (cr), CAIRO_EXTEND_NONE);
	}
	cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
	cairo_paint_with_alpha (cr, static_cast<double> (alpha) * current.globalAlpha);
	cairo_restore (cr);
	// The sub-surface is destroyed only after restore has let go of the source pattern that used
	// it.
	if (part)
		cairo_surface_destroy (part);
}

void DrawContext::drawBitmapScaled (CBitmap* source, const CRect& dest, float alpha)
{
	if (!source || source->getWidth () <= 0. || source->getHeight () <= 0.)
		return;
	// The larger stretch picks the resolution so that neither axis is drawn from too few pixels.
	const double stretch = std::max (dest.getWidth () / source->getWidth (), dest.getHeight () / source->getHeight ());
	double s = 1.;
	auto* platform = dynamic_cast<Bitmap*> (source->getPlatformBitmapForScale (deviceScale (stretch), s));
	if (!platform)
		return;
	cairo_save (cr);
	cairo_rectangle (cr, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	cairo_clip (cr);
	cairo_translate (cr, dest.left, dest.top);
	// A 100-wide bitmap drawn 200 wide with s = 2 scales by 200 / 100 / 2 = 1, one bitmap pixel
	// per device unit. Each axis is scaled on its own, so aspect ratio is not kept.
	cairo_scale (cr, dest.getWidth () / source->getWidth () / s, dest.getHeight () / source->getHeight () / s);
	cairo_set_source_surface (cr, platform->getSurface (), 0, 0);
	cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
	cairo_paint_with_alpha (cr, static_cast<double> (alpha) * current.globalAlpha);
	cairo_restore (cr);
}

void DrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign, bool antialias)
{
	if (!string || !*string || !current.font)
		return;
	cairo_save (cr);
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_clip (cr);
	PangoLayout* layout = makeLayout (cr, *current.font, string, antialias);
	PangoRectangle logical;
	pango_layout_get_extents (layout, nullptr, &logical);
	const double width = static_cast<double> (logical.width) / PANGO_SCALE;
	const double height = static_cast<double> (logical.height) / PANGO_SCALE;
	double x = rect.left;
	// Left alignment keeps x at rect.left. With left 10, width 100 and text 40 wide, centring
	// gives 40 and right alignment gives 70.
	if (hAlign == kCenterText)
		x = rect.left + (rect.getWidth () - width) / 2.;
	else if (hAlign == kRightText)
		x = rect.right - width;
	// The logical height is always centred vertically; text outside the rect is clipped away.
	const double y = rect.top + (rect.getHeight () - height) / 2.;
	setSourceColor (current.fontColor);
	cairo_move_to (cr, x, y);
	pango_cairo_show_layout (cr, layout);
	g_object_unref (layout);
	cairo_restore (cr);
}

void DrawContext::drawString (UTF8StringPtr string, const CPoint& where, bool antialias)
{
	if (!string || !*string || !current.font)
		return;
	PangoLayout* layout = makeLayout (cr, *current.font, string, antialias);
	const double baseline = static_cast<double> (pango_layout_get_baseline (layout)) / PANGO_SCALE;
	setSourceColor (current.fontColor);
	// where.y is the first line's baseline; the layout is drawn from its top, so it is moved up by
	// the baseline distance. This overload does not clip.
	cairo_move_to (cr, where.x, where.y - baseline);
	pango_cairo_show_layout (cr, layout);
	g_object_unref (layout);
}

CCoord DrawContext::getStringWidth (UTF8StringPtr string)
{
	// Unlike drawString, an empty string is still measured, which gives 0.
	if (!string || !current.font)
		return 0.;
	return measureText (*current.font, string);
}

void DrawContext::addPath (const CGraphicsPath& path, const CGraphicsTransform* transformation)
{
	cairo_save (cr);
	// The extra transform is applied inside save, so the points are turned into device space as
	// they are added and the matrix is restored afterwards.
	if (transformation)
	{
		cairo_matrix_t m = toCairo (*transformation);
		cairo_transform (cr, &m);
	}
	cairo_new_path (cr);
	for (const auto& e : path.getElements ())
	{
		switch (e.type)
		{
			case CGraphicsPath::Element::kBeginSubpath: cairo_move_to (cr, e.p1.x, e.p1.y); break;
			case CGraphicsPath::Element::kLine:
				// A line with no current point starts a new subpath at its end point.
				if (cairo_has_current_point (cr))
					cairo_line_to (cr, e.p1.x, e.p1.y);
				else
					cairo_move_to (cr, e.p1.x, e.p1.y);
				break;
			case CGraphicsPath::Element::kBezierCurve:
				// A curve with no current point starts at its first control point.
				if (!cairo_has_current_point (cr))
					cairo_move_to (cr, e.p1.x, e.p1.y);
				cairo_curve_to (cr, e.p1.x, e.p1.y, e.p2.x, e.p2.y, e.p3.x, e.p3.y);
				break;
			case CGraphicsPath::Element::kArc:
			case CGraphicsPath::Element::kEllipse:
			{
				const CRect& r = e.rect;
				// Arcs and ellipses are traced on the unit circle, scaled to the rect, so unequal
				// sides give ellipses; empty rects add nothing.
				if (r.getWidth () <= 0. || r.getHeight () <= 0.)
					break;
				cairo_save (cr);
				cairo_translate (cr, r.left + r.getWidth () / 2., r.top + r.getHeight () / 2.);
				cairo_scale (cr, r.getWidth () / 2., r.getHeight () / 2.);
				if (e.type == CGraphicsPath::Element::kEllipse)
				{
					cairo_new_sub_path (cr);
					cairo_arc (cr, 0., 0., 1., 0., 2. * M_PI);
					cairo_close_path (cr);
				}
				else
				{
					// Angles are converted from degrees to radians. In y-down space, cairo's
					// increasing angles turn clockwise, hence cairo_arc for clockwise.
					const double a1 = e.startAngle * M_PI / 180.;
					const double a2 = e.endAngle * M_PI / 180.;
					if (e.clockwise)
						cairo_arc (cr, 0., 0., 1., a1, a2);
					else
						cairo_arc_negative (cr, 0., 0., 1., a1, a2);
				}
				// The inner restore undoes the scaling so later elements are not distorted.
				cairo_restore (cr);
				break;
			}
			case CGraphicsPath::Element::kRect:
				cairo_rectangle (cr, e.rect.left, e.rect.top, e.rect.getWidth (), e.rect.getHeight ());
				break;
			case CGraphicsPath::Element::kRoundRect:
			{
				const CRect& r = e.rect;
				// The radius is clamped to half the shorter side: a 40×20 rect with radius 15 uses
				// 10, and a negative radius becomes 0.
				const double radius =
				    std::max (0., std::min (e.radius, std::min (r.getWidth (), r.getHeight ()) / 2.));
				cairo_new_sub_path (cr);
				cairo_arc (cr, r.right - radius, r.top + radius, radius, -M_PI / 2., 0.);
				cairo_arc (cr, r.right - radius, r.bottom - radius, radius, 0., M_PI / 2.);
				cairo_arc (cr, r.left + radius, r.bottom - radius, radius, M_PI / 2., M_PI);
				cairo_arc (cr, r.left + radius, r.top + radius, radius, M_PI, 1.5 * M_PI);
				cairo_close_path (cr);
				break;
			}
			case CGraphicsPath::Element::kCloseSubpath: cairo_close_path (cr); break;
		}
	}
	cairo_restore (cr); // the path stays, in device space
}

void DrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* transformation)
{
	if (!path)
		return;
	applyAntialias ();
	addPath (*path, transformation);
	// The fill rule matters only for fills. Both stroke and fill consume the path.
	if (mode == kPathStroked)
	{
		applyLineStyle ();
		setSourceColor (current.frameColor);
		cairo_stroke (cr);
	}
	else
	{
		cairo_set_fill_rule (cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
		setSourceColor (current.fillColor);
		cairo_fill (cr);
	}
}

// Takes ownership of the pattern and destroys it at the end. Stop alphas are scaled by the global
// alpha, like the solid colors.
void DrawContext::fillWithPattern (CGraphicsPath* path, cairo_pattern_t* pattern, const CGradient& gradient,
                                   bool evenOdd, CGraphicsTransform* transformation)
{
	for (const auto& stop : gradient.getColorStops ())
	{
		const CColor& c = stop.second;
		cairo_pattern_add_color_stop_rgba (pattern, stop.first, c.normRed (), c.normGreen (), c.normBlue (),
		                                   c.normAlpha () * current.globalAlpha);
	}
	applyAntialias ();
	addPath (*path, transformation);
	cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	// The gradient's points are in the same coordinates as the path's.
	if (transformation)
	{
		// The pattern matrix maps user space to pattern space, so the inverse of the path's
		// transform places the gradient under that same transform.
		cairo_matrix_t m = toCairo (transformation->inverse ());
		cairo_pattern_set_matrix (pattern, &m);
	}
	cairo_set_source (cr, pattern);
	cairo_fill (cr);
	cairo_pattern_destroy (pattern);
}

void DrawContext::fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                      const CPoint& endPoint, bool evenOdd, CGraphicsTransform* transformation)
{
	if (!path)
		return;
	cairo_pattern_t* pattern = cairo_pattern_create_linear (startPoint.x, startPoint.y, endPoint.x, endPoint.y);
	fillWithPattern (path, pattern, gradient, evenOdd, transformation);
}

void DrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                      CCoord radius, const CPoint& originOffset, bool evenOdd,
                                      CGraphicsTransform* transformation)
{
	if (!path)
		return;
	// The gradient runs from a zero-radius circle at center + originOffset to the circle of the
	// given radius around center.
	cairo_pattern_t* pattern = cairo_pattern_create_radial (center.x + originOffset.x, center.y + originOffset.y, 0.,
	                                                        center.x, center.y, radius);
	fillWithPattern (path, pattern, gradient, evenOdd, transformation);
}

void DrawContext::flush ()
{
	// This pushes pending drawing into the target's memory before anyone reads its pixels.
	cairo_surface_flush (cairo_get_target (cr));
}

} // namespace Cairo
} // namespace VSTGUI

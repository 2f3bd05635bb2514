// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdiplusdrawcontext.h"

#include "gdiplusbitmap.h"
#include "gdiplusfonts.h"
#include "gdiplusheaders.h"

#include <cmath>
#include <vector>

namespace VSTGUI {
namespace GdiPlus {

namespace {

Gdiplus::Color toGdi (const CColor& color, float alpha)
{
	const double a = std::clamp (color.normAlpha () * alpha, 0., 1.);
	return Gdiplus::Color (static_cast<BYTE> (std::lround (a * 255.)), color.red, color.green, color.blue);
}

// The caller owns the returned matrix; each caller here holds it in a unique_ptr.
Gdiplus::Matrix* toGdi (const CGraphicsTransform& t)
{
	return new Gdiplus::Matrix (static_cast<Gdiplus::REAL> (t.m11), static_cast<Gdiplus::REAL> (t.m21),
	                            static_cast<Gdiplus::REAL> (t.m12), static_cast<Gdiplus::REAL> (t.m22),
	                            static_cast<Gdiplus::REAL> (t.dx), static_cast<Gdiplus::REAL> (t.dy));
}

Gdiplus::PointF toGdi (const CPoint& p)
{
	return {static_cast<Gdiplus::REAL> (p.x), static_cast<Gdiplus::REAL> (p.y)};
}

Gdiplus::RectF toGdi (const CRect& r)
{
	return {static_cast<Gdiplus::REAL> (r.left), static_cast<Gdiplus::REAL> (r.top),
	        static_cast<Gdiplus::REAL> (r.getWidth ()), static_cast<Gdiplus::REAL> (r.getHeight ())};
}

// Null for bitmaps of another back end or for null input, so drawing them is skipped.
Gdiplus::Bitmap* gdiBitmapOf (IPlatformBitmap* pixels)
{
	auto* platform = dynamic_cast<Bitmap*> (pixels);
	return platform ? platform->getGdiBitmap () : nullptr;
}

// Sweep of an arc from `start` to `end` degrees the way the path asks:
// clockwise sweeps are positive and less than a turn, as are
// counter-clockwise ones negative.
double sweepOf (double start, double end, bool clockwise)
{
	// Worked: start 350 and end 10 clockwise give -340, raised to 20. Counter-clockwise from 10 to
	// 350 gives 340, lowered to -20. Equal angles give a sweep of 0 either way.
	double sweep = end - start;
	if (clockwise)
		while (sweep < 0.)
			sweep += 360.;
	else
		while (sweep > 0.)
			sweep -= 360.;
	return sweep;
}

// Angles run from the positive x axis towards positive y, which points down: in the rect
// 0,0,10,20, 90 degrees gives (5, 20), the bottom middle.
CPoint pointOnEllipse (const CRect& r, double degrees)
{
	const double radians = degrees * M_PI / 180.;
	return {r.left + r.getWidth () / 2. * (1. + std::cos (radians)),
	        r.top + r.getHeight () / 2. * (1. + std::sin (radians))};
}

// Replays the path into GDI+ figures and tracks the current point between separate Add calls.
// While hasCurrent is false, the next segment starts a new figure instead of joining on.
void addPath (Gdiplus::GraphicsPath& out, const CGraphicsPath& path)
{
	CPoint current;
	bool hasCurrent = false;
	CPoint subpathStart;
	auto startFigure = [&] (const CPoint& at) {
		out.StartFigure ();
		current = subpathStart = at;
		hasCurrent = true;
	};
	for (const auto& e : path.getElements ())
	{
		switch (e.type)
		{
			case CGraphicsPath::Element::kBeginSubpath: startFigure (e.p1); break;
			case CGraphicsPath::Element::kLine:
				// A line with no current point only moves there, as a move-to would.
				if (!hasCurrent)
					startFigure (e.p1);
				else
					out.AddLine (toGdi (current), toGdi (e.p1));
				current = e.p1;
				break;
			case CGraphicsPath::Element::kBezierCurve:
				// A curve with no current point starts from its first control point.
				if (!hasCurrent)
					startFigure (e.p1);
				out.AddBezier (toGdi (current), toGdi (e.p1), toGdi (e.p2), toGdi (e.p3));
				current = e.p3;
				break;
			case CGraphicsPath::Element::kArc:
			{
				// Degenerate arcs add nothing and leave the current point as it was.
				if (e.rect.getWidth () <= 0. || e.rect.getHeight () <= 0.)
					break;
				// A line from the current point to the arc's start, as in any
				// path; GDI+ adds it within the figure.
				if (hasCurrent)
					out.AddLine (toGdi (current), toGdi (pointOnEllipse (e.rect, e.startAngle)));
				else
					startFigure (pointOnEllipse (e.rect, e.startAngle));
				const double sweep = sweepOf (e.startAngle, e.endAngle, e.clockwise);
				out.AddArc (toGdi (e.rect), static_cast<Gdiplus::REAL> (e.startAngle),
				            static_cast<Gdiplus::REAL> (sweep));
				// The arc's end becomes the current point for the next segment.
				current = pointOnEllipse (e.rect, e.startAngle + sweep);
				break;
			}
			case CGraphicsPath::Element::kEllipse:
				if (e.rect.getWidth () <= 0. || e.rect.getHeight () <= 0.)
					break;
				out.AddEllipse (toGdi (e.rect));
				// Ellipses, rectangles and rounded rectangles are closed shapes of their own, so
				// whatever follows starts a fresh figure.
				hasCurrent = false;
				break;
			case CGraphicsPath::Element::kRect:
				out.AddRectangle (toGdi (e.rect));
				hasCurrent = false;
				break;
			case CGraphicsPath::Element::kRoundRect:
			{
				const CRect& r = e.rect;
				// The radius is clamped to half the shorter side: a 40 by 20 rectangle asked for
				// radius 15 gets 10. A radius of 0 or below gives a plain rectangle.
				const double radius = std::max (0., std::min (e.radius, std::min (r.getWidth (), r.getHeight ()) / 2.));
				out.StartFigure ();
				if (radius <= 0.)
					out.AddRectangle (toGdi (r));
				else
				{
					const auto d = static_cast<Gdiplus::REAL> (2. * radius);
					const auto left = static_cast<Gdiplus::REAL> (r.left);
					const auto top = static_cast<Gdiplus::REAL> (r.top);
					const auto right = static_cast<Gdiplus::REAL> (r.right);
					const auto bottom = static_cast<Gdiplus::REAL> (r.bottom);
					// Four quarter arcs run clockwise from the top-right corner, and GDI+ joins
					// consecutive arcs of one figure with straight edges.
					out.AddArc (right - d, top, d, d, 270.f, 90.f);
					out.AddArc (right - d, bottom - d, d, d, 0.f, 90.f);
					out.AddArc (left, bottom - d, d, d, 90.f, 90.f);
					out.AddArc (left, top, d, d, 180.f, 90.f);
					out.CloseFigure ();
				}
				hasCurrent = false;
				break;
			}
			case CGraphicsPath::Element::kCloseSubpath:
				out.CloseFigure ();
				current = subpathStart;
				hasCurrent = false;
				break;
		}
	}
}

// Gradient stops as GDI+ wants them: from position 0 to position 1, the end
// colours repeated up to the ends.
void gradientStops (const CGradient& gradient, float alpha, double from, double to, std::vector<Gdiplus::Color>& colors,
                    std::vector<Gdiplus::REAL>& positions)
{
	// Stop positions are mapped from the span from..to onto 0..1. Worked, with from 0 and to 1:
	// red at 0.2 and blue at 0.8 become red at 0, red at 0.2, blue at 0.8 and blue at 1, so the
	// list starts at 0 and ends at 1.
	const auto& stops = gradient.getColorStops ();
	const double span = to - from;
	for (const auto& stop : stops)
	{
		// A zero or negative span puts every stop at 0.
		const double at = span > 0. ? std::clamp ((stop.first - from) / span, 0., 1.) : 0.;
		if (positions.empty () && at > 0.)
		{
			colors.push_back (toGdi (stop.second, alpha));
			positions.push_back (0.f);
		}
		colors.push_back (toGdi (stop.second, alpha));
		positions.push_back (static_cast<Gdiplus::REAL> (at));
	}
	if (!positions.empty () && positions.back () < 1.f)
	{
		colors.push_back (colors.back ());
		positions.push_back (1.f);
	}
}

} // namespace

// graphics exists only when the target's platform bitmap belongs to this back end and GDI+ is
// running; otherwise every drawing call below returns at once.
DrawContext::DrawContext (SharedPointer<CBitmap> target, double scale) : COffscreenContext (std::move (target), scale)
{
	if (Gdiplus::Bitmap* surface = gdiBitmapOf (bitmap ? bitmap->getPlatformBitmap () : nullptr);
	    surface && session.ok ())
	{
		graphics.reset (Gdiplus::Graphics::FromImage (surface));
		if (graphics && graphics->GetLastStatus () != Gdiplus::Ok)
			graphics.reset ();
	}
	if (graphics)
	{
		// Pixel centres at half coordinates, as the other back ends have them.
		graphics->SetPixelOffsetMode (Gdiplus::PixelOffsetModeHalf);
		graphics->SetInterpolationMode (Gdiplus::InterpolationModeHighQualityBilinear);
		graphics->SetCompositingQuality (Gdiplus::CompositingQualityHighQuality);
		applyTransformAndClip ();
	}
}

DrawContext::~DrawContext () noexcept
{
	graphics.reset ();
}

void DrawContext::applyTransformAndClip ()
{
	if (!graphics)
		return;
	// The transform is reset first so the clip rectangle is taken in untransformed coordinates;
	// GDI+ keeps the clip in device space, so the transform set afterwards does not move it.
	graphics->ResetTransform ();
	graphics->SetClip (toGdi (current.clipRect));
	std::unique_ptr<Gdiplus::Matrix> m (toGdi (current.transform));
	graphics->SetTransform (m.get ());
}

void DrawContext::applyAntialias ()
{
	// Called by each drawing method because the draw mode can change between calls; integral mode
	// has no effect on smoothing.
	graphics->SetSmoothingMode (current.drawMode.modeIgnoringIntegralMode () == kAntiAliasing
	                                ? Gdiplus::SmoothingModeAntiAlias
	                                : Gdiplus::SmoothingModeNone);
}

std::unique_ptr<Gdiplus::Pen> DrawContext::makePen () const
{
	auto pen = std::make_unique<Gdiplus::Pen> (toGdi (current.frameColor, current.globalAlpha),
	                                           static_cast<Gdiplus::REAL> (current.lineWidth));
	const auto& style = current.lineStyle;
	// The three tables are indexed by the style's cap and join values, so they follow those
	// values' order; square caps get flat dash caps.
	static const Gdiplus::LineCap caps[] = {Gdiplus::LineCapFlat, Gdiplus::LineCapRound, Gdiplus::LineCapSquare};
	static const Gdiplus::DashCap dashCaps[] = {Gdiplus::DashCapFlat, Gdiplus::DashCapRound, Gdiplus::DashCapFlat};
	static const Gdiplus::LineJoin joins[] = {Gdiplus::LineJoinMiter, Gdiplus::LineJoinRound, Gdiplus::LineJoinBevel};
	pen->SetLineCap (caps[style.getLineCap ()], caps[style.getLineCap ()], dashCaps[style.getLineCap ()]);
	pen->SetLineJoin (joins[style.getLineJoin ()]);
	const auto& dashes = style.getDashLengths ();
	std::vector<Gdiplus::REAL> pattern;
	for (auto d : dashes)
		if (d > 0.)
			pattern.push_back (static_cast<Gdiplus::REAL> (d));
	// The pattern is used only when every dash length is positive; otherwise the line stays solid.
	// Phase example: phase 4 with line width 2 gives an offset of 2 line widths.
	if (!pattern.empty () && pattern.size () == dashes.size ())
	{
		// Dash lengths are in line widths, as GDI+ takes them; the phase is
		// in drawing units.
		pen->SetDashPattern (pattern.data (), static_cast<INT> (pattern.size ()));
		if (current.lineWidth > 0.)
			pen->SetDashOffset (static_cast<Gdiplus::REAL> (style.getDashPhase () / current.lineWidth));
	}
	return pen;
}

void DrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	if (!graphics)
		return;
	applyAntialias ();
	const CCoord a = pixelAlign ();
	// Both ends shift by the same alignment offset, so the line keeps its direction.
	graphics->DrawLine (makePen ().get (), toGdi (CPoint (start.x + a, start.y + a)),
	                    toGdi (CPoint (end.x + a, end.y + a)));
}

void DrawContext::drawPolygon (const PointList& points, CDrawStyle style)
{
	if (!graphics || points.empty ())
		return;
	applyAntialias ();
	std::vector<Gdiplus::PointF> corners;
	for (const auto& p : points)
		corners.push_back (toGdi (p));
	// The fill is drawn before the stroke, so the outline lies on top.
	if (style != kDrawStroked)
	{
		Gdiplus::SolidBrush brush (toGdi (current.fillColor, current.globalAlpha));
		graphics->FillPolygon (&brush, corners.data (), static_cast<INT> (corners.size ()));
	}
	// An open outline: the polygon's last point is not joined to its first.
	if (style != kDrawFilled)
		graphics->DrawLines (makePen ().get (), corners.data (), static_cast<INT> (corners.size ()));
}

void DrawContext::drawRect (const CRect& rect, CDrawStyle style)
{
	if (!graphics)
		return;
	applyAntialias ();
	CRect r (rect);
	// Normalised so a rectangle given with right < left or bottom < top still draws.
	r.normalize ();
	if (style != kDrawStroked)
	{
		Gdiplus::SolidBrush brush (toGdi (current.fillColor, current.globalAlpha));
		graphics->FillRectangle (&brush, toGdi (r));
	}
	if (style != kDrawFilled)
	{
		const CCoord a = pixelAlign ();
		// In integral mode a stroke runs along the pixel centres just inside
		// the rectangle's right and bottom edges.
		const CCoord shrink = current.drawMode.integralMode () ? 1. : 0.;
		// Worked: in integral mode a rectangle from 0 to 10 is stroked from 0 to 9, plus the
		// alignment offset.
		graphics->DrawRectangle (makePen ().get (),
		                         toGdi (CRect (r.left + a, r.top + a, r.right + a - shrink, r.bottom + a - shrink)));
	}
}

void DrawContext::drawPoint (const CPoint& point, const CColor& color)
{
	if (!graphics)
		return;
	// Smoothing is off so the one-unit square has hard edges; the next drawing call sets smoothing
	// again through applyAntialias.
	graphics->SetSmoothingMode (Gdiplus::SmoothingModeNone);
	Gdiplus::SolidBrush brush (toGdi (color, current.globalAlpha));
	graphics->FillRectangle (&brush, toGdi (CRect (point.x, point.y, point.x + 1., point.y + 1.)));
}

void DrawContext::clearRect (const CRect& rect)
{
	if (!graphics)
		return;
	// Clear fills the whole clip region, so the clip is narrowed to rect for the call and the
	// saved state brings the previous clip back.
	const Gdiplus::GraphicsState saved = graphics->Save ();
	graphics->SetClip (toGdi (rect), Gdiplus::CombineModeIntersect);
	graphics->Clear (Gdiplus::Color (0, 0, 0, 0));
	graphics->Restore (saved);
}

void DrawContext::drawPart (IPlatformBitmap* pixels, const CRect& dest, const CRect& part, float alpha)
{
	// Callers have already checked graphics before they get here.
	Gdiplus::Bitmap* image = gdiBitmapOf (pixels);
	if (!image)
		return;
	Gdiplus::ImageAttributes attributes;
	// Pixels outside the part are never blended in at its edges.
	attributes.SetWrapMode (Gdiplus::WrapModeTileFlipXY);
	// Worked: alpha 0.5 with global alpha 0.8 gives 0.4, applied by a colour matrix that scales
	// alpha; at 1 no matrix is set.
	const float opacity = std::clamp (alpha * current.globalAlpha, 0.f, 1.f);
	if (opacity < 1.f)
	{
		Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity, 0},
		                                {0, 0, 0, 0, 1}}};
		attributes.SetColorMatrix (&matrix);
	}
	// part is in the source's pixels and dest in drawing units, so GDI+ scales between the two.
	graphics->DrawImage (image, toGdi (dest), static_cast<Gdiplus::REAL> (part.left),
	                     static_cast<Gdiplus::REAL> (part.top), static_cast<Gdiplus::REAL> (part.getWidth ()),
	                     static_cast<Gdiplus::REAL> (part.getHeight ()), Gdiplus::UnitPixel, &attributes);
}

void DrawContext::drawBitmap (CBitmap* source, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!graphics || !source)
		return;
	// The pixels that suit the scale the bitmap is drawn at, `s` per point.
	double s = 1.;
	IPlatformBitmap* pixels = source->getPlatformBitmapForScale (deviceScale (), s);
	// Turns a rectangle in points into the chosen pixels: with s 2, a part 10 points wide is 20
	// pixels.
	const auto inPixels = [s] (const CRect& r) { return CRect (r.left * s, r.top * s, r.right * s, r.bottom * s); };
	const CPoint size = source->getSize ();
	// Worked: dest 100 wide, bitmap 80 wide and offset.x 10 give width 70, the rest of the bitmap
	// past the offset.
	const double width = std::min (dest.getWidth (), size.x - offset.x);
	const double height = std::min (dest.getHeight (), size.y - offset.y);
	const Gdiplus::GraphicsState saved = graphics->Save ();
	graphics->SetClip (toGdi (dest), Gdiplus::CombineModeIntersect);
	// With a negative offset, or nothing left to show, the whole bitmap is drawn shifted by minus
	// the offset, and the clip to dest cuts it.
	if (offset.x >= 0. && offset.y >= 0. && width > 0. && height > 0.)
		drawPart (pixels, CRect (dest.left, dest.top, dest.left + width, dest.top + height),
		          inPixels (CRect (offset.x, offset.y, offset.x + width, offset.y + height)), alpha);
	else
		drawPart (pixels, CRect (CPoint (dest.left - offset.x, dest.top - offset.y), size),
		          inPixels (CRect (CPoint (), size)), alpha);
	graphics->Restore (saved);
}

void DrawContext::drawBitmapScaled (CBitmap* source, const CRect& dest, float alpha)
{
	if (!graphics || !source || source->getWidth () <= 0. || source->getHeight () <= 0.)
		return;
	// The larger stretch picks the pixels: a 100 by 100 bitmap in a 200 by 100 dest asks for
	// pixels suited to twice the device scale.
	const double stretch = std::max (dest.getWidth () / source->getWidth (), dest.getHeight () / source->getHeight ());
	double s = 1.;
	IPlatformBitmap* pixels = source->getPlatformBitmapForScale (deviceScale (stretch), s);
	drawPart (pixels, dest, CRect (0., 0., source->getWidth () * s, source->getHeight () * s), alpha);
}

void DrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign, bool antialias)
{
	if (!graphics || !string || !*string || !current.font)
		return;
	TextLayout layout (*current.font, string);
	if (!layout.ok ())
		return;
	// The text box is centred vertically in rect and placed horizontally by hAlign: width 30
	// centred in 0..100 starts at 35. The clip keeps overflowing text inside rect.
	const CPoint size = layout.size (*graphics);
	double x = rect.left;
	if (hAlign == kCenterText)
		x = rect.left + (rect.getWidth () - size.x) / 2.;
	else if (hAlign == kRightText)
		x = rect.right - size.x;
	const double y = rect.top + (rect.getHeight () - size.y) / 2.;
	const Gdiplus::GraphicsState saved = graphics->Save ();
	graphics->SetClip (toGdi (rect), Gdiplus::CombineModeIntersect);
	layout.draw (*graphics, CPoint (x, y), toGdi (current.fontColor, current.globalAlpha), antialias);
	graphics->Restore (saved);
}

void DrawContext::drawString (UTF8StringPtr string, const CPoint& where, bool antialias)
{
	if (!graphics || !string || !*string || !current.font)
		return;
	TextLayout layout (*current.font, string);
	if (!layout.ok ())
		return;
	// where is the baseline, so the layout's top goes one ascent above it.
	layout.draw (*graphics, CPoint (where.x, where.y - layout.ascent ()),
	             toGdi (current.fontColor, current.globalAlpha), antialias);
}

CCoord DrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string || !current.font)
		return 0.;
	// Measured with its own Graphics, so this works even when the context has none.
	return measureText (*current.font, string);
}

void DrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* transformation)
{
	if (!graphics || !path)
		return;
	applyAntialias ();
	// Even-odd maps to GDI+'s alternate fill; every other mode, stroking included, uses winding.
	Gdiplus::GraphicsPath shape (mode == kPathFilledEvenOdd ? Gdiplus::FillModeAlternate : Gdiplus::FillModeWinding);
	addPath (shape, *path);
	if (transformation)
	{
		// The path moves; a stroke keeps its width.
		std::unique_ptr<Gdiplus::Matrix> m (toGdi (*transformation));
		shape.Transform (m.get ());
	}
	if (mode == kPathStroked)
		graphics->DrawPath (makePen ().get (), &shape);
	else
	{
		Gdiplus::SolidBrush brush (toGdi (current.fillColor, current.globalAlpha));
		graphics->FillPath (&brush, &shape);
	}
}

void DrawContext::fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                      const CPoint& endPoint, bool evenOdd, CGraphicsTransform* transformation)
{
	if (!graphics || !path || gradient.getColorStops ().empty ())
		return;
	applyAntialias ();
	// Restoring this state at the end drops the temporary transform.
	const Gdiplus::GraphicsState saved = graphics->Save ();
	// The gradient's points are in the same coordinates as the path's.
	if (transformation)
	{
		std::unique_ptr<Gdiplus::Matrix> m (toGdi (*transformation));
		// Prepending applies the path's transformation before the context's own, so the path and
		// the gradient's points end up in the same coordinates.
		graphics->MultiplyTransform (m.get (), Gdiplus::MatrixOrderPrepend);
	}
	Gdiplus::GraphicsPath shape (evenOdd ? Gdiplus::FillModeAlternate : Gdiplus::FillModeWinding);
	addPath (shape, *path);
	// GDI+ repeats a linear gradient beyond its ends; the ends' colours are
	// to carry on instead, so the gradient is stretched over the whole path
	// and its stops moved to match.
	Gdiplus::RectF bounds;
	shape.GetBounds (&bounds);
	// The path's bounds, widened by one unit, are projected onto the gradient axis, and from and
	// to grow to cover them. Worked: axis (0,0) to (10,0) with bounds x 0 to 20 gives t of -0.1
	// and 2.1, so the brush spans x -1 to 21 and a stop at 0 moves to 0.1 / 2.2, about 0.045.
	const CPoint axis = endPoint - startPoint;
	const double length2 = axis.x * axis.x + axis.y * axis.y;
	double from = 0.;
	double to = 1.;
	if (length2 > 0.)
	{
		const CPoint corners[] = {{bounds.X - 1., bounds.Y - 1.},
		                          {bounds.X + bounds.Width + 1., bounds.Y - 1.},
		                          {bounds.X - 1., bounds.Y + bounds.Height + 1.},
		                          {bounds.X + bounds.Width + 1., bounds.Y + bounds.Height + 1.}};
		for (const auto& c : corners)
		{
			const double t = ((c.x - startPoint.x) * axis.x + (c.y - startPoint.y) * axis.y) / length2;
			from = std::min (from, t);
			to = std::max (to, t);
		}
	}
	std::vector<Gdiplus::Color> colors;
	std::vector<Gdiplus::REAL> positions;
	gradientStops (gradient, current.globalAlpha, from, to, colors, positions);
	// A zero-length axis fills with the last stop's colour.
	if (length2 <= 0.)
	{
		Gdiplus::SolidBrush brush (colors.back ());
		graphics->FillPath (&brush, &shape);
	}
	else
	{
		const CPoint first (startPoint.x + axis.x * from, startPoint.y + axis.y * from);
		const CPoint last (startPoint.x + axis.x * to, startPoint.y + axis.y * to);
		Gdiplus::LinearGradientBrush brush (toGdi (first), toGdi (last), colors.front (), colors.back ());
		brush.SetInterpolationColors (colors.data (), positions.data (), static_cast<INT> (colors.size ()));
		graphics->FillPath (&brush, &shape);
	}
	graphics->Restore (saved);
}

void DrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                      CCoord radius, const CPoint& originOffset, bool evenOdd,
                                      CGraphicsTransform* transformation)
{
	if (!graphics || !path || gradient.getColorStops ().empty ())
		return;
	applyAntialias ();
	// Restoring this state at the end drops the temporary transform and the clip to the path.
	const Gdiplus::GraphicsState saved = graphics->Save ();
	if (transformation)
	{
		std::unique_ptr<Gdiplus::Matrix> m (toGdi (*transformation));
		graphics->MultiplyTransform (m.get (), Gdiplus::MatrixOrderPrepend);
	}
	Gdiplus::GraphicsPath shape (evenOdd ? Gdiplus::FillModeAlternate : Gdiplus::FillModeWinding);
	addPath (shape, *path);
	std::vector<Gdiplus::Color> colors;
	std::vector<Gdiplus::REAL> positions;
	gradientStops (gradient, current.globalAlpha, 0., 1., colors, positions);
	// Beyond the circle the outer colour carries on.
	Gdiplus::SolidBrush outside (colors.back ());
	// The whole path gets the outer colour first; the gradient circle is then painted over it,
	// clipped to the path.
	graphics->FillPath (&outside, &shape);
	if (radius > 0.)
	{
		Gdiplus::GraphicsPath circle;
		circle.AddEllipse (toGdi (CRect (center.x - radius, center.y - radius, center.x + radius, center.y + radius)));
		Gdiplus::PathGradientBrush brush (&circle);
		// The first stop's colour sits at center + originOffset, which need not be the circle's
		// middle.
		brush.SetCenterPoint (toGdi (center + originOffset));
		// A path gradient runs from the outline (0) to the centre (1).
		std::vector<Gdiplus::Color> inward (colors.rbegin (), colors.rend ());
		std::vector<Gdiplus::REAL> inwardPositions;
		for (auto it = positions.rbegin (); it != positions.rend (); ++it)
			inwardPositions.push_back (1.f - *it);
		brush.SetInterpolationColors (inward.data (), inwardPositions.data (), static_cast<INT> (inward.size ()));
		Gdiplus::Region area (&shape);
		graphics->SetClip (&area, Gdiplus::CombineModeIntersect);
		graphics->FillPath (&brush, &circle);
	}
	graphics->Restore (saved);
}

void DrawContext::flush ()
{
	// Sync waits until pending drawing is done, so the bitmap's pixels can be read afterwards.
	if (graphics)
		graphics->Flush (Gdiplus::FlushIntentionSync);
}

// Uses its own session and a 1 by 1 bitmap only to get a Graphics to measure with; returns 0 when
// GDI+ or the layout fails.
CCoord measureText (const CFontDesc& font, const std::string& text)
{
	Session session;
	if (!session.ok ())
		return 0.;
	TextLayout layout (font, text.c_str ());
	if (!layout.ok ())
		return 0.;
	Gdiplus::Bitmap pixel (1, 1, PixelFormat32bppPARGB);
	Gdiplus::Graphics graphics (&pixel);
	return layout.size (graphics).x;
}

} // namespace GdiPlus
} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cdrawcontext.h"

#include "platform/iplatformfactory.h"

#include <cmath>

namespace VSTGUI {

// The default style has butt caps, miter joins, no dash phase and no dashes, which gives a solid
// line.
const CLineStyle kLineSolid;
// Dashes of one unit on and one unit off, starting at phase 0.
const CLineStyle kLineOnOffDash (CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., {1., 1.});

// The starting clip is the whole surface, and drawing coordinates are scaled by `scale`. At scale
// 2, the point (10, 10) lands on device pixel (20, 20).
CDrawContext::CDrawContext (const CRect& surface, double scale) : surfaceRect (surface), scaleFactor (scale)
{
	current.clipRect = surface;
	current.transform = CGraphicsTransform ().scale (scale, scale);
	current.font = kSystemFont;
}

CDrawContext::~CDrawContext () noexcept = default;

void CDrawContext::setLineWidth (CCoord width)
{
	current.lineWidth = width;
}

void CDrawContext::setLineStyle (const CLineStyle& style)
{
	current.lineStyle = style;
}

void CDrawContext::setDrawMode (CDrawMode mode)
{
	current.drawMode = mode;
}

void CDrawContext::setFillColor (const CColor& color)
{
	current.fillColor = color;
}

void CDrawContext::setFrameColor (const CColor& color)
{
	current.frameColor = color;
}

void CDrawContext::setFontColor (const CColor& color)
{
	current.fontColor = color;
}

// A null font leaves the current font as it is. Overriding size or style works on a copy, so the
// caller's font is never modified; without overrides the given font is shared as is.
void CDrawContext::setFont (const CFontDesc* font, const CCoord& size, const int32& style)
{
	if (!font)
		return;
	if (size > 0. || style >= 0)
	{
		auto adjusted = makeOwned<CFontDesc> (*font);
		if (size > 0.)
			adjusted->setSize (size);
		if (style >= 0)
			adjusted->setStyle (style);
		current.font = adjusted;
	}
	else
		current.font = const_cast<CFontDesc*> (font);
}

void CDrawContext::setGlobalAlpha (float alpha)
{
	// The value is clamped to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
	current.globalAlpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
}

void CDrawContext::setClipRect (const CRect& clip)
{
	// The clip is mapped to device pixels through the current transform and bounded to the
	// surface. It replaces the previous clip rather than intersecting with it.
	CRect device = current.transform.transformed (clip);
	device.bound (surfaceRect);
	current.clipRect = device;
	applyTransformAndClip ();
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	// The stored device clip is mapped back through the inverse transform. At scale 2, a device
	// clip of (0, 0, 200, 100) reads as (0, 0, 100, 50).
	clip = current.transform.inverse ().transformed (current.clipRect);
	return clip;
}

void CDrawContext::resetClipRect ()
{
	current.clipRect = surfaceRect;
	applyTransformAndClip ();
}

void CDrawContext::saveGlobalState ()
{
	// The whole state is snapshotted, including clip and transform. This stack is separate from
	// the transform stack, so the two kinds of push and pop do not interleave.
	stateStack.push_back (current);
}

void CDrawContext::restoreGlobalState ()
{
	// A restore without a matching save is ignored.
	if (stateStack.empty ())
		return;
	current = stateStack.back ();
	stateStack.pop_back ();
	applyTransformAndClip ();
}

void CDrawContext::pushTransform (const CGraphicsTransform& t)
{
	// The full state is saved here, but popTransform takes back only the transform and clip from
	// it.
	transformStack.push_back (current);
	current.transform = current.transform * t;
	applyTransformAndClip ();
}

void CDrawContext::popTransform ()
{
	// A pop without a matching push is ignored.
	if (transformStack.empty ())
		return;
	// Only the transform is scoped; the rest of the state stays as it is now.
	current.transform = transformStack.back ().transform;
	current.clipRect = transformStack.back ().clipRect;
	transformStack.pop_back ();
	applyTransformAndClip ();
}

double CDrawContext::deviceScale (double stretch) const
{
	const auto& t = current.transform;
	// The square root of the absolute determinant of the linear part gives the uniform scale. A
	// transform scaled by 2 has determinant 4, giving 2; with a bitmap stretched 1.5×, the result
	// is 3.
	return std::sqrt (std::fabs (t.m11 * t.m22 - t.m12 * t.m21)) * stretch;
}

CCoord CDrawContext::pixelAlign () const
{
	if (!current.drawMode.integralMode ())
		return 0.;
	// The line width is rounded to the nearest integer; odd widths get a half-pixel offset so the
	// stroke covers whole pixels. Width 1 gives 0.5, width 2 gives 0 and width 3 gives 0.5. In
	// non-integral mode the result is always 0.
	const long w = std::lround (current.lineWidth);
	return (w % 2 == 1) ? 0.5 : 0.;
}

void CDrawContext::drawLines (const LineList& lines)
{
	for (const auto& line : lines)
		drawLine (line.first, line.second);
}

// The path is created with new, so the caller holds its only reference and must release it.
CGraphicsPath* CDrawContext::createRoundRectGraphicsPath (const CRect& rect, CCoord radius)
{
	auto* path = new CGraphicsPath;
	path->addRoundRect (rect, radius);
	return path;
}

COffscreenContext::COffscreenContext (SharedPointer<CBitmap> target, double scale)
: CDrawContext (CRect (0, 0, target ? target->getWidth () : 0., target ? target->getHeight () : 0.), scale)
, bitmap (std::move (target))
{
}

SharedPointer<COffscreenContext> COffscreenContext::create (const CPoint& size, double scale)
{
	// Non-positive sizes are rejected, and so is a non-positive scale; !(scale > 0) also rejects
	// NaN.
	if (size.x <= 0. || size.y <= 0. || !(scale > 0.))
		return nullptr;
	return getPlatformFactory ().createOffscreenContext (size, scale);
}

void CDrawContext::drawEllipse (const CRect& rect, CDrawStyle style)
{
	CGraphicsPath path;
	path.addEllipse (rect);
	// The fill is drawn before the stroke, so with kDrawFilledAndStroked the outline lies on top
	// of the fill.
	if (style != kDrawStroked)
		drawGraphicsPath (&path, kPathFilled);
	if (style != kDrawFilled)
		drawGraphicsPath (&path, kPathStroked);
}

void CDrawContext::drawArc (const CRect& rect, const float startAngle, const float endAngle, CDrawStyle style)
{
	CGraphicsPath path;
	// When filling, the path starts at the centre, so closing it makes a pie slice. For
	// filled-and-stroked, the stroke then also traces the two radii; stroke-only draws just the
	// arc.
	if (style != kDrawStroked)
		path.beginSubpath (rect.getCenter ());
	path.addArc (rect, startAngle, endAngle, true);
	if (style != kDrawStroked)
	{
		path.closeSubpath ();
		drawGraphicsPath (&path, kPathFilled);
	}
	if (style != kDrawFilled)
		drawGraphicsPath (&path, kPathStroked);
}

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cgraphicspath.h"

namespace VSTGUI {

void CGraphicsPath::beginSubpath (const CPoint& start)
{
	// Value-initialising `e` leaves the fields this element type does not use at zero, and
	// `addPath` later transforms every point and rectangle field, used or not.
	Element e {};
	e.type = Element::kBeginSubpath;
	e.p1 = start;
	elements.push_back (e);
}

void CGraphicsPath::addLine (const CPoint& to)
{
	Element e {};
	e.type = Element::kLine;
	e.p1 = to;
	elements.push_back (e);
}

void CGraphicsPath::addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end)
{
	Element e {};
	e.type = Element::kBezierCurve;
	e.p1 = control1;
	e.p2 = control2;
	e.p3 = end;
	elements.push_back (e);
}

void CGraphicsPath::addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
	Element e {};
	e.type = Element::kArc;
	e.rect = rect;
	e.startAngle = startAngle;
	e.endAngle = endAngle;
	e.clockwise = clockwise;
	elements.push_back (e);
}

void CGraphicsPath::addEllipse (const CRect& rect)
{
	Element e {};
	e.type = Element::kEllipse;
	e.rect = rect;
	elements.push_back (e);
}

void CGraphicsPath::addRect (const CRect& rect)
{
	Element e {};
	e.type = Element::kRect;
	e.rect = rect;
	elements.push_back (e);
}

void CGraphicsPath::addRoundRect (const CRect& rect, CCoord radius)
{
	Element e {};
	e.type = Element::kRoundRect;
	e.rect = rect;
	e.radius = radius;
	elements.push_back (e);
}

void CGraphicsPath::addPath (const CGraphicsPath& other, const CGraphicsTransform* t)
{
	// Each element is copied, so the transform changes only the appended copy and never `other`.
	for (Element e : other.elements)
	{
		if (t)
		{
			// All three points and `rect` are transformed whatever the element type. `rect`
			// becomes the bounding box of its transformed corners, so a rotated kRect is stored as
			// its axis-aligned bounds, and arc angles stay unchanged.
			t->transform (e.p1);
			t->transform (e.p2);
			t->transform (e.p3);
			t->transform (e.rect);
		}
		elements.push_back (e);
	}
}

void CGraphicsPath::closeSubpath ()
{
	Element e {};
	e.type = Element::kCloseSubpath;
	elements.push_back (e);
}

CRect CGraphicsPath::getBoundingBox () const
{
	CRect box;
	bool first = true;
	// The first point seeds a zero-size box at that point, and later points only widen it. A path
	// with no points returns a default-constructed CRect.
	auto addPoint = [&] (const CPoint& p) {
		if (first)
		{
			box = CRect (p.x, p.y, p.x, p.y);
			first = false;
			return;
		}
		box.left = std::min (box.left, p.x);
		box.top = std::min (box.top, p.y);
		box.right = std::max (box.right, p.x);
		box.bottom = std::max (box.bottom, p.y);
	};
	for (const auto& e : elements)
	{
		switch (e.type)
		{
			case Element::kBeginSubpath:
			// Both element types store their single point in `p1`.
			case Element::kLine: addPoint (e.p1); break;
			case Element::kBezierCurve:
				// Both control points count, so a curve from (0,0) to (10,0) with a control at
				// (5,40) yields a box 40 high.
				addPoint (e.p1);
				addPoint (e.p2);
				addPoint (e.p3);
				break;
			case Element::kArc:
			case Element::kEllipse:
			case Element::kRect:
			case Element::kRoundRect:
				// Only the two corners are added, so an arc contributes its whole ellipse
				// rectangle even when it sweeps a few degrees.
				addPoint (e.rect.getTopLeft ());
				addPoint (e.rect.getBottomRight ());
				break;
			case Element::kCloseSubpath: break;
		}
	}
	return box;
}

} // namespace VSTGUI

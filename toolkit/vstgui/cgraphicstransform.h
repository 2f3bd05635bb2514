// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crect.h"

#include <cmath>

namespace VSTGUI {

// An affine transform: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
struct CGraphicsTransform
{
	double m11 {1.};
	double m12 {0.};
	double m21 {0.};
	double m22 {1.};
	double dx {0.};
	double dy {0.};

	constexpr CGraphicsTransform () = default;
	constexpr CGraphicsTransform (double a11, double a12, double a21, double a22, double tx, double ty)
	: m11 (a11), m12 (a12), m21 (a21), m22 (a22), dx (tx), dy (ty)
	{
	}

	bool isIdentity () const { return *this == CGraphicsTransform (); }
	bool operator== (const CGraphicsTransform& o) const
	{
		return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx && dy == o.dy;
	}
	bool operator!= (const CGraphicsTransform& o) const { return !(*this == o); }

	// The transform that applies `first` and then this one.
	CGraphicsTransform operator* (const CGraphicsTransform& first) const
	{
		return {m11 * first.m11 + m12 * first.m21,
		        m11 * first.m12 + m12 * first.m22,
		        m21 * first.m11 + m22 * first.m21,
		        m21 * first.m12 + m22 * first.m22,
		        m11 * first.dx + m12 * first.dy + dx,
		        m21 * first.dx + m22 * first.dy + dy};
	}

	// These operate after the existing transform (the new step comes last).
	CGraphicsTransform& translate (double tx, double ty)
	{
		dx += tx;
		dy += ty;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	CGraphicsTransform& scale (double sx, double sy)
	{
		*this = CGraphicsTransform (sx, 0., 0., sy, 0., 0.) * *this;
		return *this;
	}
	// Degrees, clockwise on screen (y grows downward).
	CGraphicsTransform& rotate (double degrees)
	{
		const double r = degrees * M_PI / 180.;
		const double c = std::cos (r);
		const double s = std::sin (r);
		*this = CGraphicsTransform (c, -s, s, c, 0., 0.) * *this;
		return *this;
	}
	CGraphicsTransform& rotate (double degrees, const CPoint& center)
	{
		translate (-center.x, -center.y);
		rotate (degrees);
		return translate (center.x, center.y);
	}

	CPoint& transform (CPoint& p) const
	{
		const double x = m11 * p.x + m12 * p.y + dx;
		const double y = m21 * p.x + m22 * p.y + dy;
		p.x = x;
		p.y = y;
		return p;
	}
	// The bounding box of the transformed corners.
	CRect& transform (CRect& r) const
	{
		CPoint a = r.getTopLeft (), b = r.getTopRight (), c = r.getBottomLeft (), d = r.getBottomRight ();
		transform (a);
		transform (b);
		transform (c);
		transform (d);
		r.left = std::min (std::min (a.x, b.x), std::min (c.x, d.x));
		r.right = std::max (std::max (a.x, b.x), std::max (c.x, d.x));
		r.top = std::min (std::min (a.y, b.y), std::min (c.y, d.y));
		r.bottom = std::max (std::max (a.y, b.y), std::max (c.y, d.y));
		return r;
	}
	CPoint transformed (CPoint p) const { return transform (p); }
	CRect transformed (CRect r) const { return transform (r); }

	double determinant () const { return m11 * m22 - m12 * m21; }
	// The identity when the transform cannot be inverted.
	CGraphicsTransform inverse () const
	{
		const double det = determinant ();
		if (det == 0.)
			return {};
		return {m22 / det,
		        -m12 / det,
		        -m21 / det,
		        m11 / det,
		        (m12 * dy - m22 * dx) / det,
		        (m21 * dx - m11 * dy) / det};
	}
};

} // namespace VSTGUI

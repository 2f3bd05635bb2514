// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

// A position or a size in CCoord units; the arithmetic operators work on each component.
struct CPoint
{
	CCoord x {0.};
	CCoord y {0.};

	constexpr CPoint () = default;
	constexpr CPoint (CCoord px, CCoord py) : x (px), y (py) {}

	// Sets both coordinates at once and returns the point, so calls can be chained.
	CPoint& operator() (CCoord px, CCoord py)
	{
		x = px;
		y = py;
		return *this;
	}
	CPoint& offset (CCoord dx, CCoord dy)
	{
		x += dx;
		y += dy;
		return *this;
	}
	CPoint& offset (const CPoint& delta) { return offset (delta.x, delta.y); }
	// Moves by the negated delta: (5, 5) with delta (2, 3) becomes (3, 2).
	CPoint& offsetInverse (const CPoint& delta) { return offset (-delta.x, -delta.y); }

	bool operator== (const CPoint& other) const { return x == other.x && y == other.y; }
	bool operator!= (const CPoint& other) const { return !(*this == other); }
	CPoint operator+ (const CPoint& other) const { return {x + other.x, y + other.y}; }
	CPoint operator- (const CPoint& other) const { return {x - other.x, y - other.y}; }
	CPoint operator- () const { return {-x, -y}; }
	CPoint& operator+= (const CPoint& other) { return offset (other); }
	CPoint& operator-= (const CPoint& other) { return offsetInverse (other); }
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cpoint.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

// An axis-aligned rectangle; right and bottom are exclusive edges.
struct CRect
{
	// Nothing forces left ≤ right or top ≤ bottom; normalize restores that order.
	CCoord left {0.};
	CCoord top {0.};
	CCoord right {0.};
	CCoord bottom {0.};

	constexpr CRect () = default;
	constexpr CRect (CCoord l, CCoord t, CCoord r, CCoord b) : left (l), top (t), right (r), bottom (b) {}
	// The second point is read as a size: origin (10, 20) and size (30, 40) give right 40, bottom
	// 60.
	constexpr CRect (const CPoint& origin, const CPoint& size)
	: left (origin.x), top (origin.y), right (origin.x + size.x), bottom (origin.y + size.y)
	{
	}

	CRect& operator() (CCoord l, CCoord t, CCoord r, CCoord b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
		return *this;
	}

	bool operator== (const CRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
	bool operator!= (const CRect& o) const { return !(*this == o); }

	CCoord getWidth () const { return right - left; }
	CCoord getHeight () const { return bottom - top; }
	// setWidth and setHeight keep left and top fixed and move the far edges.
	CRect& setWidth (CCoord width)
	{
		right = left + width;
		return *this;
	}
	CRect& setHeight (CCoord height)
	{
		bottom = top + height;
		return *this;
	}
	CPoint getTopLeft () const { return {left, top}; }
	CPoint getTopRight () const { return {right, top}; }
	CPoint getBottomLeft () const { return {left, bottom}; }
	CPoint getBottomRight () const { return {right, bottom}; }
	CPoint getSize () const { return {getWidth (), getHeight ()}; }
	CPoint getCenter () const { return {left + getWidth () / 2., top + getHeight () / 2.}; }
	CRect& setTopLeft (const CPoint& p)
	{
		left = p.x;
		top = p.y;
		return *this;
	}
	CRect& setBottomRight (const CPoint& p)
	{
		right = p.x;
		bottom = p.y;
		return *this;
	}
	// Keeps the top-left corner and moves the bottom-right.
	CRect& setSize (const CPoint& size)
	{
		setWidth (size.x);
		return setHeight (size.y);
	}

	// A rectangle with zero or inverted width or height counts as empty.
	bool isEmpty () const { return right <= left || bottom <= top; }

	CRect& offset (CCoord dx, CCoord dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	CRect& offset (const CPoint& delta) { return offset (delta.x, delta.y); }
	CRect& offsetInverse (const CPoint& delta) { return offset (-delta.x, -delta.y); }
	// Keeps the size, moves the top-left corner to (x, y).
	CRect& moveTo (CCoord x, CCoord y) { return offset (x - left, y - top); }
	CRect& moveTo (const CPoint& p) { return moveTo (p.x, p.y); }
	// Same size at the origin.
	CRect& originize () { return offset (-left, -top); }

	// Each side moves in, so the width shrinks by 2·dx: 100 wide with dx 10 becomes 80. Negative
	// values grow the rectangle, which is what extend uses.
	CRect& inset (CCoord dx, CCoord dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	CRect& extend (CCoord dx, CCoord dy) { return inset (-dx, -dy); }

	CRect& normalize ()
	{
		if (left > right)
			std::swap (left, right);
		if (top > bottom)
			std::swap (top, bottom);
		return *this;
	}

	// Grows outward to whole numbers.
	CRect& makeIntegral ()
	{
		// Rounds outward: (0.5, 0.5, 9.2, 9.2) becomes (0, 0, 10, 10).
		left = std::floor (left);
		top = std::floor (top);
		right = std::ceil (right);
		bottom = std::ceil (bottom);
		return *this;
	}

	// Edges included on the left and top, excluded on the right and bottom.
	bool pointInside (const CPoint& p) const
	{
		return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
	}
	bool rectOverlap (const CRect& o) const
	{
		// Comparisons are strict, so rectangles that only share an edge do not overlap: right 10
		// against o.left 10 gives false.
		return right > o.left && left < o.right && bottom > o.top && top < o.bottom;
	}
	bool rectInside (const CRect& o) const
	{
		// True when o lies wholly within this one; shared edges are allowed.
		return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
	}

	// Intersection; an empty result when they do not overlap.
	CRect& bound (const CRect& o)
	{
		left = std::max (left, o.left);
		top = std::max (top, o.top);
		right = std::min (right, o.right);
		bottom = std::min (bottom, o.bottom);
		// Disjoint rectangles collapse to zero size: (0, 0, 10, 10) bounded by (20, 0, 30, 10) has
		// left 20 and right 10, so right becomes 20.
		if (right < left)
			right = left;
		if (bottom < top)
			bottom = top;
		return *this;
	}
	// Smallest rectangle holding both; an empty rectangle adds nothing.
	CRect& unite (const CRect& o)
	{
		if (o.isEmpty ())
			return *this;
		// An empty rectangle is replaced by o, so an empty start does not pull the union toward
		// its corner.
		if (isEmpty ())
			return *this = o;
		left = std::min (left, o.left);
		top = std::min (top, o.top);
		right = std::max (right, o.right);
		bottom = std::max (bottom, o.bottom);
		return *this;
	}
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "cgraphicstransform.h"

#include <vector>

namespace VSTGUI {

// A vector path recorded as a list of elements; a draw context replays it.
class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum Type
		{
			kBeginSubpath,
			kLine,
			kBezierCurve,
			kArc,     // ellipse segment inside `rect`, angles in degrees
			kEllipse, // whole ellipse inside `rect`, its own subpath
			kRect,    // its own closed subpath
			kRoundRect,
			kCloseSubpath
		};
		Type type;
		CPoint p1;
		CPoint p2;
		CPoint p3;
		CRect rect;
		double startAngle {0.};
		double endAngle {0.};
		bool clockwise {true};
		CCoord radius {0.};
	};

	void beginSubpath (const CPoint& start);
	void addLine (const CPoint& to);
	void addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end);
	// Angles in degrees, 0 at 3 o'clock, growing clockwise on screen.
	void addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise);
	void addEllipse (const CRect& rect);
	void addRect (const CRect& rect);
	void addRoundRect (const CRect& rect, CCoord radius);
	void addPath (const CGraphicsPath& other, const CGraphicsTransform* transformation = nullptr);
	void closeSubpath ();

	const std::vector<Element>& getElements () const { return elements; }
	bool isEmpty () const { return elements.empty (); }
	// Bounding box of the points and rectangles of the path (control points
	// included, so it may be larger than the drawn shape).
	CRect getBoundingBox () const;

private:
	std::vector<Element> elements;
};

} // namespace VSTGUI

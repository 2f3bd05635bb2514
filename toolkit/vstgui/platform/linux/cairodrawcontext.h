// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../../cdrawcontext.h"
#include "cairobitmap.h"

#include <cairo.h>

namespace VSTGUI {
namespace Cairo {

// Draws with cairo onto a bitmap's image surface; text through pango.
class DrawContext : public COffscreenContext
{
public:
	// Draws onto the target's cairo surface. A target without one draws onto a shared 1×1 dummy,
	// so calls still succeed but change no bitmap.
	DrawContext (SharedPointer<CBitmap> target, double scale);
	~DrawContext () noexcept override;

	void drawLine (const CPoint& start, const CPoint& end) override;
	void drawPolygon (const PointList& points, CDrawStyle style = kDrawStroked) override;
	void drawRect (const CRect& rect, CDrawStyle style = kDrawStroked) override;
	void drawPoint (const CPoint& point, const CColor& color) override;
	void clearRect (const CRect& rect) override;
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0),
	                 float alpha = 1.f) override;
	void drawBitmapScaled (CBitmap* bitmap, const CRect& dest, float alpha = 1.f) override;
	void drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
	                 bool antialias = true) override;
	void drawString (UTF8StringPtr string, const CPoint& where, bool antialias = true) override;
	// Measures with the current font; the result is 0 with no font or a null string.
	CCoord getStringWidth (UTF8StringPtr string) override;
	void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                       CGraphicsTransform* transformation = nullptr) override;
	void fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
	                         const CPoint& endPoint, bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr) override;
	void fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center, CCoord radius,
	                         const CPoint& originOffset = CPoint (0, 0), bool evenOdd = false,
	                         CGraphicsTransform* transformation = nullptr) override;
	void flush () override;

	cairo_t* getCairo () const { return cr; }

protected:
	// Rebuilds the clip in device space and then the matrix from the current state; the
	// constructor calls it once.
	void applyTransformAndClip () override;

private:
	void setSourceColor (const CColor& color);
	void applyLineStyle ();
	void applyAntialias ();
	// Leaves the path set on the context in device coordinates for the caller to stroke or fill.
	void addPath (const CGraphicsPath& path, const CGraphicsTransform* transformation);
	// Takes ownership of the pattern and destroys it after filling.
	void fillWithPattern (CGraphicsPath* path, cairo_pattern_t* pattern, const CGradient& gradient, bool evenOdd,
	                      CGraphicsTransform* transformation);

	// Created in the constructor and destroyed in the destructor; getCairo hands it out without
	// giving away that ownership.
	cairo_t* cr;
};

// Measures text without a drawing surface.
CCoord measureText (const CFontDesc& font, const std::string& text);

} // namespace Cairo
} // namespace VSTGUI

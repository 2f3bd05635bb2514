// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../../cdrawcontext.h"
#include "gdiplussession.h"

#include <memory>

namespace Gdiplus {
// The GDI+ classes are only declared here, since the class holds and returns them through
// std::unique_ptr alone, so files that include this header need not include the GDI+ headers.
class Graphics;
class Brush;
class GraphicsPath;
class Pen;
}

namespace VSTGUI {
namespace GdiPlus {

// Draws with GDI+ onto a bitmap of this back end; text through GDI+ too.
class DrawContext : public COffscreenContext
{
public:
	DrawContext (SharedPointer<CBitmap> target, double scale);
	// The destructor is defined outside the header because the std::unique_ptr members can only be
	// destroyed where Gdiplus::Graphics is a complete type.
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

protected:
	void applyTransformAndClip () override;

private:
	void applyAntialias ();
	// The caller owns the returned pen, which is freed when the std::unique_ptr goes out of scope.
	std::unique_ptr<Gdiplus::Pen> makePen () const;
	// Draws `part` (in pixels) of the pixels into `dest`.
	void drawPart (IPlatformBitmap* pixels, const CRect& dest, const CRect& part, float alpha);

	// The session is declared before graphics, and members are destroyed in reverse order, so the
	// Graphics object is gone before this session can end GDI+.
	Session session;
	// Holds the GDI+ Graphics object that this context uses for all drawing.
	std::unique_ptr<Gdiplus::Graphics> graphics;
};

// Measures text without a drawing surface.
CCoord measureText (const CFontDesc& font, const std::string& text);

} // namespace GdiPlus
} // namespace VSTGUI

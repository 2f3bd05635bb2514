// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "cbitmap.h"
#include "ccolor.h"
#include "cfont.h"
#include "cgradient.h"
#include "cgraphicspath.h"
#include "cgraphicstransform.h"
#include "crect.h"

#include <vector>

namespace VSTGUI {

enum CDrawStyle
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked
};

enum CHoriTxtAlign
{
	kLeftText = 0,
	kCenterText,
	kRightText
};

enum CDrawModeFlags : int32
{
	kAliasing = 0,
	kAntiAliasing = 1,
	// Coordinates are used as given; without it lines snap to pixel centres.
	kNonIntegralMode = 0xF000000
};

class CDrawMode
{
public:
	constexpr CDrawMode (int32 m = kAliasing) : mode (m) {}
	int32 modeIgnoringIntegralMode () const { return mode & ~kNonIntegralMode; }
	bool integralMode () const { return (mode & kNonIntegralMode) == 0; }
	bool operator== (const CDrawMode& o) const { return mode == o.mode; }
	bool operator!= (const CDrawMode& o) const { return mode != o.mode; }

private:
	int32 mode;
};

class CLineStyle
{
public:
	enum LineCap
	{
		kLineCapButt = 0,
		kLineCapRound,
		kLineCapSquare
	};
	enum LineJoin
	{
		kLineJoinMiter = 0,
		kLineJoinRound,
		kLineJoinBevel
	};
	using CoordVector = std::vector<CCoord>;

	CLineStyle (LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
	            const CoordVector& dashLengths = {})
	: lineCap (cap), lineJoin (join), phase (dashPhase), dashes (dashLengths)
	{
	}

	LineCap getLineCap () const { return lineCap; }
	LineJoin getLineJoin () const { return lineJoin; }
	CCoord getDashPhase () const { return phase; }
	const CoordVector& getDashLengths () const { return dashes; }
	void setLineCap (LineCap c) { lineCap = c; }
	void setLineJoin (LineJoin j) { lineJoin = j; }
	void setDashPhase (CCoord p) { phase = p; }
	void setDashLengths (const CoordVector& d) { dashes = d; }

	bool operator== (const CLineStyle& o) const
	{
		return lineCap == o.lineCap && lineJoin == o.lineJoin && phase == o.phase && dashes == o.dashes;
	}

private:
	LineCap lineCap;
	LineJoin lineJoin;
	CCoord phase;
	CoordVector dashes;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

// Where drawing goes: a window's back buffer or an offscreen bitmap. Holds
// the drawing state (colours, line, font, clip, alpha, transform); a platform
// back end supplies the primitives.
//
// Coordinates are those of the view being drawn; the context's transform
// maps them to device pixels. The clip rectangle is kept in the same
// coordinates as the drawing calls.
class CDrawContext : public CBaseObject
{
public:
	using LinePair = std::pair<CPoint, CPoint>;
	using LineList = std::vector<LinePair>;
	using PointList = std::vector<CPoint>;

	enum PathDrawMode
	{
		kPathFilled,
		kPathFilledEvenOdd,
		kPathStroked
	};

	// --- state
	virtual void setLineWidth (CCoord width);
	CCoord getLineWidth () const { return current.lineWidth; }
	virtual void setLineStyle (const CLineStyle& style);
	const CLineStyle& getLineStyle () const { return current.lineStyle; }
	virtual void setDrawMode (CDrawMode mode);
	CDrawMode getDrawMode () const { return current.drawMode; }
	virtual void setFillColor (const CColor& color);
	const CColor& getFillColor () const { return current.fillColor; }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const { return current.frameColor; }
	virtual void setFontColor (const CColor& color);
	const CColor& getFontColor () const { return current.fontColor; }
	// `size` > 0 or `style` >= 0 override those of the font.
	virtual void setFont (const CFontDesc* font, const CCoord& size = 0., const int32& style = -1);
	const CFontDesc* getFont () const { return current.font; }
	virtual void setGlobalAlpha (float alpha);
	float getGlobalAlpha () const { return current.globalAlpha; }

	// The clip rectangle, in current drawing coordinates.
	virtual void setClipRect (const CRect& clip);
	CRect& getClipRect (CRect& clip) const;
	void resetClipRect ();

	// Saves and restores everything above together with the transform.
	virtual void saveGlobalState ();
	virtual void restoreGlobalState ();

	// Applies `transform` before the current one (drawing coordinates are
	// mapped by `transform` first). popTransform restores the transform and
	// the clip rectangle of the matching push.
	void pushTransform (const CGraphicsTransform& transform);
	void popTransform ();
	const CGraphicsTransform& getCurrentTransform () const { return current.transform; }

	// Scoped transform.
	struct Transform
	{
		Transform (CDrawContext& c, const CGraphicsTransform& t) : context (c) { context.pushTransform (t); }
		~Transform () { context.popTransform (); }
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;
		CDrawContext& context;
	};

	// Size of the drawing surface in device pixels.
	const CRect& getSurfaceRect () const { return surfaceRect; }
	// Device pixels per point of the surface itself (offscreen scale).
	double getScaleFactor () const { return scaleFactor; }

	// --- primitives (platform back end)
	virtual void drawLine (const CPoint& start, const CPoint& end) = 0;
	void drawLine (const LinePair& line) { drawLine (line.first, line.second); }
	virtual void drawLines (const LineList& lines);
	virtual void drawPolygon (const PointList& points, CDrawStyle style = kDrawStroked) = 0;
	virtual void drawRect (const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
	// Ellipses and arcs are drawn as paths, so every back end gets them from
	// its path drawing.
	virtual void drawEllipse (const CRect& rect, CDrawStyle style = kDrawStroked);
	// Angles in degrees, 0 at 3 o'clock, clockwise.
	virtual void drawArc (const CRect& rect, const float startAngle, const float endAngle,
	                      CDrawStyle style = kDrawStroked);
	virtual void drawPoint (const CPoint& point, const CColor& color) = 0;
	// Makes the rectangle fully transparent.
	virtual void clearRect (const CRect& rect) = 0;

	// Draws the part of the bitmap that starts at `offset` (bitmap pixels)
	// into `dest`, unscaled, clipped to `dest`.
	virtual void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0),
	                         float alpha = 1.f) = 0;
	// Draws the whole bitmap scaled into `dest`.
	virtual void drawBitmapScaled (CBitmap* bitmap, const CRect& dest, float alpha = 1.f) = 0;

	// One line of text in the current font and font colour, vertically
	// centred in `rect`, aligned horizontally, clipped to `rect`.
	virtual void drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
	                         bool antialias = true) = 0;
	// Text whose baseline starts at `where`.
	virtual void drawString (UTF8StringPtr string, const CPoint& where, bool antialias = true) = 0;
	virtual CCoord getStringWidth (UTF8StringPtr string) = 0;

	// A new, empty path (one reference for the caller).
	CGraphicsPath* createGraphicsPath () { return new CGraphicsPath; }
	CGraphicsPath* createRoundRectGraphicsPath (const CRect& rect, CCoord radius);
	virtual void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                               CGraphicsTransform* transformation = nullptr) = 0;
	virtual void fillLinearGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
	                                 const CPoint& endPoint, bool evenOdd = false,
	                                 CGraphicsTransform* transformation = nullptr) = 0;
	virtual void fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
	                                 CCoord radius, const CPoint& originOffset = CPoint (0, 0),
	                                 bool evenOdd = false, CGraphicsTransform* transformation = nullptr) = 0;

	// Finishes drawing (flushes to the surface).
	virtual void flush () {}

protected:
	CDrawContext (const CRect& surface, double scale);
	~CDrawContext () noexcept override;

	// Back-end hooks for state that lives in the native context.
	virtual void applyTransformAndClip () {}

	// Device pixels per drawing unit under the current transform, times the
	// stretch of a bitmap drawn scaled: what a bitmap's variant is picked by.
	double deviceScale (double stretch = 1.) const;
	// Half-pixel alignment of odd-width strokes in integral mode.
	CCoord pixelAlign () const;

	struct State
	{
		CCoord lineWidth {1.};
		CLineStyle lineStyle;
		CDrawMode drawMode {kAliasing};
		CColor fillColor {kWhiteCColor};
		CColor frameColor {kBlackCColor};
		CColor fontColor {kBlackCColor};
		SharedPointer<CFontDesc> font;
		float globalAlpha {1.f};
		CRect clipRect;               // in device pixels
		CGraphicsTransform transform; // drawing coordinates to device pixels
	};
	State current;

private:
	std::vector<State> stateStack;
	std::vector<State> transformStack;
	CRect surfaceRect;
	double scaleFactor;
};

// A drawing context onto a bitmap.
class COffscreenContext : public CDrawContext
{
public:
	// A context of size × scale pixels, drawing scaled by `scale`; null when
	// the back end cannot make one.
	static SharedPointer<COffscreenContext> create (const CPoint& size, double scale = 1.);

	// The bitmap drawn into (finish with flush before reading pixels).
	CBitmap* getBitmap () const { return bitmap; }

protected:
	COffscreenContext (SharedPointer<CBitmap> target, double scale);
	SharedPointer<CBitmap> bitmap;
};

} // namespace VSTGUI

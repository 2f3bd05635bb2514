// SPDX-License-Identifier: GPL-3.0-or-later
#include "cparamdisplay.h"

#include <cstdio>

namespace VSTGUI {

// A plain display has no listener, tag -1 and the normal font.
CParamDisplay::CParamDisplay (const CRect& rect, CBitmap* backgroundBitmap, int32 displayStyle)
: CControl (rect, nullptr, -1, backgroundBitmap), font (kNormalFont), style (displayStyle)
{
	// A display shows; it takes no keyboard focus unless a subclass edits.
	setWantsFocus (false);
}

CParamDisplay::CParamDisplay (const CParamDisplay& other) = default;
CParamDisplay::~CParamDisplay () noexcept = default;

void CParamDisplay::setFont (CFontRef newFont)
{
	// A null font is ignored. Each setter ends in styleChanged, which only marks the view dirty so
	// the next draw repaints. The setters that compare first skip this when nothing changed.
	if (!newFont || newFont == font.get ())
		return;
	font = newFont;
	styleChanged ();
}

void CParamDisplay::setFontColor (const CColor& color)
{
	if (color == fontColor)
		return;
	fontColor = color;
	styleChanged ();
}

void CParamDisplay::setBackColor (const CColor& color)
{
	if (color == backColor)
		return;
	backColor = color;
	styleChanged ();
}

void CParamDisplay::setFrameColor (const CColor& color)
{
	if (color == frameColor)
		return;
	frameColor = color;
	styleChanged ();
}

void CParamDisplay::setShadowColor (const CColor& color)
{
	if (color == shadowColor)
		return;
	shadowColor = color;
	styleChanged ();
}

void CParamDisplay::setShadowTextOffset (const CPoint& offset)
{
	shadowTextOffset = offset;
	styleChanged ();
}

void CParamDisplay::setHoriAlign (CHoriTxtAlign align)
{
	if (align == horiAlign)
		return;
	horiAlign = align;
	styleChanged ();
}

void CParamDisplay::setTextInset (const CPoint& inset)
{
	textInset = inset;
	styleChanged ();
}

void CParamDisplay::setAntialias (bool state)
{
	antialias = state;
	styleChanged ();
}

void CParamDisplay::setRoundRectRadius (const CCoord& radius)
{
	// A negative radius becomes 0, which createBackPath draws as a plain rectangle.
	roundRectRadius = radius < 0. ? 0. : radius;
	styleChanged ();
}

void CParamDisplay::setFrameWidth (const CCoord& width)
{
	frameWidth = width;
	styleChanged ();
}

void CParamDisplay::setPrecision (uint8 digits)
{
	// More digits than a float carries only shows noise.
	precision = digits > 15 ? 15 : digits;
	styleChanged ();
}

void CParamDisplay::setStyle (int32 newStyle)
{
	if (newStyle == style)
		return;
	style = newStyle;
	styleChanged ();
}

void CParamDisplay::setValueToStringFunction (const ValueToStringFunction& f)
{
	valueToStringFunction = f;
	styleChanged ();
}

std::string CParamDisplay::valueToString (float val)
{
	std::string result;
	// The function's text is used only when it answers true. Otherwise the value is printed
	// fixed-point with `precision` digits: precision 2 shows 0.5 as "0.50".
	if (valueToStringFunction && valueToStringFunction (val, result, this))
		return result;
	char text[64];
	std::snprintf (text, sizeof (text), "%.*f", static_cast<int> (precision), static_cast<double> (val));
	return text;
}

void CParamDisplay::draw (CDrawContext* context)
{
	if (!(style & kNoDrawStyle))
	{
		drawBack (context);
		drawPlatformText (context, valueToString (value));
	}
	// The dirty flag is cleared even under kNoDrawStyle, when nothing is painted.
	setDirty (false);
}

CRect CParamDisplay::getTextRect () const
{
	CRect r (getViewSize ());
	// The inset applies on both sides: a 100-wide view with an x inset of 4 leaves 92 for text.
	r.inset (textInset.x, textInset.y);
	return r;
}

// The caller owns the returned path; drawBack wraps it with owned.
CGraphicsPath* CParamDisplay::createBackPath (CDrawContext* context, const CRect& rect) const
{
	if ((style & kRoundRectStyle) && roundRectRadius > 0.)
		return context->createRoundRectGraphicsPath (rect, roundRectRadius);
	auto* path = context->createGraphicsPath ();
	path->addRect (rect);
	return path;
}

void CParamDisplay::drawBack (CDrawContext* context, CBitmap* newBack)
{
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	const CRect r (getViewSize ());
	// A bitmap passed in wins over the view's own background. A bitmap is drawn alone, with no
	// colour fill or frame.
	if (CBitmap* bitmap = newBack ? newBack : getDrawBackground ())
	{
		context->drawBitmap (bitmap, r, backOffset, getAlphaValue ());
		return;
	}
	// A transparent display leaves its background and frame to what lies
	// below it: only the text is drawn.
	if (getTransparency ())
		return;

	// A frame width of 0 or less draws a 1-pixel line.
	const CCoord lineWidth = frameWidth > 0. ? frameWidth : 1.;
	auto fill = owned (createBackPath (context, r));
	context->setFillColor (backColor);
	context->drawGraphicsPath (fill, CDrawContext::kPathFilled);

	if (style & kNoFrame)
		return;
	context->setLineWidth (lineWidth);
	context->setLineStyle (kLineSolid);
	CRect edge (r);
	// Insetting by half the line width keeps the stroke inside the view: a 2-wide line is inset by
	// 1.
	edge.inset (lineWidth / 2., lineWidth / 2.);
	if (style & (k3DIn | k3DOut))
	{
		// A bevel: the light source is top left. Sunken (3D in) shows the
		// frame colour on the top and left edges, raised (3D out) on the
		// bottom and right; the shadow colour takes the other two.
		const bool sunken = (style & k3DIn) != 0;
		context->setFrameColor (sunken ? frameColor : shadowColor);
		context->drawLine (edge.getBottomLeft (), edge.getTopLeft ());
		context->drawLine (edge.getTopLeft (), edge.getTopRight ());
		context->setFrameColor (sunken ? shadowColor : frameColor);
		context->drawLine (edge.getTopRight (), edge.getBottomRight ());
		context->drawLine (edge.getBottomRight (), edge.getBottomLeft ());
		return;
	}
	auto framePath = owned (createBackPath (context, edge));
	context->setFrameColor (frameColor);
	context->drawGraphicsPath (framePath, CDrawContext::kPathStroked);
}

void CParamDisplay::drawPlatformText (CDrawContext* context, const std::string& text)
{
	drawTextInRect (context, text, getTextRect ());
}

void CParamDisplay::drawTextInRect (CDrawContext* context, const std::string& text, const CRect& textRect)
{
	if ((style & kNoTextStyle) || text.empty ())
		return;
	context->setFont (font);
	// The shadow is drawn first at its offset, so the real text lands on top of it.
	if (style & kShadowText)
	{
		CRect shadowRect (textRect);
		shadowRect.offset (shadowTextOffset);
		context->setFontColor (shadowColor);
		context->drawString (text.c_str (), shadowRect, horiAlign, antialias);
	}
	context->setFontColor (fontColor);
	context->drawString (text.c_str (), textRect, horiAlign, antialias);
}

} // namespace VSTGUI

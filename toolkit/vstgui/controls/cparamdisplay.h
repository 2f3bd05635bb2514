// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"
#include "ccontrol.h"

#include <functional>
#include <string>

namespace VSTGUI {

// Style bits of the text controls (CParamDisplay and the classes built on it).
enum CParamDisplayStyle : int32
{
	k3DIn = 1 << 0,
	k3DOut = 1 << 1,
	kPopupStyle = 1 << 2,         // option menus: open over the control, current entry under the pointer
	kCheckStyle = 1 << 3,         // option menus: mark the current entry
	kMultipleCheckStyle = 1 << 4, // option menus: entries keep their own check marks
	kNoTextStyle = 1 << 11,
	kShadowText = 1 << 12,
	kNoDrawStyle = 1 << 13,
	kRoundRectStyle = 1 << 14,
	kNoFrame = 1 << 15
};

// A control that shows its value as text over a background.
class CParamDisplay : public CControl
{
public:
	// Turns a value into the text shown; answer false to fall back to the
	// plain number.
	using ValueToStringFunction = std::function<bool (float value, std::string& result, CParamDisplay* display)>;

	explicit CParamDisplay (const CRect& rect, CBitmap* background = nullptr, int32 displayStyle = 0);
	CParamDisplay (const CParamDisplay& other);
	~CParamDisplay () noexcept override;

	virtual void setFont (CFontRef newFont);
	CFontRef getFont () const { return font; }
	virtual void setFontColor (const CColor& color);
	const CColor& getFontColor () const { return fontColor; }
	virtual void setBackColor (const CColor& color);
	const CColor& getBackColor () const { return backColor; }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const { return frameColor; }
	virtual void setShadowColor (const CColor& color);
	const CColor& getShadowColor () const { return shadowColor; }
	virtual void setShadowTextOffset (const CPoint& offset);
	const CPoint& getShadowTextOffset () const { return shadowTextOffset; }

	virtual void setHoriAlign (CHoriTxtAlign align);
	CHoriTxtAlign getHoriAlign () const { return horiAlign; }
	// Space kept free between the view's edges and the text.
	virtual void setTextInset (const CPoint& inset);
	const CPoint& getTextInset () const { return textInset; }
	virtual void setAntialias (bool state);
	bool getAntialias () const { return antialias; }

	virtual void setRoundRectRadius (const CCoord& radius);
	const CCoord& getRoundRectRadius () const { return roundRectRadius; }
	// Width of the frame line; 0 or less draws a one-pixel hairline.
	virtual void setFrameWidth (const CCoord& width);
	const CCoord& getFrameWidth () const { return frameWidth; }

	// Digits after the decimal point of the plain number.
	virtual void setPrecision (uint8 digits);
	uint8 getPrecision () const { return precision; }

	// CParamDisplayStyle bits.
	virtual void setStyle (int32 newStyle);
	int32 getStyle () const { return style; }

	void setValueToStringFunction (const ValueToStringFunction& f);
	// The text shown for a value: the function's, or the number.
	std::string valueToString (float val);

	void draw (CDrawContext* context) override;
	CLASS_METHODS (CParamDisplay, CControl)

protected:
	// The background: bitmap, or colour unless transparent, and the frame.
	virtual void drawBack (CDrawContext* context, CBitmap* newBack = nullptr);
	// One line of text inside the text rectangle, with its shadow.
	virtual void drawPlatformText (CDrawContext* context, const std::string& text);
	void drawTextInRect (CDrawContext* context, const std::string& text, const CRect& textRect);
	// The path of the background and frame (a rounded one in round style).
	CGraphicsPath* createBackPath (CDrawContext* context, const CRect& rect) const;
	// The rectangle text is laid into.
	CRect getTextRect () const;
	void styleChanged () { setDirty (true); }

	ValueToStringFunction valueToStringFunction;
	SharedPointer<CFontDesc> font;
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kBlackCColor};
	CColor shadowColor {kRedCColor};
	CPoint shadowTextOffset {1., 1.};
	CPoint textInset;
	CHoriTxtAlign horiAlign {kCenterText};
	CCoord roundRectRadius {6.};
	CCoord frameWidth {1.};
	int32 style {0};
	uint8 precision {2};
	bool antialias {true};
};

} // namespace VSTGUI

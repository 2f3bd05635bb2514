// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"
#include "../cgradient.h"
#include "ccontrol.h"

namespace VSTGUI {

// A push button drawn from vectors: a rounded, gradient-filled body with a
// frame, a title and an optional icon. In kick style it is momentary (the
// listener hears the maximum and then the minimum when it is released over
// the button); in on/off style each click toggles it.
class CTextButton : public CControl
{
public:
	enum Style
	{
		kKickStyle = 0,
		kOnOffStyle
	};
	enum IconPosition
	{
		kLeft = 0,
		kRight,
		kCenterAbove,
		kCenterBelow,
		kOnlyIcon
	};

	CTextButton (const CRect& rect, IControlListener* listener = nullptr, int32 tag = -1,
	             UTF8StringPtr title = nullptr, Style buttonStyle = kKickStyle);
	CTextButton (const CTextButton& other);

	virtual void setTitle (const UTF8String& newTitle);
	const UTF8String& getTitle () const { return title; }
	virtual void setFont (CFontRef newFont);
	CFontRef getFont () const { return font; }
	virtual void setTextColor (const CColor& color);
	const CColor& getTextColor () const { return textColor; }
	virtual void setTextColorHighlighted (const CColor& color);
	const CColor& getTextColorHighlighted () const { return textColorHighlighted; }
	virtual void setGradient (CGradient* newGradient);
	CGradient* getGradient () const { return gradient; }
	virtual void setGradientHighlighted (CGradient* newGradient);
	CGradient* getGradientHighlighted () const { return gradientHighlighted; }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const { return frameColor; }
	virtual void setFrameColorHighlighted (const CColor& color);
	const CColor& getFrameColorHighlighted () const { return frameColorHighlighted; }
	// 0 draws no frame; a negative width draws a one-pixel hairline.
	virtual void setFrameWidth (CCoord width);
	CCoord getFrameWidth () const { return frameWidth; }
	virtual void setRoundRadius (CCoord radius);
	CCoord getRoundRadius () const { return roundRadius; }
	virtual void setStyle (Style newStyle);
	Style getStyle () const { return style; }
	virtual void setIcon (CBitmap* bitmap);
	CBitmap* getIcon () const { return icon; }
	virtual void setIconHighlighted (CBitmap* bitmap);
	CBitmap* getIconHighlighted () const { return iconHighlighted; }
	virtual void setIconPosition (IconPosition position);
	IconPosition getIconPosition () const { return iconPosition; }
	// Space between icon and title, and between them and the edge when
	// aligned left or right.
	virtual void setTextMargin (CCoord margin);
	CCoord getTextMargin () const { return textMargin; }
	virtual void setTextAlignment (CHoriTxtAlign align);
	CHoriTxtAlign getTextAlignment () const { return textAlignment; }

	// Drawn highlighted: at its maximum.
	virtual bool isHighlighted () const { return getValue () == getMax () && getMax () != getMin (); }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	CLASS_METHODS (CTextButton, CControl)

protected:
	// The whole drawing, in the highlighted or the normal look.
	void drawButton (CDrawContext* context, bool highlighted);

	UTF8String title;
	SharedPointer<CFontDesc> font;
	SharedPointer<CGradient> gradient;
	SharedPointer<CGradient> gradientHighlighted;
	SharedPointer<CBitmap> icon;
	SharedPointer<CBitmap> iconHighlighted;
	CColor textColor {kBlackCColor};
	CColor textColorHighlighted {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CColor frameColorHighlighted {kBlackCColor};
	CCoord frameWidth {1.};
	CCoord roundRadius {6.};
	CCoord textMargin {0.};
	CHoriTxtAlign textAlignment {kCenterText};
	IconPosition iconPosition {kLeft};
	Style style;
	// The value when the press began.
	float entryState {0.f};
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ctextbutton.h"

namespace VSTGUI {

// A null title becomes empty. Both default gradients are created here and held by the button.
CTextButton::CTextButton (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                          UTF8StringPtr initialTitle, Style buttonStyle)
: CControl (rect, controlListener, controlTag)
, title (initialTitle ? initialTitle : "")
, font (kSystemFont)
, gradient (owned (CGradient::create (0., 1., CColor (220, 220, 220, 255), CColor (180, 180, 180, 255))))
, gradientHighlighted (owned (CGradient::create (0., 1., CColor (120, 120, 120, 255), CColor (80, 80, 80, 255))))
, style (buttonStyle)
{
	setWantsFocus (false);
}

CTextButton::CTextButton (const CTextButton& other) = default;

void CTextButton::setTitle (const UTF8String& newTitle)
{
	title = newTitle;
	invalid ();
}

void CTextButton::setFont (CFontRef newFont)
{
	// A null font is ignored and the previous font is kept.
	if (!newFont)
		return;
	font = newFont;
	invalid ();
}

void CTextButton::setTextColor (const CColor& color)
{
	textColor = color;
	invalid ();
}

void CTextButton::setTextColorHighlighted (const CColor& color)
{
	textColorHighlighted = color;
	invalid ();
}

void CTextButton::setGradient (CGradient* newGradient)
{
	gradient = newGradient;
	invalid ();
}

void CTextButton::setGradientHighlighted (CGradient* newGradient)
{
	gradientHighlighted = newGradient;
	invalid ();
}

void CTextButton::setFrameColor (const CColor& color)
{
	frameColor = color;
	invalid ();
}

void CTextButton::setFrameColorHighlighted (const CColor& color)
{
	frameColorHighlighted = color;
	invalid ();
}

void CTextButton::setFrameWidth (CCoord width)
{
	frameWidth = width;
	invalid ();
}

void CTextButton::setRoundRadius (CCoord radius)
{
	// A negative radius is stored as 0, giving square corners.
	roundRadius = radius < 0. ? 0. : radius;
	invalid ();
}

void CTextButton::setStyle (Style newStyle)
{
	style = newStyle;
	invalid ();
}

void CTextButton::setIcon (CBitmap* bitmap)
{
	icon = bitmap;
	invalid ();
}

void CTextButton::setIconHighlighted (CBitmap* bitmap)
{
	iconHighlighted = bitmap;
	invalid ();
}

void CTextButton::setIconPosition (IconPosition position)
{
	iconPosition = position;
	invalid ();
}

void CTextButton::setTextMargin (CCoord margin)
{
	textMargin = margin;
	invalid ();
}

void CTextButton::setTextAlignment (CHoriTxtAlign align)
{
	textAlignment = align;
	invalid ();
}

void CTextButton::draw (CDrawContext* context)
{
	drawButton (context, isHighlighted ());
	setDirty (false);
}

void CTextButton::drawButton (CDrawContext* context, bool highlighted)
{
	// Every context change below is undone by restoreGlobalState, so the caller's context state is
	// left as it was.
	context->saveGlobalState ();
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	context->setLineStyle (CLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
	// A negative frame width gives a one-device-pixel hairline; with a scale factor of 2 that is
	// 0.5 points.
	const CCoord lineWidth = frameWidth < 0. ? 1. / context->getScaleFactor () : frameWidth;
	context->setLineWidth (lineWidth);

	CRect body (getViewSize ());
	// The path is inset by half the line width so the whole stroke stays inside the view.
	body.inset (lineWidth / 2., lineWidth / 2.);
	auto path = owned (context->createRoundRectGraphicsPath (body, roundRadius));
	if (CGradient* fill = highlighted ? gradientHighlighted : gradient)
		context->fillLinearGradient (path, *fill, body.getTopLeft (), body.getBottomLeft ());
	// A frame width of 0 fills the shape but draws no outline.
	if (lineWidth > 0.)
	{
		context->setFrameColor (highlighted ? frameColorHighlighted : frameColor);
		context->drawGraphicsPath (path, CDrawContext::kPathStroked);
	}

	// Icon: the one for the state, falling back to the other.
	CBitmap* shownIcon = highlighted ? (iconHighlighted ? iconHighlighted : icon) : (icon ? icon : iconHighlighted);
	CRect textRect (getViewSize ());
	// The text area is inset by the full line width, so text never touches the frame.
	textRect.inset (lineWidth, lineWidth);
	if (shownIcon)
	{
		const CPoint iconSize = shownIcon->getSize ();
		CRect iconRect (0, 0, iconSize.x, iconSize.y);
		const CRect& r = getViewSize ();
		// The text width lets centred layouts centre icon, gap and text as one group. It is 0 when
		// there is no font or title, or when the icon is shown alone.
		const CCoord textWidth = (font && !title.empty () && iconPosition != kOnlyIcon)
		                             ? font->getStringWidth (title)
		                             : 0.;
		switch (iconPosition)
		{
			case kLeft:
			{
				CCoord left = r.left + textMargin;
				if (textAlignment == kCenterText)
					left = r.left + (r.getWidth () - iconSize.x - textMargin - textWidth) / 2.;
				iconRect.moveTo (left, r.top + (r.getHeight () - iconSize.y) / 2.);
				textRect.left = iconRect.right + textMargin;
				break;
			}
			case kRight:
			{
				CCoord right = r.right - textMargin;
				if (textAlignment == kCenterText)
					right = r.right - (r.getWidth () - iconSize.x - textMargin - textWidth) / 2.;
				iconRect.moveTo (right - iconSize.x, r.top + (r.getHeight () - iconSize.y) / 2.);
				textRect.right = iconRect.left - textMargin;
				break;
			}
			case kCenterAbove:
			{
				// Text height is estimated as 1.3 × the font size, so size 10 reserves 13 points.
				// The icon plus margin plus text block is centred vertically.
				const CCoord fontHeight = font ? font->getSize () * 1.3 : 0.;
				const CCoord top = r.top + (r.getHeight () - iconSize.y - textMargin - fontHeight) / 2.;
				iconRect.moveTo (r.left + (r.getWidth () - iconSize.x) / 2., top);
				textRect.top = iconRect.bottom + textMargin;
				textRect.bottom = textRect.top + fontHeight;
				break;
			}
			case kCenterBelow:
			{
				const CCoord fontHeight = font ? font->getSize () * 1.3 : 0.;
				const CCoord top = r.top + (r.getHeight () - iconSize.y - textMargin - fontHeight) / 2.;
				// Below places the text block at the top of the centred group and the icon under
				// it, separated by the margin.
				textRect.top = top;
				textRect.bottom = top + fontHeight;
				iconRect.moveTo (r.left + (r.getWidth () - iconSize.x) / 2., textRect.bottom + textMargin);
				break;
			}
			case kOnlyIcon:
				iconRect.moveTo (r.left + (r.getWidth () - iconSize.x) / 2., r.top + (r.getHeight () - iconSize.y) / 2.);
				break;
		}
		context->drawBitmap (shownIcon, iconRect, CPoint (0, 0), getAlphaValue ());
	}
	else
	{
		// Without an icon the margin is applied only on the aligned side; centred text uses none.
		if (textAlignment == kLeftText)
			textRect.left += textMargin;
		else if (textAlignment == kRightText)
			textRect.right -= textMargin;
	}
	// The title is hidden only when an icon is actually shown with kOnlyIcon. With kOnlyIcon and
	// no icon, the title still appears.
	if (!title.empty () && font && !(shownIcon && iconPosition == kOnlyIcon))
	{
		context->setFont (font);
		context->setFontColor (highlighted ? textColorHighlighted : textColor);
		context->drawString (title.c_str (), textRect, textAlignment, true);
	}
	context->restoreGlobalState ();
}

CMouseEventResult CTextButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// The state on press is kept for the on/off toggle and for cancel. The press is then routed
	// through onMouseMoved, so it shows at once.
	entryState = getValue ();
	beginEdit ();
	return onMouseMoved (where, buttons);
}

CMouseEventResult CTextButton::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	(void)buttons;
	if (!isEditing ())
		return kMouseEventNotHandled;
	float shown = entryState;
	// Inside the view the pressed state is shown; outside it the value reverts to entryState.
	// Dragging off before release therefore undoes the click.
	if (getViewSize ().pointInside (where))
	{
		if (style == kOnOffStyle)
			shown = entryState == getMax () ? getMin () : getMax ();
		else
			shown = getMax ();
	}
	if (shown != getValue ())
	{
		setValue (shown);
		invalid ();
	}
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	// The release position is evaluated once more, so releasing outside the view leaves the entry
	// state.
	onMouseMoved (where, buttons);
	if (style == kKickStyle)
	{
		// A kick released inside tells the listener of the maximum and then of the minimum, a
		// pulse. Otherwise it resets to the minimum without notifying.
		if (getValue () == getMax () && getMax () != getMin ())
		{
			valueChanged ();
			setValue (getMin ());
			valueChanged ();
		}
		else
			setValue (getMin ());
	}
	else if (getValue () != entryState)
		valueChanged ();
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel ()
{
	if (isEditing ())
	{
		// Cancel restores without calling valueChanged, so the listener hears nothing about the
		// aborted press.
		setValue (style == kKickStyle ? getMin () : entryState);
		invalid ();
		endEdit ();
	}
	return kMouseEventHandled;
}

bool CTextButton::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	// Returning false leaves wheel events unhandled by this button.
	return false;
}

int32 CTextButton::onKeyDown (VstKeyCode& keyCode)
{
	// Only Space, Return and Enter act; other keys return −1.
	if (keyCode.virt != VKEY_SPACE && keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER)
		return -1;
	beginEdit ();
	if (style == kOnOffStyle)
	{
		// The keyboard toggle notifies the listener unconditionally, unlike the mouse path.
		setValue (getValue () == getMax () ? getMin () : getMax ());
		valueChanged ();
	}
	else
	{
		// Non-toggle styles send a maximum-then-minimum pulse, ending at the minimum.
		setValue (getMax ());
		valueChanged ();
		setValue (getMin ());
		valueChanged ();
	}
	invalid ();
	endEdit ();
	return 1;
}

} // namespace VSTGUI

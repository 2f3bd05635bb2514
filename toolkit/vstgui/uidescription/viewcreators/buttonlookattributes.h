// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewcreatorsupport.h"

namespace VSTGUI {
namespace ViewCreatorSupport {

/** The look text buttons and segment buttons share: font, text and frame
 *  colours, gradients per state, frame width, round radius, text margin and
 *  alignment. Both classes name these setters alike. */
template <class Button>
void applyButtonLookAttributes (Button& button, const UIAttributes& attributes,
                                const IUIDescription* description)
{
	if (auto font = readFont (attributes, "font", description))
		button.setFont (font);
	CColor color;
	if (readColor (attributes, "text-color", description, color))
		button.setTextColor (color);
	if (readColor (attributes, "text-color-highlighted", description, color))
		button.setTextColorHighlighted (color);
	if (readColor (attributes, "frame-color", description, color))
		button.setFrameColor (color);
	if (auto gradient = readGradient (attributes, "gradient", description))
		button.setGradient (gradient);
	if (auto gradient = readGradient (attributes, "gradient-highlighted", description))
		button.setGradientHighlighted (gradient);
	double number = 0.;
	if (readDouble (attributes, "frame-width", number))
		button.setFrameWidth (number);
	if (readDouble (attributes, "round-radius", number))
		button.setRoundRadius (number);
	if (readDouble (attributes, "icon-text-margin", number))
		button.setTextMargin (number);
	CHoriTxtAlign alignment = kCenterText;
	if (readTextAlignment (attributes, "text-alignment", alignment))
		button.setTextAlignment (alignment);
}

} // ViewCreatorSupport
} // VSTGUI

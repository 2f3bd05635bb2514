// SPDX-License-Identifier: GPL-3.0-or-later
// "CSegmentButton": segment names, layout style, selection mode, font,
// colours and gradients, frame.

#include "../../controls/csegmentbutton.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

class CSegmentButtonCreator : public TypedViewCreator<CSegmentButton>
{
public:
	CSegmentButtonCreator () : TypedViewCreator ("CSegmentButton", "CControl") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CSegmentButton (CRect ());
	}

protected:
	void applyTo (CSegmentButton& button, const UIAttributes& attributes,
	              const IUIDescription* description) const override
	{
		if (auto style = value (attributes, "style"))
		{
			if (*style == "horizontal")
				button.setStyle (CSegmentButton::Style::kHorizontal);
			else if (*style == "vertical")
				button.setStyle (CSegmentButton::Style::kVertical);
			else if (*style == "horizontal-inverse")
				button.setStyle (CSegmentButton::Style::kHorizontalInverse);
			else if (*style == "vertical-inverse")
				button.setStyle (CSegmentButton::Style::kVerticalInverse);
		}
		if (auto mode = value (attributes, "selection-mode"))
		{
			if (*mode == "single")
				button.setSelectionMode (CSegmentButton::SelectionMode::kSingle);
			else if (*mode == "single-toggle")
				button.setSelectionMode (CSegmentButton::SelectionMode::kSingleToggle);
		}
		std::vector<std::string> names;
		if (attributes.getStringArrayAttribute ("segment-names", names))
			button.setSegmentNames (names);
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
};

} // namespace

std::unique_ptr<IViewCreator> makeCSegmentButtonCreator ()
{
	return std::make_unique<CSegmentButtonCreator> ();
}

} // VSTGUI

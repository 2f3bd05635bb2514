// SPDX-License-Identifier: GPL-3.0-or-later
// "CSegmentButton": segment names, layout style, selection mode, font,
// colours and gradients, frame.

#include "../../controls/csegmentbutton.h"
#include "viewcreators.h"
#include "buttonlookattributes.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

class CSegmentButtonCreator : public TypedViewCreator<CSegmentButton>
{
public:
	// Its base is CControl, not CParamDisplay, so its text look comes from the shared button-look
	// helper instead of the display creator.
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
			// Only the four listed layout names change the style. Any other value leaves the
			// current style.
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
			// Only "single" and "single-toggle" are recognised here. Other values leave the
			// selection mode unchanged.
			if (*mode == "single")
				button.setSelectionMode (CSegmentButton::SelectionMode::kSingle);
			else if (*mode == "single-toggle")
				button.setSelectionMode (CSegmentButton::SelectionMode::kSingleToggle);
		}
		std::vector<std::string> names;
		// The segment names are replaced only when "segment-names" reads as a string array.
		// Otherwise the button keeps its existing segments.
		if (attributes.getStringArrayAttribute ("segment-names", names))
			button.setSegmentNames (names);
		// The shared look is applied after the layout, mode and segments: font, colours,
		// gradients, frame, radius, margin and alignment.
		applyButtonLookAttributes (button, attributes, description);
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCSegmentButtonCreator ()
{
	return std::make_unique<CSegmentButtonCreator> ();
}

} // VSTGUI

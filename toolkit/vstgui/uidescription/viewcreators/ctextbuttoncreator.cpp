// SPDX-License-Identifier: GPL-3.0-or-later
// "CTextButton": title, font, colours and gradients per state, frame, icon,
// kick or on/off style.

#include "../../controls/ctextbutton.h"
#include "viewcreators.h"
#include "buttonlookattributes.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

// Registered as "CTextButton" with "CControl" as its base name.
class CTextButtonCreator : public TypedViewCreator<CTextButton>
{
public:
	CTextButtonCreator () : TypedViewCreator ("CTextButton", "CControl") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override { return new CTextButton (CRect ()); }

protected:
	void applyTo (CTextButton& button, const UIAttributes& attributes,
	              const IUIDescription* description) const override
	{
		// The initial true is never used unless "kick-style" parses; then true picks the kick
		// style and false the on/off style.
		bool kick = true;
		if (readBool (attributes, "kick-style", kick))
			button.setStyle (kick ? CTextButton::kKickStyle : CTextButton::kOnOffStyle);
		std::string title;
		// readString does not go through value(), so a "title" present with empty text is read and
		// clears the title.
		if (readString (attributes, "title", title))
			button.setTitle (title);
		applyButtonLookAttributes (button, attributes, description);
		CColor color;
		if (readColor (attributes, "frame-color-highlighted", description, color))
			button.setFrameColorHighlighted (color);
		// readBitmap gives null when the attribute is missing or empty or there is no description,
		// and then the current icon stays.
		if (auto icon = readBitmap (attributes, "icon", description))
			button.setIcon (icon);
		if (auto icon = readBitmap (attributes, "icon-highlighted", description))
			button.setIconHighlighted (icon);
		// Only these five exact texts set a position; any other text leaves the position
		// unchanged.
		if (auto position = value (attributes, "icon-position"))
		{
			if (*position == "left")
				button.setIconPosition (CTextButton::kLeft);
			else if (*position == "right")
				button.setIconPosition (CTextButton::kRight);
			else if (*position == "center above text")
				button.setIconPosition (CTextButton::kCenterAbove);
			else if (*position == "center below text")
				button.setIconPosition (CTextButton::kCenterBelow);
			else if (*position == "only icon")
				button.setIconPosition (CTextButton::kOnlyIcon);
		}
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCTextButtonCreator ()
{
	return std::make_unique<CTextButtonCreator> ();
}

} // VSTGUI

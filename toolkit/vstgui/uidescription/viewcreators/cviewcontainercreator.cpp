// SPDX-License-Identifier: GPL-3.0-or-later
// "CViewContainer": background colour and its draw style, bitmap offset.

#include "../../cviewcontainer.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

// Registered as "CViewContainer" with "CView" as its base name.
class CViewContainerCreator : public TypedViewCreator<CViewContainer>
{
public:
	CViewContainerCreator () : TypedViewCreator ("CViewContainer", "CView") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CViewContainer (CRect ());
	}

protected:
	void applyTo (CViewContainer& container, const UIAttributes& attributes,
	              const IUIDescription* description) const override
	{
		CColor color;
		// The colour is looked up by name in the description; with no description, or a name it
		// does not know, the colour stays unchanged.
		if (readColor (attributes, "background-color", description, color))
			container.setBackgroundColor (color);
		// Only the three exact texts set a draw style; any other text leaves it unchanged.
		if (auto style = value (attributes, "background-color-draw-style"))
		{
			if (*style == "stroked")
				container.setBackgroundColorDrawStyle (kDrawStroked);
			else if (*style == "filled")
				container.setBackgroundColorDrawStyle (kDrawFilled);
			else if (*style == "filled and stroked")
				container.setBackgroundColorDrawStyle (kDrawFilledAndStroked);
		}
		CPoint offset;
		// Set only when "background-offset" parses as a point.
		if (readPoint (attributes, "background-offset", offset))
			container.setBackgroundOffset (offset);
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCViewContainerCreator ()
{
	return std::make_unique<CViewContainerCreator> ();
}

} // VSTGUI

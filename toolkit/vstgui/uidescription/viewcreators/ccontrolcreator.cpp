// SPDX-License-Identifier: GPL-3.0-or-later
// "CControl": range, default, wheel step, bitmap offset. The control tag is
// applied by the factory after every class's attributes.

#include "../../controls/ccontrol.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

class CControlCreator : public TypedViewCreator<CControl>
{
public:
	CControlCreator () : TypedViewCreator ("CControl", "CView") {}

	// A plain control: a value that draws its background bitmap only.
	CView* create (const UIAttributes&, const IUIDescription*) const override { return new CControl (CRect ()); }

protected:
	void applyTo (CControl& control, const UIAttributes& attributes, const IUIDescription*) const override
	{
		float number = 0.f;
		if (readFloat (attributes, "min-value", number))
			control.setMin (number);
		if (readFloat (attributes, "max-value", number))
			control.setMax (number);
		if (readFloat (attributes, "default-value", number))
			control.setDefaultValue (number);
		if (readFloat (attributes, "wheel-inc-value", number))
			control.setWheelInc (number);
		CPoint offset;
		if (readPoint (attributes, "background-offset", offset))
			control.setBackOffset (offset);
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCControlCreator ()
{
	return std::make_unique<CControlCreator> ();
}

} // VSTGUI

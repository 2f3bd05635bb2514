// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap buttons: "CKickButton" and "COnOffButton" (film strips of their
// states).

#include "../../controls/ckickbutton.h"
#include "../../controls/conoffbutton.h"
#include "multibitmapattributes.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

// The kick button's base is CControl, so range, default and background offset come from that
// creator. The film-strip attributes are applied here.
class CKickButtonCreator : public TypedViewCreator<CKickButton>
{
public:
	CKickButtonCreator () : TypedViewCreator ("CKickButton", "CControl") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// Made with an empty rectangle, no listener, tag -1 and no bitmap. The factory sets the
		// listener and tag from "control-tag" after the creator chain has run.
		return new CKickButton (CRect (), nullptr, -1, nullptr);
	}

protected:
	void applyTo (CKickButton& button, const UIAttributes& attributes, const IUIDescription*) const override
	{
		applyMultiBitmapAttributes (button, attributes);
	}
};

class COnOffButtonCreator : public TypedViewCreator<COnOffButton>
{
public:
	COnOffButtonCreator () : TypedViewCreator ("COnOffButton", "CControl") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// Only the rectangle is passed here. The film-strip attributes are applied afterwards
		// through this class's apply step.
		return new COnOffButton (CRect ());
	}

protected:
	void applyTo (COnOffButton& button, const UIAttributes& attributes, const IUIDescription*) const override
	{
		applyMultiBitmapAttributes (button, attributes);
	}
};

} // namespace

// Each factory function hands a new creator to its owner, as registerViewCreator takes it.
std::unique_ptr<IViewCreator> makeCKickButtonCreator ()
{
	return std::make_unique<CKickButtonCreator> ();
}

std::unique_ptr<IViewCreator> makeCOnOffButtonCreator ()
{
	return std::make_unique<COnOffButtonCreator> ();
}

} // VSTGUI

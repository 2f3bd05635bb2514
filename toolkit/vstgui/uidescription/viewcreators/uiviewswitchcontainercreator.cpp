// SPDX-License-Identifier: GPL-3.0-or-later
// "UIViewSwitchContainer": the template names, the switch control's tag name
// and the animation time. Templates are made later, when shown, by the same
// description and with the controller that was in charge here.

#include "../../uiviewswitchcontainer.h"
#include "../uidescription.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

class UIViewSwitchContainerCreator : public TypedViewCreator<UIViewSwitchContainer>
{
public:
	UIViewSwitchContainerCreator () : TypedViewCreator ("UIViewSwitchContainer", "CViewContainer") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new UIViewSwitchContainer (CRect ());
	}

protected:
	void applyTo (UIViewSwitchContainer& container, const UIAttributes& attributes,
	              const IUIDescription* description) const override
	{
		std::vector<std::string> names;
		if (attributes.getStringArrayAttribute ("template-names", names))
			container.setTemplateNames (names);
		if (auto tagName = value (attributes, "template-switch-control"); tagName && description)
			container.setTemplateSwitchControlTag (description->getTagForName (tagName->c_str ()));
		int32 milliseconds = 0;
		if (readInteger (attributes, "animation-time", milliseconds))
			container.setAnimationTime (milliseconds > 0 ? static_cast<uint32> (milliseconds) : 0u);

		// The description stays alive as long as the container may need it.
		if (auto source = dynamic_cast<const UIDescription*> (description))
		{
			SharedPointer<UIDescription> keep (const_cast<UIDescription*> (source));
			IController* controller = description->getController ();
			container.setTemplateFactory ([keep, controller] (const std::string& name) {
				return keep->createView (name.c_str (), controller);
			});
		}
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeUIViewSwitchContainerCreator ()
{
	return std::make_unique<UIViewSwitchContainerCreator> ();
}

} // VSTGUI

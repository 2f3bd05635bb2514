// SPDX-License-Identifier: GPL-3.0-or-later
#include "uiviewfactory.h"

#include "../cbaseobject.h"
#include "../controls/ccontrol.h"
#include "iuidescription.h"
#include "uiattributes.h"
#include "viewcreators/viewcreators.h"

#include <algorithm>

namespace VSTGUI {

UIViewFactory::UIViewFactory ()
{
	// Registering the toolkit's creators here means that any new factory already knows the
	// built-in classes.
	registerToolkitViewCreators (*this);
}

UIViewFactory::~UIViewFactory () noexcept = default;

UIViewFactory& UIViewFactory::getDefault ()
{
	// A function-local static is built on the first call, and C++ makes that one-time
	// initialisation thread-safe.
	static UIViewFactory factory;
	return factory;
}

void UIViewFactory::registerViewCreator (std::unique_ptr<IViewCreator> creator)
{
	// A null creator or one without a name is dropped. A creator whose name is already registered
	// replaces the old one, which is then destroyed.
	if (creator && creator->getViewName ())
		creators[creator->getViewName ()] = std::move (creator);
}

const IViewCreator* UIViewFactory::getViewCreator (const std::string& className) const
{
	auto it = creators.find (className);
	return it == creators.end () ? nullptr : it->second.get ();
}

std::vector<std::string> UIViewFactory::getClassNames () const
{
	// The names come out sorted, because the creators are kept in a std::map.
	std::vector<std::string> names;
	for (const auto& entry : creators)
		names.push_back (entry.first);
	return names;
}

std::vector<const IViewCreator*> UIViewFactory::creatorChain (const std::string& className) const
{
	// Base first; a bounded walk, so a cycle of base names cannot hang.
	std::vector<const IViewCreator*> chain;
	// Each step follows the creator's base name. For example, a registered CAnimKnob, CKnobBase
	// and CControl give, after the reverse, the order CControl, CKnobBase, CAnimKnob. The walk
	// ends at the first base name that has no registered creator, at a repeat, or after as many
	// steps as there are creators.
	const IViewCreator* creator = getViewCreator (className);
	while (creator && chain.size () < creators.size ())
	{
		if (std::find (chain.begin (), chain.end (), creator) != chain.end ())
			break;
		chain.push_back (creator);
		auto base = creator->getBaseViewName ();
		creator = base ? getViewCreator (base) : nullptr;
	}
	std::reverse (chain.begin (), chain.end ());
	return chain;
}

CView* UIViewFactory::createView (const UIAttributes& attributes, const IUIDescription* description) const
{
	auto className = attributes.getAttributeValue ("class");
	if (!className)
		return nullptr;
	auto creator = getViewCreator (*className);
	if (!creator)
		return nullptr;
	// A creator may answer null (the CKnobBase creator always does), and then no view is made.
	auto view = owned (creator->create (attributes, description));
	if (!view)
		return nullptr;
	// The view comes back to the caller even if applying attributes reports false.
	applyAttributeValues (view, attributes, description);
	return view.release ();
}

bool UIViewFactory::applyAttributeValues (CView* view, const UIAttributes& attributes,
                                          const IUIDescription* description) const
{
	auto className = attributes.getAttributeValue ("class");
	if (!view || !className)
		return false;
	auto chain = creatorChain (*className);
	if (chain.empty ())
		return false;
	// Base classes are applied first, so a derived class's apply can overwrite a setting that a
	// base made.
	for (auto creator : chain)
		creator->apply (view, attributes, description);

	// Listener, then tag: the listener hears of the tag with the rest set.
	auto control = dynamic_cast<CControl*> (view);
	auto tagName = attributes.getAttributeValue ("control-tag");
	// The tag is set only for a control with a description and a non-empty "control-tag". The name
	// is resolved through the description into both the tag number and the listener.
	if (control && description && tagName && !tagName->empty ())
	{
		const int32 tag = description->getTagForName (tagName->c_str ());
		control->setListener (description->getControlListener (tagName->c_str ()));
		control->setTag (tag);
	}
	return true;
}

} // VSTGUI

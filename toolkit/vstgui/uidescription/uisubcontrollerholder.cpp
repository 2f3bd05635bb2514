// SPDX-License-Identifier: GPL-3.0-or-later
#include "uisubcontrollerholder.h"

#include "../cviewcontainer.h"
#include "icontroller.h"

namespace VSTGUI {

// Null is ignored. An object that is also an IReference gives back its reference through forget;
// anything else is deleted outright.
void disposeSubController (IController* controller)
{
	if (!controller)
		return;
	if (auto* counted = dynamic_cast<IReference*> (controller))
		counted->forget ();
	else
		delete controller;
}

// Zero-sized, mouse-disabled and hidden, so the holder neither draws nor takes input and only ties
// the controller's lifetime to its container.
UISubControllerHolder::UISubControllerHolder (IController* subController)
: CView (CRect ()), controller (subController)
{
	setMouseEnabled (false);
	setVisible (false);
}

UISubControllerHolder::~UISubControllerHolder () noexcept
{
	disposeSubController (controller);
}

IController* UISubControllerHolder::findSubController (const CView* view)
{
	auto* container = dynamic_cast<const CViewContainer*> (view);
	if (!container)
		return nullptr;
	// Walks the children from last to first because the holder is added last, and the
	// post-decrement test stops cleanly at zero children.
	for (uint32 index = container->getNbViews (); index-- > 0;)
		if (auto* holder = dynamic_cast<UISubControllerHolder*> (container->getView (index)))
			return holder->getController ();
	return nullptr;
}

} // VSTGUI

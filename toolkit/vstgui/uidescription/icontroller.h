// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../controls/icontrollistener.h"

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

// The controller of views created from a UI description.
class IController : public IControlListener
{
public:
	// The tag for a control-tag name; the default keeps the registered one.
	virtual int32 getTagForName (UTF8StringPtr name, int32 registeredTag) const
	{
		(void)name;
		return registeredTag;
	}
	// The listener for controls with this tag name; the default is this
	// controller.
	virtual IControlListener* getControlListener (UTF8StringPtr controlTagName)
	{
		(void)controlTagName;
		return this;
	}
	// A view of the controller's own for an element with a
	// "custom-view-name"; null lets the description create the class.
	virtual CView* createView (const UIAttributes& attributes, const IUIDescription* description)
	{
		(void)attributes, (void)description;
		return nullptr;
	}
	// Sees every view created; may answer another view in its place.
	virtual CView* verifyView (CView* view, const UIAttributes& attributes, const IUIDescription* description)
	{
		(void)attributes, (void)description;
		return view;
	}
	// A controller for an element with a "sub-controller"; null keeps this one.
	virtual IController* createSubController (UTF8StringPtr name, const IUIDescription* description)
	{
		(void)name, (void)description;
		return nullptr;
	}
};

} // namespace VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A controller that records what a UI description asks of it, with a plain
// control class for custom views named "TestControl".

#include "vstgui/controls/ccontrol.h"
#include "vstgui/cviewcontainer.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/iuidescription.h"
#include "vstgui/uidescription/uiattributes.h"

#include <string>
#include <vector>

namespace BrisvanTest {

using namespace VSTGUI;

// A control with an empty size and no behaviour of its own, made for custom view name
// "TestControl".
class TestControl : public CControl
{
public:
	TestControl () : CControl (CRect ()) {}
};

// A container class of the test's own, answered for "custom-view-name" "Special".
class SpecialContainer : public CViewContainer
{
public:
	SpecialContainer () : CViewContainer (CRect ()) {}
};

// Records each request a description makes of it, so tests can check what was asked, and in which
// order.
class RecordingController : public IController
{
public:
	// A copy of the tag and the listener taken when the change is reported.
	struct TagEvent
	{
		CControl* control;
		int32 tag;
		IControlListener* listener;
	};

	void valueChanged (CControl* control) override { changed.push_back (control); }
	void controlTagDidChange (CControl* control) override
	{
		// Tag and listener are read during the call, so a later change does not alter what was
		// recorded.
		tagEvents.push_back ({control, control->getTag (), control->getListener ()});
	}
	int32 getTagForName (UTF8StringPtr name, int32 registeredTag) const override
	{
		// Only "Remapped" is given a tag of its own (99); every other name keeps its registered
		// tag.
		return std::string (name) == "Remapped" ? 99 : registeredTag;
	}
	CView* createView (const UIAttributes& attributes, const IUIDescription*) override
	{
		auto name = attributes.getAttributeValue ("custom-view-name");
		// An empty name is recorded when the attribute is missing, so customNames gets one entry
		// per call.
		customNames.push_back (name ? *name : "");
		if (name && *name == "TestControl")
			return new TestControl;
		if (name && *name == "Special")
			return new SpecialContainer;
		// Every other name gives null.
		return nullptr;
	}
	CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*) override
	{
		verified.push_back (view);
		// The view is returned unchanged; the call is only recorded.
		return view;
	}
	IController* createSubController (UTF8StringPtr name, const IUIDescription*) override;

	std::vector<std::string> customNames;
	std::vector<CView*> verified;
	std::vector<TagEvent> tagEvents;
	std::vector<CControl*> changed;
	// Raised and lowered by each TestSubController as it is made and destroyed, so a test can
	// check that sub controllers were freed.
	int subControllersAlive {0};
	std::vector<std::string> subControllerNames;
};

// Takes charge of the views below the element that named it.
class TestSubController : public IController
{
public:
	// Keeps a reference, so the parent must outlive each sub controller.
	explicit TestSubController (RecordingController& p) : parent (p) { ++parent.subControllersAlive; }
	~TestSubController () noexcept override { --parent.subControllersAlive; }

	void valueChanged (CControl* control) override { parent.valueChanged (control); }
	// Tag changes are kept here and not passed on, so a test can tell which controller was told.
	void controlTagDidChange (CControl* control) override { ownTagEvents.push_back (control); }
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override
	{
		// Custom views go to the parent, so all custom names end up in one list.
		return parent.createView (attributes, description);
	}
	CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*) override
	{
		verified.push_back (view);
		return view;
	}

	RecordingController& parent;
	std::vector<CView*> verified;
	std::vector<CControl*> ownTagEvents;
};

inline IController* RecordingController::createSubController (UTF8StringPtr name, const IUIDescription*)
{
	// Every name asked for is recorded, but only "Linker" gets a sub controller; any other name
	// gives null.
	subControllerNames.push_back (name);
	if (std::string (name) == "Linker")
		return new TestSubController (*this);
	return nullptr;
}

} // BrisvanTest

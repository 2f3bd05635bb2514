// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's UI description as the module carries it, found by name
// through the toolkit's resource registry, and helpers that walk the views
// made from it.

#include "editorresources.h"

#include "vstgui/controls/ccontrol.h"
#include "vstgui/cviewcontainer.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <map>
#include <string>

namespace LayoutTest {

using namespace VSTGUI;

inline SharedPointer<UIDescription> loadEditorDescription ()
{
	registerEditorResources ();
	auto description = owned (new UIDescription (CResourceDescription ("PluginGUI.uidesc")));
	const bool parsed = description->parse ();
	unregisterEditorResources ();
	return parsed ? description : nullptr;
}

// The parsed document, shared by the tests of one program.
inline UIDescription& editorDescription ()
{
	static SharedPointer<UIDescription> description = loadEditorDescription ();
	if (!description)
		throw std::runtime_error ("PluginGUI.uidesc is missing or does not parse");
	return *description;
}

// Gives each control whose tag has a chosen value that value as it is made,
// the way the editor's bindings give controls their parameters' values.
class PresetController : public IController
{
public:
	explicit PresetController (std::map<int32, float> chosen = {}) : values (std::move (chosen)) {}

	void valueChanged (CControl*) override {}
	void controlTagDidChange (CControl* control) override
	{
		auto it = values.find (control->getTag ());
		if (it == values.end ())
			return;
		control->setValue (it->second);
		control->bounceValue ();
	}

private:
	std::map<int32, float> values;
};

// Each view below `view` (the view itself first, then depth first in drawing
// order) with its rectangle in the coordinates of `view`'s parent.
inline void forEachView (CView* view, const std::function<void (CView*, const CRect&)>& visit,
                         CPoint offset = CPoint (0, 0))
{
	CRect rect = view->getViewSize ();
	rect.offset (offset.x, offset.y);
	visit (view, rect);
	if (auto container = dynamic_cast<CViewContainer*> (view))
		for (uint32 i = 0; i < container->getNbViews (); ++i)
			forEachView (container->getView (i), visit, rect.getTopLeft ());
}

} // LayoutTest

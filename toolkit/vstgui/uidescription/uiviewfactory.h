// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "iviewcreator.h"
#include "iviewfactory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

/** The toolkit's view factory: the creators of all its view classes, and any
 *  that a program adds. After the class chain's attributes it applies the
 *  control tag (listener first, then tag), so a controller that hears of the
 *  tag sees a control whose range, bitmaps and entries are set already. */
class UIViewFactory : public IViewFactory
{
public:
	UIViewFactory ();
	~UIViewFactory () noexcept override;

	/** Adds or replaces the creator of its class. */
	void registerViewCreator (std::unique_ptr<IViewCreator> creator);
	const IViewCreator* getViewCreator (const std::string& className) const;
	std::vector<std::string> getClassNames () const;

	CView* createView (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                           const IUIDescription* description) const override;

	/** The one factory of the process with the toolkit's classes. */
	static UIViewFactory& getDefault ();

private:
	std::vector<const IViewCreator*> creatorChain (const std::string& className) const;
	std::map<std::string, std::unique_ptr<IViewCreator>> creators;
};

} // VSTGUI

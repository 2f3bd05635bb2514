// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cbaseobject.h"
#include "../cresourcedescription.h"
#include "iuidescription.h"
#include "uiattributes.h"
#include "uidocument.h"
#include "uishareddocument.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class CView;
class IViewFactory;
struct UIXmlNode;

/** A UI description document with its resources, and the views made from its
 *  templates.
 *
 *  Views are made element by element: for an element with a
 *  "custom-view-name" the controller in charge is asked first (`createView`)
 *  and the class's attributes are applied to what it answers; otherwise the
 *  view factory makes the class. An element naming a "template" is built from
 *  that template, its own attributes overriding the template's. An element
 *  with a "sub-controller" puts the controller that the controller in charge
 *  creates in charge of everything below it; the view keeps that controller
 *  and deletes it with itself. Every view made is shown to the controller in
 *  charge (`verifyView`) once its children are in place.
 *
 *  The document itself may be shared with other descriptions (on other
 *  threads too): it is never changed through this one, and its bitmaps'
 *  pixels are decoded once for all of them. What a description makes of it
 *  (bitmap, font and gradient objects, views) is its own. */
class UIDescription : public CBaseObject, public IUIDescription
{
public:
	/** A document read from the module's resources (or a file) by name. */
	explicit UIDescription (const CResourceDescription& xmlFile, IViewFactory* viewFactory = nullptr);
	/** A document held in memory; the bytes are copied. */
	UIDescription (const void* xmlData, std::size_t size, IViewFactory* viewFactory = nullptr);
	/** A document read already, perhaps shared; parsed when not null. */
	explicit UIDescription (std::shared_ptr<const UISharedDocument> document, IViewFactory* viewFactory = nullptr);
	~UIDescription () noexcept override;

	/** Reads the document; false when it cannot be found or is not a complete
	 *  well-formed UI description. */
	bool parse ();
	bool isParsed () const { return parsed; }

	/** A new view of the template (the caller owns the reference), made with
	 *  `controller` in charge; null when there is no such template or its
	 *  class cannot be made. */
	CView* createView (UTF8StringPtr templateName, IController* controller) const;
	/** The attributes written on a template, or null. */
	const UIAttributes* getViewAttributes (UTF8StringPtr templateName) const;
	/** The template names in document order. */
	const std::vector<std::string>& getTemplateNames () const { return doc ().templateNames; }
	bool hasTemplate (UTF8StringPtr templateName) const;

	/** An "attributes" record of the "custom" block; with `create` an empty
	 *  one is added when it is missing. A record changed through this is
	 *  this description's own copy. */
	UIAttributes* getCustomAttributes (UTF8StringPtr name, bool create);
	const UIAttributes* getCustomAttributes (UTF8StringPtr name) const override;

	/** The control-tag names and their numbers. */
	const std::map<std::string, int32_t>& getControlTags () const { return doc ().controlTags; }
	/** The controller used for tag look-ups outside view creation. */
	void setController (IController* controller) { defaultController = controller; }
	IViewFactory* getViewFactory () const { return viewFactory; }

	// IUIDescription
	CBitmap* getBitmap (UTF8StringPtr name) const override;
	CFontDesc* getFont (UTF8StringPtr name) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	CGradient* getGradient (UTF8StringPtr name) const override;
	int32 getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	IController* getController () const override;
	bool getVariable (UTF8StringPtr name, double& value) const override;
	bool getVariable (UTF8StringPtr name, std::string& value) const override;

	/** Deepest nesting of elements and template references that createView
	 *  follows; deeper parts are left out. */
	static constexpr std::size_t kMaxCreationDepth = 128;

private:
	CView* createViewFromNode (const UIXmlNode& node, std::size_t depth) const;
	void createChildren (CView* parent, const UIXmlNode& node, std::size_t depth) const;
	bool resolveColor (const std::string& name, CColor& color, int depth) const;
	const UIDocument& doc () const;

	CResourceDescription resource;
	std::vector<char> memoryData;
	bool fromMemory {false};
	IViewFactory* viewFactory;
	std::shared_ptr<const UISharedDocument> shared;
	bool parsed {false};
	// "custom" records asked for to be changed: copies of the document's.
	std::map<std::string, UIAttributes> ownCustomAttributes;
	IController* defaultController {nullptr};

	// State while views are being made (createView may be re-entered by a
	// controller that builds another template).
	mutable std::vector<IController*> controllerStack;
	mutable std::vector<const UIXmlNode*> templateStack;

	mutable std::map<std::string, SharedPointer<CBitmap>> bitmapCache;
	mutable std::map<std::string, SharedPointer<CFontDesc>> fontCache;
	mutable std::map<std::string, SharedPointer<CGradient>> gradientCache;
};

} // VSTGUI

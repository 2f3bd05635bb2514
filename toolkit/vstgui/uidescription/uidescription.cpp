// SPDX-License-Identifier: GPL-3.0-or-later
#include "uidescription.h"

#include "../cbitmap.h"
#include "../ccolor.h"
#include "../cfont.h"
#include "../cgradient.h"
#include "../cviewcontainer.h"
#include "icontroller.h"
#include "uiattributevalues.h"
#include "uisubcontrollerholder.h"
#include "uiviewfactory.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI {

namespace {

// An attribute present but empty is treated the same as a missing one.
const std::string* nonEmptyValue (const UIAttributes& attributes, const char* name)
{
	auto value = attributes.getAttributeValue (name);
	return (value && !value->empty ()) ? value : nullptr;
}

// Restores a stack to its size on leaving a scope, also when leaving early.
template <typename T>
class StackScope
{
public:
	// The size is recorded before the push, so the destructor removes this entry and anything
	// pushed after it, even on an exception. The scope holds a reference and must not outlive the
	// vector.
	StackScope (std::vector<T>& s, T entry) : stack (s), size (s.size ()) { stack.push_back (entry); }
	~StackScope () { stack.resize (size); }
	StackScope (const StackScope&) = delete;
	StackScope& operator= (const StackScope&) = delete;

private:
	std::vector<T>& stack;
	std::size_t size;
};

} // namespace

// A null factory means the default view factory; the same holds for every constructor.
UIDescription::UIDescription (const CResourceDescription& xmlFile, IViewFactory* factory)
: resource (xmlFile), viewFactory (factory ? factory : &UIViewFactory::getDefault ())
{
}

UIDescription::UIDescription (const void* xmlData, std::size_t size, IViewFactory* factory)
: fromMemory (true), viewFactory (factory ? factory : &UIViewFactory::getDefault ())
{
	// A null pointer or zero size leaves the copy empty, and parse() then loads from an empty
	// buffer.
	if (xmlData && size > 0)
		memoryData.assign (static_cast<const char*> (xmlData), static_cast<const char*> (xmlData) + size);
}

// A null document leaves parsed false, and parse() then loads from the default-constructed
// resource description.
UIDescription::UIDescription (std::shared_ptr<const UISharedDocument> document, IViewFactory* factory)
: viewFactory (factory ? factory : &UIViewFactory::getDefault ()), shared (std::move (document)), parsed (shared != nullptr)
{
}

UIDescription::~UIDescription () noexcept = default;

bool UIDescription::parse ()
{
	// Success is remembered; a failed parse leaves parsed false, so the next call tries again.
	if (parsed)
		return true;
	try
	{
		if (fromMemory)
			shared = UISharedDocument::load (memoryData.data (), memoryData.size ());
		else
			shared = UISharedDocument::load (resource);
	}
	catch (...)
	{
		shared = nullptr;
	}
	parsed = shared != nullptr;
	return parsed;
}

const UIDocument& UIDescription::doc () const
{
	// When nothing is loaded, lookups see this empty document, so every map search simply finds
	// nothing.
	static const UIDocument none;
	return shared ? shared->getDocument () : none;
}

bool UIDescription::hasTemplate (UTF8StringPtr templateName) const
{
	return templateName && doc ().templates.count (templateName) > 0;
}

const UIAttributes* UIDescription::getViewAttributes (UTF8StringPtr templateName) const
{
	if (!templateName)
		return nullptr;
	auto it = doc ().templates.find (templateName);
	return it == doc ().templates.end () ? nullptr : &it->second->attributes;
}

UIAttributes* UIDescription::getCustomAttributes (UTF8StringPtr name, bool create)
{
	if (!name)
		return nullptr;
	// The description's own copy is used first. On the first non-const access to a document
	// record, it is copied here, so changes never reach the shared document. With create, a
	// missing name gets an empty record.
	auto own = ownCustomAttributes.find (name);
	if (own != ownCustomAttributes.end ())
		return &own->second;
	auto it = doc ().customAttributes.find (name);
	if (it != doc ().customAttributes.end ())
		return &ownCustomAttributes.emplace (name, it->second).first->second;
	return create ? &ownCustomAttributes[name] : nullptr;
}

const UIAttributes* UIDescription::getCustomAttributes (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	auto own = ownCustomAttributes.find (name);
	if (own != ownCustomAttributes.end ())
		return &own->second;
	// The const overload only reads and never makes a copy.
	auto it = doc ().customAttributes.find (name);
	return it == doc ().customAttributes.end () ? nullptr : &it->second;
}

//------------------------------------------------------------------------
// Resources

CBitmap* UIDescription::getBitmap (UTF8StringPtr name) const
{
	if (!name || !*name)
		return nullptr;
	auto cached = bitmapCache.find (name);
	// The cache keeps a reference, so the raw pointer returned stays valid as long as this
	// description lives.
	if (cached != bitmapCache.end ())
		return cached->second;
	// This description's own bitmap objects, on pixels decoded once for every
	// description of the document.
	auto onShared = [] (const std::shared_ptr<const SharedBitmapPixels>& pixels) -> SharedPointer<CBitmap> {
		auto platformBitmap = pixels ? pixels->makePlatformBitmap () : nullptr;
		return platformBitmap ? makeOwned<CBitmap> (platformBitmap) : nullptr;
	};
	SharedPointer<CBitmap> bitmap;
	auto entry = doc ().bitmaps.find (name);
	if (entry != doc ().bitmaps.end ())
	{
		auto path = nonEmptyValue (entry->second.attributes, "path");
		// An entry found in doc() implies shared is set, because doc() returns the empty document
		// otherwise.
		bitmap = onShared (shared->getBitmapPixels (name));
		if (!bitmap)
		{
			// No usable data: the file its "path" names, else an empty bitmap
			// that draws nothing.
			bitmap = owned (new CBitmap (CResourceDescription (path ? *path : std::string (name))));
		}
		else if (path)
		{
			// Its double-resolution variant, as the module carries it (or as
			// a file in the working folder).
			bitmap->addVariantsFromResources (*path, [document = shared] (const std::string& resourceName) {
				auto pixels = document->getResourcePixels (resourceName);
				return pixels ? pixels->makePlatformBitmap () : nullptr;
			});
		}
	}
	else
	{
		// Not in the document: a resource of that name, if the module has one.
		if (shared)
		{
			bitmap = onShared (shared->getResourcePixels (name));
		}
		else
		{
			const void* data = nullptr;
			std::size_t size = 0;
			// Without a shared document, the only source is a PNG resource found under the name
			// itself.
			if (findResource (CResourceDescription (name), data, size))
				bitmap = CBitmap::createFromPNG (data, size);
		}
		// A failed lookup is not cached, so later calls look again.
		if (!bitmap)
			return nullptr;
	}
	// Bitmaps from a document entry are cached even when they are the empty fallback made from the
	// path.
	bitmapCache.emplace (name, bitmap);
	return bitmap;
}

CFontDesc* UIDescription::getFont (UTF8StringPtr name) const
{
	if (!name || !*name)
		return nullptr;
	// Built-in fonts are checked before the cache and the document, so a document font with a
	// built-in name is never used.
	if (auto builtIn = getBuiltInFont (name))
		return builtIn;
	auto cached = fontCache.find (name);
	if (cached != fontCache.end ())
		return cached->second;
	auto entry = doc ().fonts.find (name);
	if (entry == doc ().fonts.end ())
		return nullptr;
	const UIAttributes& attributes = entry->second;
	auto family = attributes.getAttributeValue ("font-name");
	double size = 12.;
	// If the size is missing or is not a number, it stays 12; a size of zero or less is replaced
	// by 12 when the font is made.
	attributes.getDoubleAttribute ("size", size);
	int32 style = kNormalFace;
	const std::pair<const char*, CTxtFace> faces[] = {
	    {"bold", kBoldFace}, {"italic", kItalicFace}, {"underline", kUnderlineFace}, {"strike-through", kStrikethroughFace}};
	// Each face whose attribute reads "true" adds its flag; bold="true" together with
	// italic="true" gives kBoldFace | kItalicFace.
	for (const auto& [attribute, face] : faces)
	{
		bool on = false;
		if (attributes.getBooleanAttribute (attribute, on) && on)
			style |= face;
	}
	auto font = owned (new CFontDesc (family ? *family : std::string (), size > 0. ? size : 12., style));
	fontCache.emplace (name, font);
	return font;
}

bool UIDescription::resolveColor (const std::string& name, CColor& color, int depth) const
{
	// A literal color text or a built-in name is tried before the document's named colors. Chains
	// of names are followed at most 9 deep, so a cycle such as a→b→a fails instead of recursing
	// forever. The direct self-reference test below catches a→a at once.
	if (name.empty () || depth > 8)
		return false;
	if (parseColorString (name, color) || getBuiltInColor (name, color))
		return true;
	auto entry = doc ().colors.find (name);
	return entry != doc ().colors.end () && entry->second != name &&
	       resolveColor (entry->second, color, depth + 1);
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	return name && resolveColor (name, color, 0);
}

CGradient* UIDescription::getGradient (UTF8StringPtr name) const
{
	if (!name || !*name)
		return nullptr;
	auto cached = gradientCache.find (name);
	if (cached != gradientCache.end ())
		return cached->second;
	auto entry = doc ().gradients.find (name);
	if (entry == doc ().gradients.end ())
		return nullptr;
	auto gradient = owned (new CGradient);
	// Stops whose color cannot be resolved are skipped, and a start such as 1.5 is clamped to 1.
	// If no stop survives, the result is null and nothing is cached.
	for (const auto& stop : entry->second)
	{
		CColor color;
		if (resolveColor (stop.color, color, 0))
			gradient->addColorStop (std::clamp (stop.start, 0., 1.), color);
	}
	if (gradient->getColorStops ().empty ())
		return nullptr;
	gradientCache.emplace (name, gradient);
	return gradient;
}

bool UIDescription::getVariable (UTF8StringPtr name, double& value) const
{
	if (!name)
		return false;
	auto entry = doc ().variables.find (name);
	// The variable must exist and its "value" must read as a number; otherwise value is left
	// untouched.
	return entry != doc ().variables.end () && entry->second.getDoubleAttribute ("value", value);
}

bool UIDescription::getVariable (UTF8StringPtr name, std::string& value) const
{
	if (!name)
		return false;
	auto entry = doc ().variables.find (name);
	if (entry == doc ().variables.end ())
		return false;
	auto text = entry->second.getAttributeValue ("value");
	if (!text)
		return false;
	value = *text;
	return true;
}

//------------------------------------------------------------------------
// Tags and controllers

IController* UIDescription::getController () const
{
	// During view creation, the innermost controller on the stack is in charge; outside creation
	// it is the one given to setController.
	return controllerStack.empty () ? defaultController : controllerStack.back ();
}

int32 UIDescription::getTagForName (UTF8StringPtr name) const
{
	if (!name || !*name)
		return -1;
	// A document name is looked up first, then the name read as a number ("42" → 42, "0x10" → 16),
	// else -1. The controller in charge always gets the final say, receiving the found tag as its
	// default.
	int32 tag = -1;
	auto entry = doc ().controlTags.find (name);
	if (entry != doc ().controlTags.end ())
		tag = entry->second;
	else if (!UIValueText::parseInteger (name, tag)) // a number written in place of a name
		tag = -1;
	if (auto controller = getController ())
		tag = controller->getTagForName (name, tag);
	return tag;
}

IControlListener* UIDescription::getControlListener (UTF8StringPtr name) const
{
	auto controller = getController ();
	// A null name reaches the controller as an empty string.
	return controller ? controller->getControlListener (name ? name : "") : nullptr;
}

//------------------------------------------------------------------------
// Views

CView* UIDescription::createView (UTF8StringPtr templateName, IController* controller) const
{
	if (!parsed || !templateName)
		return nullptr;
	auto it = doc ().templates.find (templateName);
	if (it == doc ().templates.end ())
		return nullptr;
	try
	{
		// Both stacks are pushed for this call, so a controller that builds another template
		// inside it sees its own state, and both are popped even if creation throws.
		StackScope<IController*> scope (controllerStack, controller);
		StackScope<const UIXmlNode*> templateScope (templateStack, it->second);
		return createViewFromNode (*it->second, 0);
	}
	catch (...)
	{
		return nullptr;
	}
}

CView* UIDescription::createViewFromNode (const UIXmlNode& node, std::size_t depth) const
{
	// Depth grows by one per nesting level of elements; anything beyond the limit is dropped as a
	// null child.
	if (depth > kMaxCreationDepth)
		return nullptr;

	// A referenced template supplies attributes and children; the element's
	// own attributes win.
	const UIXmlNode* usedTemplate = nullptr;
	UIAttributes attributes;
	auto templateName = nonEmptyValue (node.attributes, "template");
	auto found = templateName ? doc ().templates.find (*templateName) : doc ().templates.end ();
	// When the element is itself the template's node, as at the top of createView, it is not
	// expanded a second time.
	if (found != doc ().templates.end () && found->second != &node)
	{
		usedTemplate = found->second;
		// A template already on the stack is being built further out, so using it again would
		// repeat without end.
		if (std::find (templateStack.begin (), templateStack.end (), usedTemplate) != templateStack.end ())
			return nullptr; // a template that contains itself
		attributes = usedTemplate->attributes;
		attributes.overrideAttributes (node.attributes);
	}
	else
	{
		attributes = node.attributes;
	}
	StackScope<const UIXmlNode*> templateScope (templateStack, usedTemplate ? usedTemplate : &node);

	IController* controller = getController ();
	SharedPointer<CView> view;
	// Only with a controller in charge is a custom view requested; if it answers null, the factory
	// below makes the class instead.
	if (controller && nonEmptyValue (attributes, "custom-view-name"))
	{
		view = owned (controller->createView (attributes, this));
		if (view)
			viewFactory->applyAttributeValues (view, attributes, this);
	}
	if (!view)
		view = owned (viewFactory->createView (attributes, this));
	if (!view)
		return nullptr;

	IController* subController = nullptr;
	if (controller)
		if (auto name = nonEmptyValue (attributes, "sub-controller"))
			subController = controller->createSubController (name->c_str (), this);

	// Only containers get children: the template's children first, then the element's own.
	if (dynamic_cast<CViewContainer*> (view.get ()))
	{
		// The sub-controller is in charge only of the children; verifyView below still goes to the
		// outer controller.
		StackScope<IController*> scope (controllerStack, subController ? subController : controller);
		if (usedTemplate)
			createChildren (view, *usedTemplate, depth);
		createChildren (view, node, depth);
	}

	if (controller)
	{
		// Verification happens after the children are in place, so the controller sees the
		// complete subtree.
		CView* verified = controller->verifyView (view, attributes, this);
		if (verified != view.get ())
		{
			// The controller answered another view (handing over a reference)
			// or none: the element becomes that.
			view = owned (verified);
		}
	}
	if (subController)
	{
		// The holder ties the sub-controller's life to the container. When the final view is not a
		// container, the sub-controller is disposed at once.
		auto* container = dynamic_cast<CViewContainer*> (view.get ());
		if (container)
			container->addView (new UISubControllerHolder (subController));
		else
			disposeSubController (subController);
	}
	// The one reference is released to the caller.
	return view.release ();
}

void UIDescription::createChildren (CView* parent, const UIXmlNode& node, std::size_t depth) const
{
	auto* container = dynamic_cast<CViewContainer*> (parent);
	if (!container)
		return;
	for (const auto& child : node.children)
	{
		// Only "view" and "template" elements become child views; other child elements are
		// ignored.
		if (child->name != "view" && child->name != "template")
			continue;
		if (CView* childView = createViewFromNode (*child, depth + 1))
		{
			// If the container refuses the child, dropping the reference frees it.
			if (!container->addView (childView))
				childView->forget ();
		}
	}
}

} // VSTGUI

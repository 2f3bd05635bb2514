// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What view creators and controllers may ask of a UI description while views
// are made from it: its named resources, its control tags and the controller
// in charge of the element being created.

#include "../vstguibase.h"

#include <string>

namespace VSTGUI {

class CBitmap;
class CFontDesc;
class CGradient;
class IController;
class IControlListener;
class UIAttributes;
struct CColor;

class IUIDescription
{
public:
	virtual ~IUIDescription () noexcept = default;

	/** A bitmap of the document (its data, or the file named by its "path"),
	 *  or null. The description keeps the reference. */
	virtual CBitmap* getBitmap (UTF8StringPtr name) const = 0;
	/** A font of the document or a built-in one ("~ NormalFont"), or null. */
	virtual CFontDesc* getFont (UTF8StringPtr name) const = 0;
	/** "#rrggbb", "#rrggbbaa", a colour of the document or a built-in one
	 *  ("~ BlackCColor"); false leaves `color` untouched. */
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	/** A gradient of the document, or null. The description keeps the reference. */
	virtual CGradient* getGradient (UTF8StringPtr name) const = 0;

	/** The tag of a control-tag name: the document's number (or -1 when the
	 *  name is unknown), offered to the controller in charge for a change. */
	virtual int32 getTagForName (UTF8StringPtr name) const = 0;
	/** The listener for controls of that tag name: what the controller in
	 *  charge answers; null without a controller. */
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	/** The controller in charge of the element being created (a sub-controller
	 *  inside its scope), or null. */
	virtual IController* getController () const = 0;

	/** An "attributes" record of the "custom" block, or null. */
	virtual const UIAttributes* getCustomAttributes (UTF8StringPtr name) const = 0;
	virtual bool getVariable (UTF8StringPtr name, double& value) const = 0;
	virtual bool getVariable (UTF8StringPtr name, std::string& value) const = 0;
};

} // VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

/** Makes views from element attributes by their "class". */
class IViewFactory
{
public:
	virtual ~IViewFactory () noexcept = default;
	/** A new view of the attributes' "class" with every attribute applied, or
	 *  null for an unknown or missing class. The caller owns the reference. */
	virtual CView* createView (const UIAttributes& attributes, const IUIDescription* description) const = 0;
	/** Applies the attributes of the "class" named in `attributes` to a view
	 *  made elsewhere (a controller's custom view). Attributes of classes the
	 *  view does not derive from are skipped. */
	virtual bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                                   const IUIDescription* description) const = 0;
};

} // VSTGUI

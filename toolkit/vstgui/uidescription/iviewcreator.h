// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {

class CView;
class IUIDescription;
class UIAttributes;

/** Makes views of one class and applies that class's own attributes; the
 *  attributes of its base classes are applied by their creators. */
class IViewCreator
{
public:
	virtual ~IViewCreator () noexcept = default;
	/** The "class" name this creator makes. */
	virtual const char* getViewName () const = 0;
	/** The class whose attributes apply too (null for the root, CView). */
	virtual const char* getBaseViewName () const = 0;
	/** A new view with an empty rectangle; attributes are applied afterwards. */
	virtual CView* create (const UIAttributes& attributes, const IUIDescription* description) const = 0;
	/** Applies this class's attributes; false when the view is not of it. */
	virtual bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const = 0;
};

} // VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the view creators: a typed base and readers that look an
// attribute's value up in the description. Every reader leaves its target
// alone when the attribute is missing, empty (meaning none) or unreadable.

#include "../../cbitmap.h"
#include "../../ccolor.h"
#include "../../cdrawcontext.h"
#include "../../cfont.h"
#include "../../cgradient.h"
#include "../iuidescription.h"
#include "../iviewcreator.h"
#include "../uiattributes.h"

#include <string>

namespace VSTGUI {
namespace ViewCreatorSupport {

// Keeps the two name pointers without copying them, so the strings must outlive the creator;
// string literals do.
template <class ViewType>
class TypedViewCreator : public IViewCreator
{
public:
	TypedViewCreator (const char* viewName, const char* baseViewName) : creatorViewName (viewName), creatorBaseName (baseViewName) {}

	const char* getViewName () const override { return creatorViewName; }
	const char* getBaseViewName () const override { return creatorBaseName; }
	// When the view is not a ViewType, returns false and touches no attributes; otherwise it
	// forwards to applyTo and returns true.
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override
	{
		auto typed = dynamic_cast<ViewType*> (view);
		if (!typed)
			return false;
		applyTo (*typed, attributes, description);
		return true;
	}

protected:
	virtual void applyTo (ViewType& view, const UIAttributes& attributes, const IUIDescription* description) const = 0;

private:
	const char* creatorViewName;
	const char* creatorBaseName;
};

// Returns null for a missing attribute and for one with empty text, so the readers built on it
// treat "" as absent.
inline const std::string* value (const UIAttributes& attributes, const char* name)
{
	auto text = attributes.getAttributeValue (name);
	return (text && !text->empty ()) ? text : nullptr;
}

// False when the attribute is missing or empty, when there is no description, or when the
// description's getColor fails.
inline bool readColor (const UIAttributes& attributes, const char* name, const IUIDescription* description,
                       CColor& color)
{
	auto text = value (attributes, name);
	return text && description && description->getColor (text->c_str (), color);
}

// The bitmap, font and gradient readers give null in the same cases, and callers take null to mean
// keep the current resource.
inline CBitmap* readBitmap (const UIAttributes& attributes, const char* name, const IUIDescription* description)
{
	auto text = value (attributes, name);
	return (text && description) ? description->getBitmap (text->c_str ()) : nullptr;
}

inline CFontDesc* readFont (const UIAttributes& attributes, const char* name, const IUIDescription* description)
{
	auto text = value (attributes, name);
	return (text && description) ? description->getFont (text->c_str ()) : nullptr;
}

inline CGradient* readGradient (const UIAttributes& attributes, const char* name, const IUIDescription* description)
{
	auto text = value (attributes, name);
	return (text && description) ? description->getGradient (text->c_str ()) : nullptr;
}

// Parses as double, then narrows to float; result is written only on success.
inline bool readFloat (const UIAttributes& attributes, const char* name, float& result)
{
	double number = 0.;
	if (!attributes.getDoubleAttribute (name, number))
		return false;
	result = static_cast<float> (number);
	return true;
}

inline bool readDouble (const UIAttributes& attributes, const char* name, double& result)
{
	return attributes.getDoubleAttribute (name, result);
}

inline bool readInteger (const UIAttributes& attributes, const char* name, int32& result)
{
	return attributes.getIntegerAttribute (name, result);
}

inline bool readBool (const UIAttributes& attributes, const char* name, bool& result)
{
	return attributes.getBooleanAttribute (name, result);
}

inline bool readPoint (const UIAttributes& attributes, const char* name, CPoint& result)
{
	return attributes.getPointAttribute (name, result);
}

// Unlike the readers built on value(), an attribute present with empty text is copied as "" and
// counts as read.
inline bool readString (const UIAttributes& attributes, const char* name, std::string& result)
{
	auto text = attributes.getAttributeValue (name);
	if (!text)
		return false;
	result = *text;
	return true;
}

/** "left", "center" or "right". */
inline bool readTextAlignment (const UIAttributes& attributes, const char* name, CHoriTxtAlign& alignment)
{
	// Unknown text returns false and leaves alignment as it was.
	auto text = value (attributes, name);
	if (!text)
		return false;
	if (*text == "left")
		alignment = kLeftText;
	else if (*text == "center")
		alignment = kCenterText;
	else if (*text == "right")
		alignment = kRightText;
	else
		return false;
	return true;
}

/** Sets or clears one bit of a style word from a truth-value attribute. */
template <typename Style>
inline void readStyleFlag (const UIAttributes& attributes, const char* name, Style flag, Style& style)
{
	// A missing or unparseable boolean leaves the style untouched. Example: style 0b0101, flag
	// 0b0100 and false give 0b0001.
	bool on = false;
	if (!attributes.getBooleanAttribute (name, on))
		return;
	style = on ? static_cast<Style> (style | flag) : static_cast<Style> (style & ~flag);
}

} // ViewCreatorSupport
} // VSTGUI

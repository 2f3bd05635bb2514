// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uiattributes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

/** One element of a UI description document as read from the XML text. */
struct UIXmlNode
{
	std::string name;
	UIAttributes attributes;
	std::vector<std::unique_ptr<UIXmlNode>> children;
	std::string text; // character data directly inside the element

	const UIXmlNode* firstChild (const std::string& childName) const
	{
		for (const auto& child : children)
			if (child->name == childName)
				return child.get ();
		return nullptr;
	}
	UIXmlNode* firstChild (const std::string& childName)
	{
		return const_cast<UIXmlNode*> (static_cast<const UIXmlNode&> (*this).firstChild (childName));
	}
};

/** Reads XML text into a tree with expat. Answers null for text that is not
 *  one complete well-formed document (truncated, malformed, nested deeper than
 *  `maxDepth` or larger than the parser accepts); nothing outside
 *  `data[0, size)` is ever read. */
std::unique_ptr<UIXmlNode> readUIXmlTree (const void* data, std::size_t size, std::size_t maxDepth = 256);

} // VSTGUI

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The content of a UI description document ("vstgui-ui-description"), read
// into tables by name. It knows nothing of views: UIDescription turns it into
// colours, fonts, bitmaps and views.

#include "uiattributes.h"
#include "uixmlnode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

struct UIGradientStop
{
	double start {0.};
	std::string color; // "#rrggbbaa" or a colour name
};

struct UIBitmapEntry
{
	UIAttributes attributes; // "name", "path" and the rest as written
	bool hasData {false};    // a "data" child with "encoding" "base64"
	std::string base64Data;  // its text: a whole image file (PNG)
};

class UIDocument
{
public:
	/** Reads a whole document. Answers false (and keeps nothing) when the text
	 *  is not a complete well-formed XML document whose root element is
	 *  "vstgui-ui-description". Within a well-formed document a piece that
	 *  cannot be read (a control tag without a number, bitmap data that is not
	 *  base64, a colour stop without a position) is left out. */
	bool load (const void* data, std::size_t size);

	std::map<std::string, UIAttributes> fonts;
	std::map<std::string, std::string> colors;
	std::map<std::string, std::vector<UIGradientStop>> gradients;
	std::map<std::string, UIBitmapEntry> bitmaps;
	std::map<std::string, int32_t> controlTags;
	std::map<std::string, UIAttributes> variables;
	/** Root-level templates by name; templates inside "custom" are not here. */
	std::map<std::string, const UIXmlNode*> templates;
	std::vector<std::string> templateNames; // in document order
	/** The "attributes" records of "custom" by their "name". */
	std::map<std::string, UIAttributes> customAttributes;

private:
	void clear ();
	void readFonts (const UIXmlNode& section);
	void readColors (const UIXmlNode& section);
	void readGradients (const UIXmlNode& section);
	void readBitmaps (UIXmlNode& section);
	void readControlTags (const UIXmlNode& section);
	void readVariables (const UIXmlNode& section);
	void readCustom (const UIXmlNode& section);
	void readTemplate (const UIXmlNode& node);

	std::unique_ptr<UIXmlNode> tree;
};

} // VSTGUI

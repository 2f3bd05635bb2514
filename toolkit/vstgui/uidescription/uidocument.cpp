// SPDX-License-Identifier: GPL-3.0-or-later
#include "uidocument.h"

#include "uiattributevalues.h"

#include <utility>

namespace VSTGUI {

namespace {

// An empty "name" counts as no name, so such elements are skipped by every reader.
const std::string* nonEmptyName (const UIXmlNode& node)
{
	auto name = node.attributes.getAttributeValue ("name");
	return (name && !name->empty ()) ? name : nullptr;
}

} // namespace

// Templates hold raw pointers into the tree, so the template maps are cleared along with it.
void UIDocument::clear ()
{
	fonts.clear ();
	colors.clear ();
	gradients.clear ();
	bitmaps.clear ();
	controlTags.clear ();
	variables.clear ();
	templates.clear ();
	templateNames.clear ();
	customAttributes.clear ();
	tree.reset ();
}

bool UIDocument::load (const void* data, std::size_t size)
{
	// Clearing first means a failed load leaves an empty document, never a mix of old and new
	// contents.
	clear ();
	auto root = readUIXmlTree (data, size);
	if (!root || root->name != "vstgui-ui-description")
		return false;
	// The tree is kept because templates point into it and view creation walks its nodes later.
	tree = std::move (root);
	// Sections may repeat and appear in any order. Because the readers use emplace, the first
	// entry of a given name wins across sections; unknown elements are ignored.
	for (const auto& child : tree->children)
	{
		const auto& name = child->name;
		if (name == "fonts")
			readFonts (*child);
		else if (name == "colors")
			readColors (*child);
		else if (name == "gradients")
			readGradients (*child);
		else if (name == "bitmaps")
			readBitmaps (*child);
		else if (name == "control-tags")
			readControlTags (*child);
		else if (name == "variables")
			readVariables (*child);
		else if (name == "custom")
			readCustom (*child);
		else if (name == "template")
			readTemplate (*child);
	}
	return true;
}

void UIDocument::readFonts (const UIXmlNode& section)
{
	for (const auto& node : section.children)
		if (node->name == "font")
			if (auto name = nonEmptyName (*node))
				fonts.emplace (*name, node->attributes);
}

void UIDocument::readColors (const UIXmlNode& section)
{
	for (const auto& node : section.children)
	{
		if (node->name != "color")
			continue;
		auto name = nonEmptyName (*node);
		// When a color has both attributes, "rgba" wins over "rgb".
		auto value = node->attributes.getAttributeValue ("rgba");
		if (!value)
			value = node->attributes.getAttributeValue ("rgb");
		if (name && value)
			colors.emplace (*name, *value);
	}
}

void UIDocument::readGradients (const UIXmlNode& section)
{
	for (const auto& node : section.children)
	{
		if (node->name != "gradient")
			continue;
		auto name = nonEmptyName (*node);
		if (!name)
			continue;
		std::vector<UIGradientStop> stops;
		for (const auto& stopNode : node->children)
		{
			if (stopNode->name != "color-stop")
				continue;
			UIGradientStop stop;
			auto color = stopNode->attributes.getAttributeValue ("rgba");
			// A stop needs both an "rgba" color and a numeric "start"; incomplete stops are
			// dropped.
			if (!color || !stopNode->attributes.getDoubleAttribute ("start", stop.start))
				continue;
			stop.color = *color;
			stops.push_back (std::move (stop));
		}
		// A gradient with no valid stop is not recorded, so getGradient finds nothing under its
		// name.
		if (!stops.empty ())
			gradients.emplace (*name, std::move (stops));
	}
}

// The section is non-const because the base64 text is moved out of its data node.
void UIDocument::readBitmaps (UIXmlNode& section)
{
	for (const auto& node : section.children)
	{
		if (node->name != "bitmap")
			continue;
		auto name = nonEmptyName (*node);
		if (!name || bitmaps.count (*name))
			continue;
		UIBitmapEntry entry;
		entry.attributes = node->attributes;
		if (auto dataNode = node->firstChild ("data"))
		{
			auto encoding = dataNode->attributes.getAttributeValue ("encoding");
			// Data in any other encoding leaves hasData false, so the bitmap falls back to its
			// path.
			if (encoding && *encoding == "base64")
			{
				entry.hasData = true;
				// Moved, not copied: the image data is most of the document.
				entry.base64Data = std::move (dataNode->text);
			}
		}
		bitmaps.emplace (*name, std::move (entry));
	}
}

void UIDocument::readControlTags (const UIXmlNode& section)
{
	for (const auto& node : section.children)
	{
		if (node->name != "control-tag")
			continue;
		auto name = nonEmptyName (*node);
		auto tagText = node->attributes.getAttributeValue ("tag");
		int32_t tag = 0;
		// A tag that does not read as a 32-bit integer leaves the name undefined.
		if (name && tagText && UIValueText::parseInteger (*tagText, tag))
			controlTags.emplace (*name, tag);
	}
}

void UIDocument::readVariables (const UIXmlNode& section)
{
	for (const auto& node : section.children)
		if (node->name == "var")
			if (auto name = nonEmptyName (*node))
				variables.emplace (*name, node->attributes);
}

void UIDocument::readCustom (const UIXmlNode& section)
{
	// Only the attribute records count; templates kept here by design tools are
	// not templates of the document.
	for (const auto& node : section.children)
	{
		if (node->name != "attributes")
			continue;
		auto name = nonEmptyName (*node);
		if (!name)
			continue;
		// Unlike the other sections, records with the same name merge, and later values replace
		// earlier ones. The "name" attribute is removed so it never appears among the record's
		// values.
		UIAttributes record = node->attributes;
		record.removeAttribute ("name");
		customAttributes[*name].overrideAttributes (record);
	}
}

void UIDocument::readTemplate (const UIXmlNode& node)
{
	auto name = nonEmptyName (node);
	// The first template of a name wins, and templateNames keeps document order for those first
	// occurrences only.
	if (!name || templates.count (*name))
		return;
	templates.emplace (*name, &node);
	templateNames.push_back (*name);
}

} // VSTGUI

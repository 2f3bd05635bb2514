// SPDX-License-Identifier: GPL-3.0-or-later
#include "uixmlnode.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <new>

namespace VSTGUI {

namespace {

// Builds the tree during expat's callbacks. `open` holds the chain of elements whose end tag has
// not yet been seen, innermost last, and `root` owns the whole tree.
struct TreeBuilder
{
	XML_Parser parser {nullptr};
	std::unique_ptr<UIXmlNode> root;
	std::vector<UIXmlNode*> open;
	std::size_t maxDepth {0};
	bool failed {false};

	void stop ()
	{
		// `failed` is set before stopping so that guarded ignores any callback expat still
		// delivers, and the stop makes the running XML_Parse return an error.
		failed = true;
		XML_StopParser (parser, XML_FALSE);
	}

	void startElement (const XML_Char* name, const XML_Char** attributes)
	{
		// Stops the parse when another element would go deeper than maxDepth (with 256, the 257th
		// nested level), or when a second top-level element starts after the root has closed.
		if (open.size () >= maxDepth || (open.empty () && root))
			return stop ();
		auto node = std::make_unique<UIXmlNode> ();
		node->name = name;
		// Expat passes the attributes as name/value pairs ending at a null name.
		for (auto pair = attributes; pair && pair[0] && pair[1]; pair += 2)
			node->attributes.setAttribute (pair[0], pair[1]);
		// The raw pointer is taken before ownership moves into the tree. Moving the unique_ptr
		// does not move the node, so the pointer kept in `open` stays valid.
		UIXmlNode* raw = node.get ();
		if (open.empty ())
			root = std::move (node);
		else
			open.back ()->children.push_back (std::move (node));
		open.push_back (raw);
	}

	void endElement ()
	{
		if (!open.empty ())
			open.pop_back ();
	}

	void characters (const XML_Char* text, int length)
	{
		// Expat may split one run of text over several calls, so the pieces are appended. Text
		// outside any element is dropped.
		if (!open.empty () && length > 0)
			open.back ()->text.append (text, static_cast<std::size_t> (length));
	}

	// Expat is C: no exception may travel through it.
	template <typename Action>
	static void guarded (void* userData, Action action)
	{
		auto* self = static_cast<TreeBuilder*> (userData);
		if (self->failed)
			return;
		try
		{
			action (*self);
		}
		catch (...)
		{
			self->stop ();
		}
	}

	static void XMLCALL onStart (void* userData, const XML_Char* name, const XML_Char** attributes)
	{
		guarded (userData, [&] (TreeBuilder& self) { self.startElement (name, attributes); });
	}
	static void XMLCALL onEnd (void* userData, const XML_Char*)
	{
		guarded (userData, [] (TreeBuilder& self) { self.endElement (); });
	}
	static void XMLCALL onText (void* userData, const XML_Char* text, int length)
	{
		guarded (userData, [&] (TreeBuilder& self) { self.characters (text, length); });
	}
};

struct ParserDeleter
{
	void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
};

} // namespace

std::unique_ptr<UIXmlNode> readUIXmlTree (const void* data, std::size_t size, std::size_t maxDepth)
{
	// Null data is accepted only with size zero. That case ends as null because no root element
	// gets built.
	if (!data && size > 0)
		return nullptr;
	std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (XML_ParserCreate (nullptr));
	if (!parser)
		return nullptr;
	TreeBuilder builder;
	builder.parser = parser.get ();
	// A maxDepth of zero is raised to one so that a root element can still be read.
	builder.maxDepth = std::max<std::size_t> (maxDepth, 1);
	XML_SetUserData (parser.get (), &builder);
	XML_SetElementHandler (parser.get (), &TreeBuilder::onStart, &TreeBuilder::onEnd);
	XML_SetCharacterDataHandler (parser.get (), &TreeBuilder::onText);

	// Fed in pieces: expat takes an int length.
	constexpr std::size_t chunk = 1 << 20;
	const char* bytes = static_cast<const char*> (data);
	std::size_t offset = 0;
	do
	{
		// With 1 MiB pieces, 2.5 MiB of input goes in as 1, 1 and 0.5 MiB, and only the third is
		// marked final. The do-while still makes one final call when size is zero.
		const std::size_t piece = std::min (chunk, size - offset);
		const bool last = offset + piece == size;
		if (XML_Parse (parser.get (), bytes ? bytes + offset : "", static_cast<int> (piece), last) != XML_STATUS_OK)
			return nullptr;
		offset += piece;
	} while (offset < size);
	// A parse that expat accepted is still rejected if a handler stopped it, no root was built, or
	// elements are left open.
	if (builder.failed || !builder.root || !builder.open.empty ())
		return nullptr;
	return std::move (builder.root);
}

} // VSTGUI

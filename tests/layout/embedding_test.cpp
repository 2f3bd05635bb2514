// SPDX-License-Identifier: GPL-3.0-or-later
// The module carries the assembled document byte for byte and lends it to
// the toolkit under "PluginGUI.uidesc" while registrations are held.

#include "editorresources.h"

#include "vstgui/cresourcedescription.h"
#include "vstgui/uidescription/uidocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace VSTGUI;

namespace {

// Reads the whole file as raw bytes. A missing file gives an empty string, which callers reject.
std::string readFile (const std::string& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
}

// Copies the named resource's bytes into the string. Returns false while nothing under that name
// is registered.
bool registered (std::string& bytes, const char* name = "PluginGUI.uidesc")
{
	const void* data = nullptr;
	std::size_t size = 0;
	if (!findResource (CResourceDescription (name), data, size))
		return false;
	bytes.assign (static_cast<const char*> (data), size);
	return true;
}

TEST (EditorResources, LendTheAssembledDocumentByName)
{
	// The document must be absent before registration and present after. It must match the
	// assembled file exactly, be found by name in any case, and be gone once unregistered.
	const std::string document = readFile (BRISVAN_EDITOR_DOCUMENT);
	ASSERT_FALSE (document.empty ());
	std::string bytes;
	EXPECT_FALSE (registered (bytes));
	registerEditorResources ();
	ASSERT_TRUE (registered (bytes));
	EXPECT_TRUE (bytes == document) << "the embedded document differs from the assembled one";
	EXPECT_TRUE (registered (bytes, "PLUGINGUI.UIDESC")) << "resource names ignore case";
	unregisterEditorResources ();
	EXPECT_FALSE (registered (bytes));
}

TEST (EditorResources, StayRegisteredWhileAnyRegistrationIsHeld)
{
	std::string bytes;
	// Registrations are counted, so two registers need two unregisters. An extra unregister at
	// zero leaves the count usable, and one later register makes the document available again.
	registerEditorResources ();
	registerEditorResources ();
	unregisterEditorResources ();
	EXPECT_TRUE (registered (bytes));
	unregisterEditorResources ();
	EXPECT_FALSE (registered (bytes));
	unregisterEditorResources (); // one too many: harmless
	registerEditorResources ();
	EXPECT_TRUE (registered (bytes));
	unregisterEditorResources ();
	EXPECT_FALSE (registered (bytes));
}

TEST (EditorResources, LayoutSourceIsTheDocumentWithoutImageData)
{
	// Both files must hold the same templates and tags and nine bitmaps each. Only the document's
	// bitmaps carry data. at() throws if the document lacks a bitmap the layout names.
	const std::string layoutText = readFile (BRISVAN_EDITOR_LAYOUT), documentText = readFile (BRISVAN_EDITOR_DOCUMENT);
	UIDocument layout, document;
	ASSERT_TRUE (layout.load (layoutText.data (), layoutText.size ()));
	ASSERT_TRUE (document.load (documentText.data (), documentText.size ()));
	EXPECT_EQ (layout.templateNames, document.templateNames);
	EXPECT_EQ (layout.controlTags, document.controlTags);
	ASSERT_EQ (layout.bitmaps.size (), 9u);
	ASSERT_EQ (document.bitmaps.size (), 9u);
	for (const auto& [name, entry] : layout.bitmaps)
	{
		EXPECT_FALSE (entry.hasData) << name;
		EXPECT_TRUE (document.bitmaps.at (name).hasData) << name;
	}
}

#ifdef BRISVAN_VST3_MODULE_FILE
TEST (EditorResources, ModuleCarriesTheDocumentByteForByte)
{
	const std::string document = readFile (BRISVAN_EDITOR_DOCUMENT);
	const std::string module = readFile (BRISVAN_VST3_MODULE_FILE);
	ASSERT_FALSE (document.empty ());
	ASSERT_FALSE (module.empty ());
	// memmem, a library extension outside standard C, searches the module's bytes for the document
	// as one contiguous run.
	EXPECT_NE (memmem (module.data (), module.size (), document.data (), document.size ()), nullptr);
}
#endif

} // namespace

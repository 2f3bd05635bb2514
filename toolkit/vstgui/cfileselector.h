// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

// The desktop's file dialog (zenity or kdialog on Linux). Without a dialog
// program `runModal` answers false and selects nothing.
class CNewFileSelector : public CBaseObject
{
public:
	enum Style
	{
		kSelectFile,
		kSelectSaveFile,
		kSelectDirectory
	};

	// A new selector (one reference for the caller); never null here.
	static CNewFileSelector* create (CFrame* parent = nullptr, Style style = kSelectFile);

	void setTitle (const UTF8String& title) { titleText = title; }
	void setDefaultSaveName (const UTF8String& name) { defaultSaveName = name; }
	void setInitialDirectory (const UTF8String& path) { initialDirectory = path; }
	void addFileExtension (const UTF8String& extension) { extensions.push_back (extension); }

	// Shows the dialog and waits; answers true when the user chose something.
	bool runModal ();
	uint32 getNumSelectedFiles () const { return static_cast<uint32> (selected.size ()); }
	// Null past the end.
	UTF8StringPtr getSelectedFile (uint32 index) const;

	Style getStyle () const { return style; }
	const UTF8String& getTitle () const { return titleText; }
	const UTF8String& getDefaultSaveName () const { return defaultSaveName; }

	// For tests: while set, runModal asks this instead of showing a dialog;
	// its answer (or no file) is what the user chose. Reset with nullptr.
	using TestAnswer = std::function<std::optional<std::string> (const CNewFileSelector& selector)>;
	static void setTestAnswer (TestAnswer answer);

protected:
	CNewFileSelector (CFrame* parent, Style style);

private:
	CFrame* frame;
	Style style;
	UTF8String titleText;
	UTF8String defaultSaveName;
	UTF8String initialDirectory;
	std::vector<UTF8String> extensions;
	std::vector<UTF8String> selected;
};

} // namespace VSTGUI

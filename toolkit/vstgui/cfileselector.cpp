// SPDX-License-Identifier: GPL-3.0-or-later
#include "cfileselector.h"

#include "cframe.h"
#include "platform/iplatformfactory.h"

namespace VSTGUI {

namespace {
CNewFileSelector::TestAnswer& testAnswer ()
{
	// A function-local static: one hook shared by every selector, created on first use.
	static CNewFileSelector::TestAnswer answer;
	return answer;
}
} // namespace

CNewFileSelector::CNewFileSelector (CFrame* parent, Style selectorStyle) : frame (parent), style (selectorStyle)
{
}

CNewFileSelector* CNewFileSelector::create (CFrame* parent, Style style)
{
	return new CNewFileSelector (parent, style);
}

void CNewFileSelector::setTestAnswer (TestAnswer answer)
{
	testAnswer () = std::move (answer);
}

bool CNewFileSelector::runModal ()
{
	// The previous selection is cleared first, so a cancelled or failed run leaves nothing
	// selected.
	selected.clear ();
	// This holds a reference so the selector survives the call even if the dialog or the test hook
	// releases the caller's reference.
	SharedPointer<CNewFileSelector> guard (this);
	// While a test hook is set, no dialog is shown. An empty optional counts as cancel; otherwise
	// exactly one file is selected.
	if (auto& answer = testAnswer ())
	{
		auto chosen = answer (*this);
		if (!chosen)
			return false;
		selected.push_back (*chosen);
		return true;
	}
	auto selector = getPlatformFactory ().createFileSelector ();
	if (!selector)
		return false;
	PlatformFileSelectorConfig config;
	switch (style)
	{
		case kSelectFile: config.style = PlatformFileSelectorConfig::Style::kOpen; break;
		case kSelectSaveFile: config.style = PlatformFileSelectorConfig::Style::kSave; break;
		case kSelectDirectory: config.style = PlatformFileSelectorConfig::Style::kDirectory; break;
	}
	config.title = titleText;
	config.defaultSaveName = defaultSaveName;
	config.initialDirectory = initialDirectory;
	config.extensions = extensions;
	// A parent window is passed only when the frame has been opened and therefore has a platform
	// frame.
	if (frame && frame->getPlatformFrame ())
		config.parentWindow = frame->getPlatformFrame ()->getPlatformRepresentation ();
	std::vector<std::string> files;
	// A failed run or an empty result returns false and leaves the selection empty.
	if (!selector->run (config, files) || files.empty ())
		return false;
	selected = std::move (files);
	return true;
}

UTF8StringPtr CNewFileSelector::getSelectedFile (uint32 index) const
{
	// An index past the end gives null rather than undefined behaviour.
	return index < selected.size () ? selected[index].c_str () : nullptr;
}

} // namespace VSTGUI

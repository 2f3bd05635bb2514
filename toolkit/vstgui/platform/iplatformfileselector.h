// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../vstguibase.h"

#include <string>
#include <vector>

namespace VSTGUI {

struct PlatformFileSelectorConfig
{
	enum class Style
	{
		kOpen,
		kSave,
		kDirectory
	};
	Style style {Style::kOpen};
	std::string title;
	std::string defaultSaveName;
	std::string initialDirectory;
	std::vector<std::string> extensions; // without the dot
	void* parentWindow {nullptr};        // native handle, may be null
};

// The desktop's file dialog. Runs modally; answers false when the user
// cancelled or no dialog is available.
class IPlatformFileSelector
{
public:
	virtual ~IPlatformFileSelector () noexcept = default;
	virtual bool run (const PlatformFileSelectorConfig& config, std::vector<std::string>& selected) = 0;
};

} // namespace VSTGUI

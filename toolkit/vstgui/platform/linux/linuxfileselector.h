// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformfileselector.h"

namespace VSTGUI {
namespace X11 {

// zenity, else kdialog; no dialog (answer false) when neither is installed.
class FileSelector : public IPlatformFileSelector
{
public:
	bool run (const PlatformFileSelectorConfig& config, std::vector<std::string>& selected) override;
};

} // namespace X11
} // namespace VSTGUI

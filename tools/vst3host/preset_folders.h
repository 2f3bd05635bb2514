// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vst3host {

// The folders the VST 3 documentation names for a plug-in's presets, the
// user's own first, then those shared by every user (one file per
// platform: preset_folders_linux.cpp, ...). Folders whose base is unknown
// (no HOME, say) are left out; they need not exist.
std::vector<std::filesystem::path> presetFolders (const std::string& vendor, const std::string& pluginName);

} // namespace vst3host

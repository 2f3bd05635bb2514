// SPDX-License-Identifier: GPL-3.0-or-later
#include "preset_folders.h"

#include <cstdlib>

namespace vst3host {

std::vector<std::filesystem::path> presetFolders (const std::string& vendor, const std::string& pluginName)
{
    // u8path reads both names as UTF-8. For vendor "Vendor" and plug-in "Plug", the user folder is
    // $HOME/.vst3/presets/Vendor/Plug.
    const auto inside = std::filesystem::u8path (vendor) / std::filesystem::u8path (pluginName);
    std::vector<std::filesystem::path> folders;
    // An unset or empty HOME leaves out the user folder, so the list then holds only the two
    // shared ones.
    if (const char* home = std::getenv ("HOME"); home && *home)
        folders.push_back (std::filesystem::path (home) / ".vst3" / "presets" / inside);
    // The shared folders are always added, /usr before /usr/local.
    folders.push_back (std::filesystem::path ("/usr/share/vst3/presets") / inside);
    folders.push_back (std::filesystem::path ("/usr/local/share/vst3/presets") / inside);
    return folders;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "preset_folders.h"

#include <cstdlib>

namespace vst3host {

std::vector<std::filesystem::path> presetFolders (const std::string& vendor, const std::string& pluginName)
{
    const auto inside = std::filesystem::u8path (vendor) / std::filesystem::u8path (pluginName);
    std::vector<std::filesystem::path> folders;
    // Searched in this order: the user's documents, then roaming application data, then data
    // shared by all users, each followed by vendor and plug-in below it.
    const std::pair<const wchar_t*, const wchar_t*> bases[] = {
        {L"USERPROFILE", L"Documents\\VST3 Presets"},
        {L"APPDATA", L"VST3 Presets"},
        {L"PROGRAMDATA", L"VST3 Presets"},
    };
    // _wgetenv reads the variables as wide strings, so non-ASCII profile paths keep their
    // characters; an unset or empty variable drops its entry, so the list holds zero to three
    // folders.
    for (const auto& [variable, below] : bases)
        if (const wchar_t* base = _wgetenv (variable); base && *base)
            folders.push_back (std::filesystem::path (base) / below / inside);
    return folders;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_open.h"

#include <filesystem>

namespace vst3host {

std::FILE* openFile (const std::string& path, const char* mode)
{
    // fopen takes the ANSI code page; _wfopen takes any name.
    const std::wstring wideMode (mode, mode + std::char_traits<char>::length (mode));
    return _wfopen (std::filesystem::u8path (path).c_str (), wideMode.c_str ());
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

namespace vst3host {

// std::fopen for a UTF-8 file name, whatever the system's code page (one
// file per platform: file_open_linux.cpp, ...).
std::FILE* openFile (const std::string& path, const char* mode);

} // namespace vst3host

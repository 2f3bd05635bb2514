// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_open.h"

namespace vst3host {

std::FILE* openFile (const std::string& path, const char* mode)
{
    // Linux file names are bytes; UTF-8 ones need nothing special.
    return std::fopen (path.c_str (), mode);
}

} // namespace vst3host

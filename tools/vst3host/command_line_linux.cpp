// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

namespace vst3host {

std::vector<std::string> commandLineArguments (int argc, char** argv)
{
    // Linux file names and terminals speak UTF-8 already.
    return std::vector<std::string> (argv + 1, argv + argc);
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vst3host {

// The program's arguments after its name, in UTF-8 whatever the system's
// code page (one file per platform: command_line_linux.cpp, ...).
std::vector<std::string> commandLineArguments (int argc, char** argv);

} // namespace vst3host

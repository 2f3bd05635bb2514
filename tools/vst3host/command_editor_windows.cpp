// SPDX-License-Identifier: GPL-3.0-or-later
// The editor command needs a Windows window host, which vst3host does not
// have yet: the command says so instead of failing in some other way.
#include "cli.h"
#include "commands.h"

namespace vst3host {

const char* const kEditorUsage =
    "vst3host editor BUNDLE [options]\n"
    "  Opens the plug-in's editor (Linux only so far).\n";

int runEditor (const std::vector<std::string>&)
{
    throw CommandError ("the editor command is not available on Windows yet");
}

} // namespace vst3host

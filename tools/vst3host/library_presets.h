// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vst3host {

struct Session;

// Loads a preset into the session's instance, as --state-in does: nameOrPath
// is a .vstpreset file, or the name of a preset installed for the plug-in
// (vst3host presets lists them). An unknown name is a UsageError that lists
// the installed names; a file that does not load is a CommandError.
void loadLibraryPreset (Session& session, const std::string& nameOrPath);

} // namespace vst3host

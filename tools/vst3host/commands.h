// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vst3host {

// Each returns the exit code; UsageError and CommandError escape to main.
int runInfo (const std::vector<std::string>& args);
int runRender (const std::vector<std::string>& args);
int runState (const std::vector<std::string>& args);
int runEditor (const std::vector<std::string>& args);
int runPresets (const std::vector<std::string>& args);

extern const char* const kInfoUsage;
extern const char* const kRenderUsage;
extern const char* const kStateUsage;
extern const char* const kEditorUsage;
extern const char* const kPresetsUsage;

} // namespace vst3host

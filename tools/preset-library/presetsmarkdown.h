// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presetlibrary.h"

#include <string>
#include <vector>

class PluginBase;

// docs/presets.md: where the presets are, how hosts load them, and every
// preset with its purpose and the values that make it.
std::string presetsMarkdown (const std::vector<LibraryPreset>& presets, const PluginBase& kernel);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presetlibrary.h"

#include <string>
#include <vector>

// The .vstpreset file of a library preset: the header with the plug-in's
// class id, the component state the plug-in itself writes for these values
// (what `vst3host state save` stores) and a meta-info chunk that names the
// preset, its category (hosts group presets by it) and its purpose.
std::vector<char> vstPresetBytes (const LibraryPreset& preset);

// The file name hosts show the preset by.
std::string vstPresetFileName (const LibraryPreset& preset);

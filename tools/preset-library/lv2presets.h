// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presetlibrary.h"

#include <string>
#include <vector>

class PluginBase;

// The library as LV2 presets of the bundle's plug-ins. presetTurtle
// describes every preset (label, purpose, bank, the value of each sound
// port: the editor's ports are left out, so loading a preset keeps them);
// manifestTurtle lists them for the bundle's manifest.ttl, with
// rdfs:seeAlso to presetFileName.
std::string lv2PresetTurtle (const std::vector<LibraryPreset>& presets, const PluginBase& kernel);
std::string lv2ManifestTurtle (const std::vector<LibraryPreset>& presets, const std::string& presetFileName);

// A port's symbol: the parameter's name with every character outside
// [A-Za-z0-9_] replaced by '_'.
std::string lv2Symbol (const std::string& parameterName);

// The URI of a preset of the library.
std::string lv2PresetUri (const LibraryPreset& preset);

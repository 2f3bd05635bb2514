// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class PluginBase;
class PluginParameter;

// One designed preset of the library.
struct LibraryPreset
{
    std::string name;
    std::string purpose;
    std::string category;
    // The LV2 layouts ("stereo", "mono-stereo", "mono") it applies to.
    std::vector<std::string> layouts;
    // The parameter settings as the data file writes them, in its order.
    std::vector<std::pair<std::string, std::string>> settings;
    // One plain value per kernel parameter in registry order: the settings,
    // every other parameter at its default. List values are entry indices.
    std::vector<double> values;
};

// A data file that cannot make a library; what() names the file and line.
struct PresetLibraryError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The LV2 layouts in the order the bundle lists its plug-ins.
const std::vector<std::string>& presetLayouts ();

// "VIEW" and "Scale GUI": they choose what the editor shows, so a preset
// leaves them as the user has them.
bool isEditorParameter (const PluginParameter& parameter);

// Reads the data file (sections "[Name]" of "key = value" lines, '#'
// comments) and checks every setting against the kernel's parameters:
// names it knows, values inside their ranges, list entries it has. Throws
// PresetLibraryError at the first fault.
std::vector<LibraryPreset> readPresetLibrary (std::istream& in, const std::string& sourceName,
                                              const PluginBase& kernel);

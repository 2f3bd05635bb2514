// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The editor's preset export: the current settings as a fragment of source
// text that a developer pastes into the kernel's preset code.
namespace PresetSourceText {

struct ParameterLine {
    uint32_t controlId = 0;
    double value = 0.0;  // plain value, in the parameter's own unit
    std::string name;
};

// The preset name for a chosen file: the file name (the part after the last
// "/") up to its last "."; the whole file name when it has no ".".
std::string presetNameForPath(const std::string& path);

// The text, every line ending in a single line feed; numbers as the classic
// "C" locale writes them, whatever the process's locale.
std::string make(const std::string& presetName, const std::vector<ParameterLine>& parameters);

// Replaces the file at `path` with `text` through a FileReplacement: a fresh
// temporary file in the same folder, every write, the close and the sync
// checked, then renamed over the target. A target that is a symbolic link
// has the file it points to replaced; the old file's permissions are kept.
// False on any failure, and the old file is left as it was.
bool writeReplacing(const std::string& path, const std::string& text);

}  // namespace PresetSourceText

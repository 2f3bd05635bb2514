// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vst3host {

class MemoryStream;
class OutputFile;
class PluginInstance;

// Writes the instance's state as a .vstpreset: the component state and,
// for a separate controller that has one, the controller state.
bool savePreset (const PluginInstance& instance, MemoryStream& preset, std::string& error);

// Restores a .vstpreset into the instance: the component state into the
// component and the controller (setComponentState), then the controller
// state when the preset holds one. Refuses a preset made for another class.
bool loadPreset (PluginInstance& instance, MemoryStream& preset, std::string& error);

// Whole-file helpers; their messages name the file. readFile takes a
// regular file of at most the 2 GiB a stream holds, and measures it before
// reading. writeFile puts the file in place only when it is complete: on any
// failure an existing file of that name stays as it was. writeStream writes
// into an output created beforehand and leaves its commit to the caller.
bool readFile (const std::string& path, MemoryStream& stream, std::string& error);
bool writeFile (const std::string& path, const MemoryStream& stream, std::string& error);
bool writeStream (OutputFile& output, const MemoryStream& stream, std::string& error);

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform-specific half of Module: one implementation file per
// platform (module_loader_linux.cpp, ...).

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace vst3host::platform {

// The binary to open for a bundle folder or a binary path; false with a
// reason when there is none.
bool resolveModuleBinary (const std::string& path, std::string& binary, std::string& error);

// Opens the binary and runs its entry function. Null with a reason on
// failure (the binary is closed again then).
void* openModule (const std::string& binary, std::string& error);

// The module's factory (with a reference for the caller), or null.
Steinberg::IPluginFactory* moduleFactory (void* handle, std::string& error);

// Runs the module's exit function and closes the binary.
void closeModule (void* handle);

} // namespace vst3host::platform

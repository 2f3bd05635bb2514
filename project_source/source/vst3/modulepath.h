// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The platform's side (one file per platform): the full path of this loaded
// module, its path separator and the architecture folder of the bundle
// layout ("x86_64-linux", "aarch64-linux", "x86_64-win").
bool loadedModulePath(std::string& path);
char modulePathSeparator();
const char* moduleArchitectureFolder();

// The folder that holds the plug-in bundle: the module's path without its file
// name and without the first "<sep><bundleName>.vst3<sep>Contents<sep><arch>".
// A module outside a bundle gives its own folder; an unknown module path
// gives "".
std::string pluginFolderPath(const std::string& bundleName);

// The same rule on a given module path, for any platform's separator.
std::string stripModulePath(const std::string& modulePath, const std::string& bundleName,
                            char separator, const char* architectureFolder);

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "modulepath.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

std::string stripModulePath(const std::string& modulePath, const std::string& bundleName,
                            char separator, const char* architectureFolder)
{
    std::string folder = modulePath;
    const std::string::size_type lastSeparator = folder.rfind(separator);
    // A path without a separator is not a file in a folder, so it gives "".
    if (lastSeparator == std::string::npos)
        return std::string();
    // Drops the file name: "/a/X.vst3/Contents/x86_64-linux/X.so" becomes
    // "/a/X.vst3/Contents/x86_64-linux".
    folder.erase(lastSeparator);

    std::string bundleTail;
    bundleTail += separator;
    bundleTail += bundleName;
    bundleTail += ".vst3";
    bundleTail += separator;
    bundleTail += "Contents";
    bundleTail += separator;
    bundleTail += architectureFolder;
    // Only the first match is removed, so the example becomes "/a"; without a match the module's
    // own folder is returned.
    const std::string::size_type found = folder.find(bundleTail);
    if (found != std::string::npos)
        folder.erase(found, bundleTail.size());
    return folder;
}

std::string pluginFolderPath(const std::string& bundleName)
{
    std::string path;
    // An unknown module path gives "" rather than a guess.
    if (!loadedModulePath(path))
        return std::string();
    return stripModulePath(path, bundleName, modulePathSeparator(), moduleArchitectureFolder());
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

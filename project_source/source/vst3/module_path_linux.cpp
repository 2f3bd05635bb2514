// SPDX-License-Identifier: GPL-3.0-or-later
// Linux side of the module path: dladdr on a function of this module.
#include "modulepath.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace Steinberg {
namespace Vst {
namespace Oriel {

bool loadedModulePath(std::string& path)
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&loadedModulePath), &info) == 0 || !info.dli_fname)
        return false;
    // A host may have loaded the module through a relative path.
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved))
        path = resolved;
    else
        path = info.dli_fname;
    return !path.empty();
}

char modulePathSeparator()
{
    return '/';
}

const char* moduleArchitectureFolder()
{
#if defined(__aarch64__)
    return "aarch64-linux";
#else
    return "x86_64-linux";
#endif
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

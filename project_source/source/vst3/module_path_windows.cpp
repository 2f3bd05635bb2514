// SPDX-License-Identifier: GPL-3.0-or-later
// Windows side of the module path: the file of the module that holds this
// function, narrowed unit by unit to 8 bits.
#include "modulepath.h"

#include <windows.h>

namespace Steinberg {
namespace Vst {
namespace Oriel {

bool loadedModulePath(std::string& path)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&loadedModulePath), &module))
        return false;
    wchar_t wide[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(module, wide, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    path.clear();
    for (DWORD i = 0; i < length; ++i)
        path += static_cast<char>(wide[i] & 0xFF);
    return true;
}

char modulePathSeparator()
{
    return '\\';
}

const char* moduleArchitectureFolder()
{
    return "x86_64-win";
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

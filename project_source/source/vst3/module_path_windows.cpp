// SPDX-License-Identifier: GPL-3.0-or-later
// Windows side of the module path: the file of the module that holds this
// function, asked for in UTF-16 and handed on as UTF-8, so that folders with
// any characters in their names keep them.
#include "modulepath.h"

#include <windows.h>

#include <vector>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

bool toUtf8(const wchar_t* wide, int length, std::string& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return false;
    text.assign(static_cast<size_t>(size), '\0');
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, &text[0], size, nullptr,
                               nullptr) == size;
}

} // namespace

bool loadedModulePath(std::string& path)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&loadedModulePath), &module))
        return false;
    // Paths may be longer than MAX_PATH ("\\?\" paths); a full buffer means
    // the name was cut, so try again with more room.
    std::vector<wchar_t> wide(MAX_PATH + 1);
    for (;;)
    {
        const DWORD size = static_cast<DWORD>(wide.size());
        const DWORD length = GetModuleFileNameW(module, wide.data(), size);
        if (length == 0)
            return false;
        if (length < size)
            return toUtf8(wide.data(), static_cast<int>(length), path);
        if (wide.size() >= 32768)
            return false;
        wide.resize(wide.size() * 2);
    }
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

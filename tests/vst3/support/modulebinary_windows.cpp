// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modulebinary.h"

#include <windows.h>

#include <filesystem>

ModuleBinary::ModuleBinary(const std::string& file)
{
    // The name is UTF-8; the wide-character API takes any folder name.
    handle_ = LoadLibraryW(std::filesystem::u8path(file).wstring().c_str());
    if (!handle_)
        error_ = "LoadLibraryW failed with error " + std::to_string(GetLastError());
}

ModuleBinary::~ModuleBinary()
{
    close();
}

void* ModuleBinary::symbol(const char* name) const
{
    if (!handle_)
        return nullptr;
    // GetProcAddress returns a function pointer type, which is cast to void* for the shared
    // template.
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

bool ModuleBinary::enter()
{
    // Unlike ModuleEntry, InitDll takes no argument.
    auto entry = function<bool (*)()>("InitDll");
    return entry && entry();
}

bool ModuleBinary::leave()
{
    auto exit = function<bool (*)()>("ExitDll");
    return exit && exit();
}

bool ModuleBinary::close()
{
    if (!handle_)
        return true;
    // FreeLibrary returns nonzero on success. The handle is cleared either way, so later close
    // calls return true.
    const bool closed = FreeLibrary(static_cast<HMODULE>(handle_)) != 0;
    handle_ = nullptr;
    return closed;
}

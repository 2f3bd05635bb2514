// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the module carries the editor's files (the UI description and
// the double-resolution bitmaps) as its "DATA" resources (US English,
// editorresources.rc), which are lent to the toolkit's resource registry
// under the names the editor asks for. The resource compiler keeps names in
// upper case only; the generated list has them as they are asked for, and
// finds them because resource names are not case-sensitive.

#include "editorresources.h"
#include "editorresourcenames.h"

#include "vstgui/cresourcedescription.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace {

// Only the user-interface thread registers and unregisters.
int registrations = 0;

// The binary this code is in: the module, or a test program that links it.
HMODULE ownModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ownModule), &module);
    return module;
}

void registerResource(HMODULE module, const char* name)
{
    // The names are plain ASCII file names.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    HRSRC resource = FindResourceExW(module, L"DATA", wideName.c_str(), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    // Resource memory stays mapped as long as the module is loaded.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data)
        VSTGUI::registerResource(name, data, SizeofResource(module, resource));
}

} // namespace

void registerEditorResources()
{
    if (registrations++ != 0)
        return;
    if (HMODULE module = ownModule())
        for (const char* name : kEditorResourceNames)
            registerResource(module, name);
}

void unregisterEditorResources()
{
    if (registrations == 0 || --registrations > 0)
        return;
    for (const char* name : kEditorResourceNames)
        VSTGUI::unregisterResource(name);
}

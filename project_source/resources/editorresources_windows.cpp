// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the module carries the editor's UI description as its "DATA"
// resource "PLUGINGUI.UIDESC" (US English, editorresources.rc), which is lent
// to the toolkit's resource registry under the name the editor asks for.

#include "editorresources.h"

#include "vstgui/cresourcedescription.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

constexpr const char* kDescriptionName = "PluginGUI.uidesc";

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

} // namespace

void registerEditorResources()
{
    if (registrations++ != 0)
        return;
    // Resource memory stays mapped as long as the module is loaded.
    HMODULE module = ownModule();
    HRSRC resource = module ? FindResourceExW(module, L"DATA", L"PLUGINGUI.UIDESC",
                                              MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))
                            : nullptr;
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data)
        VSTGUI::registerResource(kDescriptionName, data, SizeofResource(module, resource));
}

void unregisterEditorResources()
{
    if (registrations == 0)
        return;
    if (--registrations == 0)
        VSTGUI::unregisterResource(kDescriptionName);
}

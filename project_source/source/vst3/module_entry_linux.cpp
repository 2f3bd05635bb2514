// SPDX-License-Identifier: GPL-3.0-or-later
// Linux entry points that hosts call around GetPluginFactory.
#include "moduleentrycount.h"

#include "pluginterfaces/base/fplatform.h"

#include <dlfcn.h>
#include <initializer_list>

using namespace Steinberg::Vst::Oriel;

namespace {

// The editor's system libraries (X11, cairo, pango and the GLib type system
// below it) cannot be unloaded cleanly: GLib keeps its registered types, and
// their start-up allocations would be lost. Whichever of them came in with
// this module stays loaded when a host unloads the module, as it would in a
// host that uses them itself.
struct SystemLibraryPin
{
    SystemLibraryPin()
    {
        for (const char* name : {"libX11.so.6", "libXext.so.6", "libcairo.so.2", "libpango-1.0.so.0",
                                 "libpangocairo-1.0.so.0", "libpangoft2-1.0.so.0", "libharfbuzz.so.0",
                                 "libfontconfig.so.1", "libfreetype.so.6", "libgobject-2.0.so.0",
                                 "libglib-2.0.so.0", "libexpat.so.1"}) {
            // NOLOAD: only what is loaded already; the handle's reference
            // is kept on purpose.
            dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
};
const SystemLibraryPin pin;

} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry(void*)
{
    return enterModule();
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    return leaveModule();
}

SMTG_EXPORT_SYMBOL bool InitDll()
{
    return enterModule();
}

SMTG_EXPORT_SYMBOL bool ExitDll()
{
    return leaveModule();
}

} // extern "C"

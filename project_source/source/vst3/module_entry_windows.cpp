// SPDX-License-Identifier: GPL-3.0-or-later
// Windows entry points that hosts call around GetPluginFactory.
#include "moduleentrycount.h"

#include "pluginterfaces/base/fplatform.h"
#include "vstgui/platform/windows/gdiplussession.h"

#include <windows.h>

using namespace Steinberg::Vst::Oriel;

extern "C" {

// Runs before the module's static objects are destroyed. A host that
// unloads the module without ExitDll leaves the editors' shared pictures to
// them, and with them the end of GDI+, which may not happen in here.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        VSTGUI::GdiPlus::Session::moduleUnloading();
    return TRUE;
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Windows entry points that hosts call around GetPluginFactory.
#include "moduleentrycount.h"

#include "pluginterfaces/base/fplatform.h"

using namespace Steinberg::Vst::Oriel;

extern "C" {

SMTG_EXPORT_SYMBOL bool InitDll()
{
    return enterModule();
}

SMTG_EXPORT_SYMBOL bool ExitDll()
{
    return leaveModule();
}

} // extern "C"

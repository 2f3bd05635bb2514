// SPDX-License-Identifier: GPL-3.0-or-later
// Linux entry points that hosts call around GetPluginFactory.
#include "pluginterfaces/base/fplatform.h"

#include <mutex>

namespace {

std::mutex entryMutex;
int entryCount = 0;

// The module's own set-up and clean-up; nothing to do for this plug-in.
bool initModule() { return true; }
bool deinitModule() { return true; }

bool enterModule()
{
    std::lock_guard<std::mutex> lock(entryMutex);
    if (++entryCount == 1)
        return initModule();
    return true;
}

bool leaveModule()
{
    std::lock_guard<std::mutex> lock(entryMutex);
    if (entryCount == 0)
        return false;
    if (--entryCount == 0)
        return deinitModule();
    return true;
}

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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "moduleentrycount.h"

#include "editor/editordocument.h"

#include <mutex>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

std::mutex entryMutex;
int entryCount = 0;

// The module's own set-up and clean-up: what its editors shared goes with
// the module.
bool initModule() { return true; }
bool deinitModule()
{
    releaseEditorDocuments();
    return true;
}

} // namespace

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

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <atomic>
#include <thread>

class PluginGUI;

namespace Steinberg {
namespace Vst {
namespace Oriel {

class VST3Plugin;

// A dependent of one host parameter object while an editor is open: when
// the parameter changes, its value reaches the editor's binding for that id
// (whichever controls show it at that moment). A change notified on another
// thread than the editor's is only recorded, without locks, and applied on
// the editor's next timer tick by applyPending.
class VST3UpdateHandler : public FObject
{
public:
    VST3UpdateHandler(PluginGUI* receiver, ParamID id, VST3Plugin* controller,
                      std::thread::id userInterfaceThread);

    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;
    // On the user-interface thread.
    void applyPending();
    // Makes every later notice a no-op.
    void detach() { receiver.store(nullptr); }

    ParamID parameterId() const { return id; }

    OBJ_METHODS(VST3UpdateHandler, FObject)

private:
    void apply(float normalized);

    std::atomic<PluginGUI*> receiver;
    const ParamID id;
    VST3Plugin* controller;
    const std::thread::id uiThread;
    std::atomic<float> pendingValue{0.0f};
    std::atomic<bool> pending{false};
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

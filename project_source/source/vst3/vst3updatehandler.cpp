// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3updatehandler.h"

#include "vst3plugin.h"

#include "pluginkernel/plugingui.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Oriel {

VST3UpdateHandler::VST3UpdateHandler(PluginGUI* gui, ParamID parameterId,
                                     VST3Plugin* editController, std::thread::id userInterfaceThread)
    : receiver(gui), id(parameterId), controller(editController), uiThread(userInterfaceThread)
{
}

void PLUGIN_API VST3UpdateHandler::update(FUnknown*, int32 message)
{
    // Only kChanged notices count; after detach() the null receiver makes each notice a no-op, and
    // without a controller there is no value to read.
    if (message != IDependent::kChanged || !receiver.load() || !controller)
        return;
    const auto normalized = static_cast<float>(controller->getParamNormalized(id));
    // A non-finite value is dropped before the binding could convert it.
    if (!std::isfinite(normalized))
        return;
    if (std::this_thread::get_id() == uiThread) {
        apply(normalized);
        return;
    }
    // The value is stored before the release store of the flag, so the acquire exchange in
    // applyPending sees it; a later notice before the tick overwrites it, and only the latest
    // reaches the editor.
    pendingValue.store(normalized, std::memory_order_relaxed);
    pending.store(true, std::memory_order_release);
}

void VST3UpdateHandler::applyPending()
{
    // The exchange reads and clears the flag in one step, so each recorded value is applied at
    // most once.
    if (pending.exchange(false, std::memory_order_acquire))
        apply(pendingValue.load(std::memory_order_relaxed));
}

void VST3UpdateHandler::apply(float normalized)
{
    PluginGUI* gui = receiver.load();
    // The binding is looked up on every apply, so the value reaches whichever controls show this
    // id at that moment.
    ControlBinding* binding = gui ? gui->findBinding(static_cast<int32_t>(id)) : nullptr;
    if (binding)
        binding->setActualValue(binding->actualFromNormalized(normalized), nullptr);
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

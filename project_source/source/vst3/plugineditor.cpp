// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugineditor.h"

#include "editorplatformtype.h"
#include "guipluginconnector.h"
#include "vst3plugin.h"
#include "vst3updatehandler.h"

#include "editor/desktopscale.h"
#include "pluginkernel/pluginbase.h"

#include "base/source/updatehandler.h"
#include "vstgui/cframe.h"

#include <cstring>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// Converts a GUI size to whole pixels for a ViewRect. Zero, negatives and NaN give 0, because
// !(NaN > 0.0) is true. Sizes at or above the int32 limit are clamped. Anything else is truncated:
// 640.7 gives 640.
int32 toPixels(double size)
{
    if (!(size > 0.0))
        return 0;
    return size >= 2147483647.0 ? 2147483647 : static_cast<int32>(size);
}

} // namespace

PluginEditor::PluginEditor(const std::string& resourceName, VST3Plugin* controller)
    : PluginGUI(resourceName), editController(controller)
{
    // Until the host tells its own factor (most never do), the desktop's.
    setContentScale(desktopContentScale(nullptr));
    // Sets the size the host may ask for before attaching, taken from the scaled GUI size;
    // attached() replaces it with the real frame size.
    rect = ViewRect(0, 0, toPixels(scaledWidth()), toPixels(scaledHeight()));
    // Registers with the controller; the destructor undoes this with editorClosed.
    if (editController)
        editController->editorOpened(this);
}

PluginEditor::~PluginEditor()
{
    // A host that releases the view without calling removed() still gets the GUI, hooks and host
    // loop torn down here.
    if (isAttached())
        removed();
    if (editController)
        editController->editorClosed(this);
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type)
{
    // A null type is refused. Otherwise the type must match the platform string exactly.
    return type && std::strcmp(type, editorPlatformType()) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString type)
{
    // Bad arguments are reported as kInvalidArgument before any state is looked at. A second
    // attach while already attached is only kResultFalse.
    if (isPlatformTypeSupported(type) != kResultTrue || !parent)
        return kInvalidArgument;
    if (isAttached())
        return kResultFalse;
    PluginBase* kernel = editController ? editController->getKernel() : nullptr;
    if (!kernel)
        return kResultFalse;
    try {
        // The loop is built from the frame the host gave through setFrame, so setFrame has to come
        // before attached for the loop to be tied to the host.
        hostLoop = EditorHostLoop::create(plugFrame);
        if (!hostLoop)
            return kResultFalse;
        // Recorded before hookParameters, which hands this id to every update handler.
        uiThread = std::this_thread::get_id();
        // Placed, the editor takes the factor of its window's monitor.
        if (!hostToldContentScale)
            setContentScale(desktopContentScale(parent));
        const auto parameters = kernel->copyParameters(true);
        if (!openGui("Editor", parent, &parameters, VSTGUI::PlatformType::kDefaultNative,
                     editController->getGuiConnector(), hostLoop->frameConfig())) {
            // On a failed open, the GUI is closed before the loop is destroyed, the same order
            // removed() keeps.
            closeGui();
            hostLoop.reset();
            return kResultFalse;
        }
        // Hooks are set up only once the controls exist, so there is somewhere for host changes to
        // go.
        hookParameters();
        setWindowFrame(this);
        VSTGUI::CRect frameSize;
        getFrame()->getSize(frameSize);
        // The rect now follows the frame actually built, and the host is asked to fit its window
        // to it.
        rect = ViewRect(0, 0, toPixels(frameSize.getWidth()), toPixels(frameSize.getHeight()));
        systemWindow = parent;
        if (plugFrame)
            plugFrame->resizeView(this, &rect);
        return kResultOk;
    } catch (...) {
        // Whatever was built before the exception is undone by the same path a normal removal
        // takes.
        removed();
        return kResultFalse;
    }
}

tresult PLUGIN_API PluginEditor::removed()
{
    try {
        // Handlers are unhooked first, so no host change is sent into a GUI that is closing.
        unhookParameters();
        setWindowFrame(nullptr);
        closeGui();
        // The frame has closed: nothing of the editor runs on the loop now.
        hostLoop.reset();
        systemWindow = nullptr;
    } catch (...) {
        return kInternalError;
    }
    return kResultOk;
}

void PluginEditor::hookParameters()
{
    // The SDK's dependency mechanism needs its update handler.
    UpdateHandler::instance();
    // Parameters whose info cannot be read, whose object is missing, or that are already hooked
    // are skipped, so each id gets at most one handler.
    for (int32 i = 0; i < editController->getParameterCount(); ++i) {
        ParameterInfo info{};
        if (editController->getParameterInfo(i, info) != kResultOk)
            continue;
        Parameter* parameter = editController->getParameterObject(info.id);
        if (!parameter || updateHandlers.count(info.id))
            continue;
        Hook hook;
        hook.parameter = parameter;
        // owned() takes over the new object's initial reference, so the Hook's IPtr is its only
        // owner.
        hook.handler = owned(new VST3UpdateHandler(this, info.id, editController, uiThread));
        parameter->addDependent(hook.handler);
        updateHandlers.emplace(info.id, std::move(hook));
    }
}

void PluginEditor::unhookParameters()
{
    // The map is emptied before any handler is touched. clear() puts the moved-from map into a
    // known empty state.
    auto hooks = std::move(updateHandlers);
    updateHandlers.clear();
    for (auto& entry : hooks) {
        // Each handler is detached before it stops being a dependent, so a late notification finds
        // nothing to apply.
        entry.second.handler->detach();
        entry.second.parameter->removeDependent(entry.second.handler);
    }
}

void PluginEditor::onTimerIdle()
{
    // Values queued by the handlers are applied here, on the idle timer, before the base idle work
    // runs.
    for (auto& entry : updateHandlers)
        entry.second.handler->applyPending();
    PluginGUI::onTimerIdle();
}

void PluginEditor::startIdleTimer()
{
    // Without a host loop, the base class's own timer is used.
    if (!hostLoop) {
        PluginGUI::startIdleTimer();
        return;
    }
    hostLoop->startTimer(kTimerPeriodMs, [this] {
        // The timer can fire after the GUI has closed; such ticks do nothing.
        if (isOpen())
            onTimerIdle();
    });
}

void PluginEditor::stopIdleTimer()
{
    // Both timers are stopped, since either one may be running.
    if (hostLoop)
        hostLoop->stopTimer();
    PluginGUI::stopIdleTimer();
}

tresult PLUGIN_API PluginEditor::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    *size = rect;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize)
{
    if (!newSize)
        return kInvalidArgument;
    // The toolkit frame is resized first; the stored rect then matches what getSize reports.
    if (frame)
        frame->setSize(newSize->getWidth(), newSize->getHeight());
    rect = *newSize;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::setFrame(IPlugFrame* newFrame)
{
    plugFrame = newFrame;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::setContentScaleFactor(ScaleFactor factor)
{
    // A factor that cannot be one (0, negative, NaN, absurdly large) is
    // refused and the last good one stays.
    if (!(factor > 0.0f) || !(factor <= kLargestContentScale))
        return kResultFalse;
    // The flag is set even when the factor is unchanged, so attached() will not replace the host's
    // factor with the desktop's.
    hostToldContentScale = true;
    if (static_cast<double>(factor) == getContentScale())
        return kResultTrue;
    setContentScale(factor);
    // An open editor has asked the host for its new size already.
    if (!isOpen())
        rect = ViewRect(0, 0, toPixels(scaledWidth()), toPixels(scaledHeight()));
    return kResultTrue;
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* proposed)
{
    if (!proposed)
        return kInvalidArgument;
    // The editor alone decides its size: the current one, where proposed.
    proposed->right = proposed->left + rect.getWidth();
    proposed->bottom = proposed->top + rect.getHeight();
    // The result is kResultFalse alongside the adjusted rect, in line with canResize refusing
    // resizing.
    return kResultFalse;
}

bool PluginEditor::resizeHostWindow(double, double, double right, double bottom)
{
    // Left and top are ignored; the rect always starts at 0,0. For example, right 800.6 gives a
    // width of 800.
    rect = ViewRect(0, 0, toPixels(right), toPixels(bottom));
    if (plugFrame)
        plugFrame->resizeView(this, &rect);
    return true;
}

bool PluginEditor::queryHostWindowSize(double& left, double& top, double& right, double& bottom)
{
    left = 0.0;
    top = 0.0;
    // Reports the size last stored in rect, not a size read from the host.
    right = rect.getWidth();
    bottom = rect.getHeight();
    return true;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

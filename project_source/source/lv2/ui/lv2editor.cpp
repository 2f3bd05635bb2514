// SPDX-License-Identifier: GPL-3.0-or-later
#include "lv2editor.h"

#include "editor/desktopscale.h"

#include "vstgui/cframe.h"
#include "vstgui/platform/iplatformframe.h"

#include <cmath>

namespace BrisvanLv2 {

namespace {

// The negated test also catches NaN, so non-positive and NaN sizes give 0; values too large for
// int saturate, and the rest truncate: 640.9 becomes 640.
int toPixels(double size)
{
    if (!(size > 0.0))
        return 0;
    return size >= 2147483647.0 ? 2147483647 : static_cast<int>(size);
}

} // namespace

Lv2Editor::Lv2Editor(const EditorHost& editorHost, std::vector<std::unique_ptr<PluginParameter>> parameters)
    : PluginGUI("PluginGUI.uidesc"), host(editorHost), ports(std::move(parameters))
{
}

Lv2Editor::~Lv2Editor()
{
    close();
}

bool Lv2Editor::open()
{
    // Opening twice, or without a host window, fails at once.
    if (isOpen() || !host.parentWindow)
        return false;
    // The adapter wraps the editor's own idle loop and has to exist before openGui, which takes
    // its frame configuration.
    hostLoop = EditorHostLoop::create(&loop);
    if (!hostLoop)
        return false;
    // The host's scale wins; when it gives none (0), the desktop's scale around the parent window
    // is used.
    setContentScale(host.contentScale > 0.0 ? host.contentScale : desktopContentScale(host.parentWindow));
    if (!openGui("Editor", host.parentWindow, &ports, VSTGUI::PlatformType::kDefaultNative, this,
                 hostLoop->frameConfig())) {
        // close takes down whatever openGui left behind and drops the adapter again.
        close();
        return false;
    }
    setWindowFrame(this);
    // Reports the scaled size to the host; resizeHostWindow ignores the left and top arguments.
    resizeHostWindow(0.0, 0.0, scaledWidth(), scaledHeight());
    return true;
}

void Lv2Editor::close()
{
    // The frame link goes first, then the GUI, and only then the loop adapter that the GUI was
    // opened with.
    setWindowFrame(nullptr);
    closeGui();
    // The frame has closed: nothing of the editor is registered any more.
    hostLoop.reset();
}

void* Lv2Editor::window() const
{
    // Null while the editor is closed or has no platform frame.
    auto* platformFrame = getFrame() ? getFrame()->getPlatformFrame() : nullptr;
    return platformFrame ? platformFrame->getPlatformRepresentation() : nullptr;
}

void Lv2Editor::idle()
{
    loop.dispatch();
}

void Lv2Editor::portEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    // Control ports only: one float in the port's own units.
    if (format != 0 || bufferSize != sizeof(float) || !buffer || port >= ports.size())
        return;
    PluginParameter& parameter = *ports[port];
    // The host's value is sanitized to the parameter's rules before it is held, then the controls
    // bound to its control id are refreshed from it.
    parameter.setValue(static_cast<float>(parameter.sanitizedActual(*static_cast<const float*>(buffer))));
    refreshFromPlugin(static_cast<int32_t>(parameter.controlId));
}

bool Lv2Editor::portOf(uint32_t controlId, uint32_t& port) const
{
    // A linear search; uientry cuts the ports to at most kParameterPortCount.
    for (uint32_t i = 0; i < ports.size(); ++i) {
        if (ports[i]->controlId == controlId) {
            port = i;
            return true;
        }
    }
    return false;
}

void Lv2Editor::touch(uint32_t controlId, bool grabbed)
{
    uint32_t port = 0;
    // Without the host's touch feature, grabs and releases are dropped silently.
    if (host.touch.touch && portOf(controlId, port))
        host.touch.touch(host.touch.handle, port, grabbed);
}

void Lv2Editor::beginParameterEdit(uint32_t controlId)
{
    touch(controlId, true);
}

void Lv2Editor::endParameterEdit(uint32_t controlId)
{
    touch(controlId, false);
}

void Lv2Editor::parameterEditedInGui(uint32_t controlId, double actualValue, double)
{
    uint32_t port = 0;
    if (!portOf(controlId, port))
        return;
    PluginParameter& parameter = *ports[port];
    // The same sanitized value is kept here and sent, so the editor and the host hold one value;
    // format 0 is the plain float of a control port.
    const float value = static_cast<float>(parameter.sanitizedActual(actualValue));
    parameter.setValue(value);
    if (host.write)
        host.write(host.controller, port, sizeof(float), 0, &value);
}

double Lv2Editor::readNormalizedValue(uint32_t controlId)
{
    uint32_t port = 0;
    // Controls that are no port read as 0.
    return portOf(controlId, port) ? ports[port]->normalizedValue(true) : 0.0;
}

double Lv2Editor::readActualValue(uint32_t controlId)
{
    uint32_t port = 0;
    return portOf(controlId, port) ? ports[port]->getValue() : 0.0;
}

void Lv2Editor::startIdleTimer()
{
    // Without the adapter the toolkit's own idle timer is used.
    if (!hostLoop) {
        PluginGUI::startIdleTimer();
        return;
    }
    hostLoop->startTimer(kTimerPeriodMs, [this] {
        // Checked at every tick, so a tick that comes while the editor is closed does nothing.
        if (isOpen())
            onTimerIdle();
    });
}

void Lv2Editor::stopIdleTimer()
{
    if (hostLoop)
        hostLoop->stopTimer();
    // Both timers are stopped, whichever of them was started.
    PluginGUI::stopIdleTimer();
}

bool Lv2Editor::resizeHostWindow(double, double, double right, double bottom)
{
    // Only right and bottom count: the window is taken to start at the origin.
    width = toPixels(right);
    height = toPixels(bottom);
    if (host.resize.ui_resize)
        host.resize.ui_resize(host.resize.handle, width, height);
    return true;
}

bool Lv2Editor::queryHostWindowSize(double& left, double& top, double& right, double& bottom)
{
    left = 0.0;
    top = 0.0;
    // The last size sent to the host, not one read back from it.
    right = width;
    bottom = height;
    return true;
}

} // namespace BrisvanLv2

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "idlerunloop.h"

#include "editor/editorhostloop.h"
#include "pluginkernel/iguipluginconnector.h"
#include "pluginkernel/iguiview.h"
#include "pluginkernel/plugingui.h"

#include <lv2/ui/ui.h>

#include <memory>
#include <vector>

namespace BrisvanLv2 {

// What the host lends the editor (its LV2 UI features and write function).
struct EditorHost
{
    void* parentWindow = nullptr;
    LV2UI_Write_Function write = nullptr;
    LV2UI_Controller controller = nullptr;
    // Null functions where the host offers no such feature.
    LV2UI_Resize resize{};
    LV2UI_Touch touch{};
    // Device pixels per pixel as the host tells it; 0 when it tells none.
    double contentScale = 0.0;
};

// The plug-in's editor as an LV2 UI: the GUI controller in the host's
// window, with the plug-in reached only through ports. Port i is the kernel
// parameter of registry index i; edits go out as plain values (Hz, %, ms,
// list index) through the host's write function, between touch gestures,
// and the host's port events move the controls. Window events and timers
// run from the host's idle calls. Everything runs on the host's
// user-interface thread.
//
// Reference counted as the toolkit's objects are: the owner forgets it.
class Lv2Editor : public PluginGUI, public IGUIWindowFrame, public IGUIPluginConnector
{
public:
    // `parameters`: copies of the kernel's registry, in registry order.
    Lv2Editor(const EditorHost& host, std::vector<std::unique_ptr<PluginParameter>> parameters);
    ~Lv2Editor() override;

    // Opens in the host's window and tells the host its size.
    bool open();
    void close();
    // The editor's own X window, for the host.
    void* window() const;
    // Serves window events and timers that are due.
    void idle();
    void portEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);

    // IGUIWindowFrame
    bool resizeHostWindow(double left, double top, double right, double bottom) override;
    bool queryHostWindowSize(double& left, double& top, double& right, double& bottom) override;

    // IGUIPluginConnector: the plug-in's side is its ports.
    bool addCustomView(std::string, ICustomView*) override { return false; }
    bool removeCustomView(ICustomView*) override { return false; }
    bool notifyGuiOpened() override { return false; }
    bool notifyGuiClosing() override { return false; }
    bool notifyTimerTick() override { return false; }
    void beginParameterEdit(uint32_t controlId) override;
    void endParameterEdit(uint32_t controlId) override;
    void parameterEditedInGui(uint32_t controlId, double actualValue, double normalizedValue) override;
    double readNormalizedValue(uint32_t controlId) override;
    double readActualValue(uint32_t controlId) override;

protected:
    void startIdleTimer() override;
    void stopIdleTimer() override;

private:
    // The port of a control id; false for controls that are no port.
    bool portOf(uint32_t controlId, uint32_t& port) const;
    void touch(uint32_t controlId, bool grabbed);

    EditorHost host;
    // The port values as the editor knows them, in these copies.
    std::vector<std::unique_ptr<PluginParameter>> ports;
    IdleRunLoop loop;
    std::unique_ptr<EditorHostLoop> hostLoop;
    int width = 0;
    int height = 0;
};

} // namespace BrisvanLv2

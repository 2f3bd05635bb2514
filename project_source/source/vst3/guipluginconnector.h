// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "customviewproxy.h"

#include "pluginkernel/guimessage.h"
#include "pluginkernel/iguipluginconnector.h"

#include <map>
#include <memory>
#include <string>

class PluginBase;

namespace Steinberg {
namespace Vst {
namespace Oriel {

class VST3Plugin;

// The editor's way to the kernel and the edit controller, made by
// initialize and deleted by terminate. The kernel gets proxies of the views
// that accept pushed data (as ICustomView*); they live as long as this
// connector and are detached before the kernel hears that the editor closes.
class GUIPluginConnector : public IGUIPluginConnector
{
public:
    GUIPluginConnector(PluginBase* kernel, VST3Plugin* editController);
    ~GUIPluginConnector() override;

    bool addCustomView(std::string customViewName, ICustomView* customView) override;
    bool removeCustomView(ICustomView* customView) override;
    bool addSubController(std::string subControllerName, ICustomView* customView) override;
    bool removeSubController(ICustomView* customView) override;
    bool notifyGuiOpened() override;
    bool notifyGuiClosing() override;
    bool notifyTimerTick() override;

    void beginParameterEdit(uint32_t controlId) override;
    void endParameterEdit(uint32_t controlId) override;
    bool interceptValueChange(uint32_t, float) override { return false; }
    void parameterEditedInGui(uint32_t controlId, double actualValue, double normalizedValue) override;
    double readNormalizedValue(uint32_t controlId) override;
    double readActualValue(uint32_t controlId) override;

private:
    using ProxyMap = std::map<std::string, std::unique_ptr<CustomViewProxy>>;
    bool attach(ProxyMap& proxies, const std::string& name, ICustomView* view, GuiMessageKind kind);
    bool detach(ProxyMap& proxies, ICustomView* view, GuiMessageKind kind);
    bool send(GuiMessageKind kind, void* data = nullptr, const std::string& text = {});

    PluginBase* kernel;
    VST3Plugin* editController;
    ProxyMap customViews;
    ProxyMap subControllers;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

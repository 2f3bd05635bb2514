// SPDX-License-Identifier: GPL-3.0-or-later
#include "guipluginconnector.h"

#include "vst3plugin.h"

#include "pluginkernel/pluginbase.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Either pointer may be null: send then returns false and sends nothing, the edit calls do
// nothing, and the value reads return 0.0.
GUIPluginConnector::GUIPluginConnector(PluginBase* pluginKernel, VST3Plugin* controller)
    : kernel(pluginKernel), editController(controller)
{
}

GUIPluginConnector::~GUIPluginConnector() = default;

// Packs kind, data and text into one GuiMessage and returns the kernel's answer; without a kernel
// the answer is false.
bool GUIPluginConnector::send(GuiMessageKind kind, void* data, const std::string& text)
{
    if (!kernel)
        return false;
    GuiMessage message;
    message.kind = kind;
    message.inData = data;
    message.inText = text;
    return kernel->handleGuiMessage(message);
}

bool GUIPluginConnector::attach(ProxyMap& proxies, const std::string& name, ICustomView* view,
                                GuiMessageKind kind)
{
    // operator[] makes an empty slot for a new name, so a name attached before reuses its proxy:
    // the kernel keeps the same pointer across re-attaches and only the view behind it changes.
    auto& proxy = proxies[name];
    if (proxy)
        proxy->setCustomView(view);
    else
        proxy = std::make_unique<CustomViewProxy>(view);
    // The kernel gets the proxy, never the view itself, with the name as text; emptying the proxy
    // later cuts the kernel off from the view without the kernel's help.
    return send(kind, static_cast<ICustomView*>(proxy.get()), name);
}

bool GUIPluginConnector::detach(ProxyMap& proxies, ICustomView* view, GuiMessageKind kind)
{
    // Only the first proxy that points at the view is emptied, and it stays in the map under its
    // name for a later attach; a view in no proxy gives false and no message.
    for (auto& entry : proxies) {
        if (entry.second->getCustomView() == view) {
            entry.second->setCustomView(nullptr);
            // The message carries the same proxy pointer the kernel got on attach, now empty, and
            // no name.
            return send(kind, static_cast<ICustomView*>(entry.second.get()));
        }
    }
    return false;
}

bool GUIPluginConnector::addCustomView(std::string name, ICustomView* view)
{
    // Custom views and sub-controllers keep separate maps, so one name may be used in both.
    return attach(customViews, name, view, GuiMessageKind::CustomViewAdded);
}

bool GUIPluginConnector::removeCustomView(ICustomView* view)
{
    return detach(customViews, view, GuiMessageKind::CustomViewRemoved);
}

bool GUIPluginConnector::addSubController(std::string name, ICustomView* view)
{
    return attach(subControllers, name, view, GuiMessageKind::SubControllerAdded);
}

bool GUIPluginConnector::removeSubController(ICustomView* view)
{
    return detach(subControllers, view, GuiMessageKind::SubControllerRemoved);
}

bool GUIPluginConnector::notifyGuiOpened()
{
    return send(GuiMessageKind::GuiOpened);
}

bool GUIPluginConnector::notifyGuiClosing()
{
    // Without a kernel the proxies are left pointing at their views.
    if (!kernel)
        return false;
    // Every proxy is inert before the kernel hears of the closing.
    for (auto& entry : customViews)
        entry.second->setCustomView(nullptr);
    for (auto& entry : subControllers)
        entry.second->setCustomView(nullptr);
    return send(GuiMessageKind::GuiClosing);
}

bool GUIPluginConnector::notifyTimerTick()
{
    return send(GuiMessageKind::GuiTimerTick);
}

void GUIPluginConnector::beginParameterEdit(uint32_t controlId)
{
    // Only ids the controller knows as parameter objects start or end an edit; any other id is
    // ignored.
    if (editController && editController->getParameterObject(controlId))
        editController->beginEdit(controlId);
}

void GUIPluginConnector::endParameterEdit(uint32_t controlId)
{
    if (editController && editController->getParameterObject(controlId))
        editController->endEdit(controlId);
}

void GUIPluginConnector::parameterEditedInGui(uint32_t controlId, double actualValue,
                                              double normalizedValue)
{
    // The kernel gets the plain value, the host the normalized one; setParamNormalized updates the
    // controller's own copy before performEdit reports the change.
    if (kernel)
        kernel->onGuiParameterChanged(static_cast<int32_t>(controlId), actualValue);
    if (editController) {
        editController->setParamNormalized(controlId, normalizedValue);
        editController->performEdit(controlId, normalizedValue);
    }
}

double GUIPluginConnector::readNormalizedValue(uint32_t controlId)
{
    // No controller or an unknown id reads as 0.0.
    Parameter* parameter = editController ? editController->getParameterObject(controlId) : nullptr;
    return parameter ? parameter->getNormalized() : 0.0;
}

double GUIPluginConnector::readActualValue(uint32_t controlId)
{
    Parameter* parameter = editController ? editController->getParameterObject(controlId) : nullptr;
    // The plain value comes from the parameter's own toPlain, so a tapered parameter gives a value
    // on its curve.
    return parameter ? parameter->toPlain(parameter->getNormalized()) : 0.0;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

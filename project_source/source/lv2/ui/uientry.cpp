// SPDX-License-Identifier: GPL-3.0-or-later
// The UI binary's entry: the LV2 UI descriptor of the editor, which serves
// every layout of the plug-in.
#include "lv2editor.h"
#include "lv2ports.h"

#include "editor/desktopscale.h"
#include "pluginkernel/plugincore.h"

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstring>

namespace BrisvanLv2 {

namespace {

// Any of the layout URIs is accepted; a null URI matches none.
bool isPluginUri(const char* uri)
{
    for (const AudioLayout& layout : kLayouts)
        if (uri && std::strcmp(uri, layout.uri) == 0)
            return true;
    return false;
}

const void* featureData(const LV2_Feature* const* features, const char* uri)
{
    // Walks the host's null-terminated feature array; a null array or a feature without a URI is
    // skipped, and the first match wins.
    for (auto* const* feature = features; feature && *feature; ++feature)
        if ((*feature)->URI && std::strcmp((*feature)->URI, uri) == 0)
            return (*feature)->data;
    return nullptr;
}

// The host's ui:scaleFactor option, when it gives a usable one; else 0.
double hostScaleFactor(const LV2_Feature* const* features)
{
    const auto* map = static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map));
    const auto* option = static_cast<const LV2_Options_Option*>(featureData(features, LV2_OPTIONS__options));
    if (!map || !map->map || !option)
        return 0.0;
    const LV2_URID scaleFactor = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
    // The option list ends at an entry with key 0 and a null value. Only an instance-context float
    // of the right size counts; a factor outside (0, kLargestContentScale] gives 0, and open then
    // falls back to the desktop scale.
    for (; option->key != 0 || option->value; ++option) {
        if (option->context != LV2_OPTIONS_INSTANCE || option->key != scaleFactor ||
            option->type != floatType || option->size != sizeof(float) || !option->value)
            continue;
        const double factor = *static_cast<const float*>(option->value);
        return factor > 0.0 && factor <= kLargestContentScale ? factor : 0.0;
    }
    return 0.0;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*,
                         LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features)
{
    // A foreign plug-in URI or nowhere to return the widget gives no instance.
    if (!isPluginUri(pluginUri) || !widget)
        return nullptr;
    EditorHost host;
    host.parentWindow = const_cast<void*>(featureData(features, LV2_UI__parent));
    host.write = write;
    host.controller = controller;
    if (const auto* resize = static_cast<const LV2UI_Resize*>(featureData(features, LV2_UI__resize)))
        host.resize = *resize;
    if (const auto* touch = static_cast<const LV2UI_Touch*>(featureData(features, LV2_UI__touch)))
        host.touch = *touch;
    host.contentScale = hostScaleFactor(features);
    // The other features are read first, but without a parent window the editor has nowhere to
    // open.
    if (!host.parentWindow)
        return nullptr;
    Lv2Editor* editor = nullptr;
    try {
        // The kernel's own registry names the ports: the UI never reaches
        // the plug-in's instance.
        auto parameters = PluginCore().copyParameters(true);
        // Parameters beyond the control ports are dropped, so ports[i] is exactly port i.
        parameters.resize(std::min<size_t>(parameters.size(), kParameterPortCount));
        editor = new Lv2Editor(host, std::move(parameters));
        if (!editor->open()) {
            // The editor is reference counted: forget releases it, never delete.
            editor->forget();
            return nullptr;
        }
        *widget = editor->window();
        return editor;
    } catch (...) {
        if (editor)
            editor->forget();
        return nullptr;
    }
}

void cleanup(LV2UI_Handle handle)
{
    auto* editor = static_cast<Lv2Editor*>(handle);
    if (!editor)
        return;
    // close runs first so the editor's timers and registrations go before the last forget; its
    // exceptions are swallowed so the forget still happens.
    try {
        editor->close();
    } catch (...) {
    }
    editor->forget();
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    // Exceptions stop here and never unwind through the host's C callback.
    try {
        if (handle)
            static_cast<Lv2Editor*>(handle)->portEvent(port, bufferSize, format, buffer);
    } catch (...) {
    }
}

int idle(LV2UI_Handle handle)
{
    try {
        if (handle)
            static_cast<Lv2Editor*>(handle)->idle();
    } catch (...) {
    }
    // Returning 0 tells the host the UI is still open.
    return 0;
}

const void* extensionData(const char* uri)
{
    // Only the idle interface is offered; through it the host drives window events and timers.
    static const LV2UI_Idle_Interface idleInterface = {idle};
    if (uri && std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;
    return nullptr;
}

const LV2UI_Descriptor descriptor = {kUiUri, instantiate, cleanup, portEvent, extensionData};

} // namespace

} // namespace BrisvanLv2

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    // One UI serves all three layouts, so index 0 is the only one.
    return index == 0 ? &BrisvanLv2::descriptor : nullptr;
}

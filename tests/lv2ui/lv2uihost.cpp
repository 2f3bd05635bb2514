// SPDX-License-Identifier: GPL-3.0-or-later
#include "lv2uihost.h"

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

namespace Lv2UiTest {

// Looks up the UI entry point in the built binary and returns the descriptor at index 0; on
// failure it fills error and returns null.
const LV2UI_Descriptor* uiDescriptor(std::string& error)
{
    // The static local runs dlopen only on the first call, so every HostedUi in the process shares
    // one loaded library, and later calls reuse that first result even when it failed.
    static void* library = dlopen(BRISVAN_LV2_UI_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = dlerror();
        return nullptr;
    }
    auto function = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
    if (!function) {
        error = "no lv2ui_descriptor";
        return nullptr;
    }
    return function(0);
}

HostedUi::HostedUi(const Options& options) : scaleFactor(options.scaleFactor)
{
    std::string error;
    descriptor = uiDescriptor(error);
    if (!descriptor)
        return;
    // A UI without the idle extension leaves this null, and idle() then does nothing.
    idleInterface = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));

    // Calling map here gives a fresh HostedUi its first two ids, 1 for the scale-factor URI and 2
    // for the float URI, before the UI maps anything; the all-zero entry ends the option list.
    const LV2_Options_Option scaleOptions[] = {
        {LV2_OPTIONS_INSTANCE, 0, map(this, LV2_UI__scaleFactor), sizeof(float), map(this, LV2_ATOM__Float),
         &scaleFactor},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
    };
    const LV2_Feature parentFeature{LV2_UI__parent, options.parent};
    const LV2_Feature mapFeature{LV2_URID__map, &uridMap};
    const LV2_Feature resizeFeatureEntry{LV2_UI__resize, &resizeFeature};
    const LV2_Feature touchFeatureEntry{LV2_UI__touch, &touchFeature};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(scaleOptions)};
    // Optional features are left out rather than passed empty, so a test can run the UI without a
    // parent, without ui:resize or without the scale option; the trailing null ends the list.
    std::vector<const LV2_Feature*> features;
    if (options.parent)
        features.push_back(&parentFeature);
    features.push_back(&mapFeature);
    if (options.offerResize)
        features.push_back(&resizeFeatureEntry);
    features.push_back(&touchFeatureEntry);
    if (options.scaleFactor != 0.0f)
        features.push_back(&optionsFeature);
    features.push_back(nullptr);
    // write receives this object as its controller; if instantiation fails, handle stays null and
    // ok() reports false.
    handle = descriptor->instantiate(descriptor, options.pluginUri.c_str(), "", write, this, &uiWidget,
                                     features.data());
}

HostedUi::~HostedUi()
{
    close();
}

void HostedUi::close()
{
    // Clearing handle afterwards makes a second close, or the destructor after an explicit close,
    // skip cleanup.
    if (handle)
        descriptor->cleanup(handle);
    handle = nullptr;
}

void HostedUi::idle()
{
    if (handle && idleInterface)
        idleInterface->idle(handle);
}

void HostedUi::portEvent(uint32_t port, float value)
{
    // The value goes out as format 0 with one float, the same shape write accepts from the UI.
    if (handle)
        descriptor->port_event(handle, port, sizeof(float), 0, &value);
}

void HostedUi::write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                     const void* buffer)
{
    // controller is the this pointer handed to instantiate, so each write lands in the HostedUi
    // that made the UI.
    auto* self = static_cast<HostedUi*>(controller);
    if (format == 0 && size == sizeof(float))
        self->writes.push_back({port, *static_cast<const float*>(buffer)});
    else
        self->writes.push_back({port, -1.0e30f}); // anything but a plain float is wrong here
}

int HostedUi::resize(LV2UI_Feature_Handle handle, int width, int height)
{
    static_cast<HostedUi*>(handle)->resizes.push_back({width, height});
    // Returning 0 tells the UI that the resize succeeded.
    return 0;
}

void HostedUi::touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
{
    static_cast<HostedUi*>(handle)->touches.push_back({port, grabbed});
}

// Ids are the position in uris plus one, so 0 is never returned: mapping A, B and then A again
// gives 1, 2, 1.
uint32_t HostedUi::map(void* handle, const char* uri)
{
    auto& uris = static_cast<HostedUi*>(handle)->uris;
    for (size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri)
            return static_cast<uint32_t>(i + 1);
    uris.push_back(uri);
    return static_cast<uint32_t>(uris.size());
}

} // namespace Lv2UiTest

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A minimal LV2 UI host: loads the built UI binary as hosts do and lends one
// UI the features it asks for (ui:parent, ui:resize, ui:touch, urid:map,
// options with ui:scaleFactor), recording what the UI tells it.

#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lv2UiTest {

// The UI binary, opened once per process.
const LV2UI_Descriptor* uiDescriptor(std::string& error);

class HostedUi
{
public:
    struct Options
    {
        std::string pluginUri = "http://orbrook.audio/plugins/brisvan/stereo";
        void* parent = nullptr;
        // Offered as the ui:scaleFactor option when not 0.
        float scaleFactor = 0.0f;
        bool offerResize = true;
    };
    struct Write
    {
        uint32_t port;
        float value;
    };
    struct Touch
    {
        uint32_t port;
        bool grabbed;
    };
    struct Size
    {
        int width;
        int height;
    };

    explicit HostedUi(const Options& options);
    ~HostedUi();
    HostedUi(const HostedUi&) = delete;
    HostedUi& operator=(const HostedUi&) = delete;

    bool ok() const { return handle != nullptr; }
    unsigned long widget() const { return reinterpret_cast<uintptr_t>(uiWidget); }
    void idle();
    void portEvent(uint32_t port, float value);
    void close();

    std::vector<Write> writes;
    std::vector<Touch> touches;
    std::vector<Size> resizes;

private:
    static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                      const void* buffer);
    static int resize(LV2UI_Feature_Handle handle, int width, int height);
    static void touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed);
    static uint32_t map(void* handle, const char* uri);

    const LV2UI_Descriptor* descriptor = nullptr;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
    LV2UI_Handle handle = nullptr;
    LV2UI_Widget uiWidget = nullptr;
    std::vector<std::string> uris;
    // The features' data lives as long as the UI.
    LV2_URID_Map uridMap{this, map};
    LV2UI_Resize resizeFeature{this, resize};
    LV2UI_Touch touchFeature{this, touch};
    float scaleFactor = 0.0f;
};

} // namespace Lv2UiTest

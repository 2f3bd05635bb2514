// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The host's objects around a plug-in's editor view: an IPlugFrame that
// offers the host window's run loop and records resize requests, and a
// component handler that records the edits the editor reports.

#include "hostwindow.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>
#include <vector>

namespace EditorTest {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class HostPlugFrame : public Steinberg::IPlugFrame
{
public:
    explicit HostPlugFrame(VstguiTestSupport::PollRunLoop& hostLoop) : loop(hostLoop) {}

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // Belongs to the test.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    std::vector<Steinberg::ViewRect> resizes;

private:
    VstguiTestSupport::PollRunLoop& loop;
};

class EditRecorder : public Steinberg::Vst::IComponentHandler
{
public:
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    // "begin", "perform" and "end" for one parameter, in order, with runs of
    // performs folded into one.
    std::vector<std::string> gesture(Steinberg::Vst::ParamID id) const;
    int performs(Steinberg::Vst::ParamID id) const;

    struct Entry
    {
        std::string what;
        Steinberg::Vst::ParamID id;
        double value;
    };
    std::vector<Entry> log;
};
#pragma GCC diagnostic pop

} // namespace EditorTest

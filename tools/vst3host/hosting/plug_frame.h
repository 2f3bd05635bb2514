// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace vst3host {

// The host frame handed to a plug-in view with setFrame: forwards the view's
// resizeView to the host (which resizes its window and then calls the view's
// onSize) and, on Linux, offers the host's run loop through queryInterface.
// A resizeView made from inside another one (an onSize that asks again) is
// refused with kResultFalse.
//
// The owner decides the frame's lifetime: addRef and release count but never
// delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class PlugFrame : public Steinberg::IPlugFrame
{
public:
    using ResizeRequest = std::function<Steinberg::tresult (Steinberg::IPlugView* view, Steinberg::ViewRect& size)>;

    // runLoop may be null (no run loop offered); it must outlive the frame.
    PlugFrame (Steinberg::FUnknown* runLoop, ResizeRequest onResize);
    PlugFrame (const PlugFrame&) = delete;
    PlugFrame& operator= (const PlugFrame&) = delete;

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef () override { return ++references_; }
    Steinberg::uint32 PLUGIN_API release () override { return --references_; }
    // References held on the frame besides its owner's.
    Steinberg::uint32 references () const { return references_ - 1; }

private:
    Steinberg::FUnknown* runLoop_;
    ResizeRequest onResize_;
    bool resizing_ = false;
    Steinberg::uint32 references_ = 1;
};
#pragma GCC diagnostic pop

// Tells the view the display's content scale (device pixels per pixel) when
// it takes one (IPlugViewContentScaleSupport), before it is asked its size.
void tellContentScale (Steinberg::IPlugView* view, double factor);

} // namespace vst3host

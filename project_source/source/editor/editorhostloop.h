// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Steinberg {
class FUnknown;
}
namespace VSTGUI {
class IPlatformFrameConfig;
}

// Where an open editor's window events and timer run: the host's own event
// loop where the platform has the host provide one (one file per platform).
// The editor keeps this object from opening until its frame has closed,
// because hosts may drop what offered the loop before closing the editor.
class EditorHostLoop
{
public:
    virtual ~EditorHostLoop() = default;

    // The loop offered by `host`: on Linux the Steinberg::Linux::IRunLoop it
    // answers to (a VST3 host's plug frame, an LV2 editor's own idle loop),
    // else the toolkit's module-wide one, else null; on Windows the window's
    // own message loop, whatever `host` is.
    static std::unique_ptr<EditorHostLoop> create(Steinberg::FUnknown* host);

    // Options for opening the toolkit's frame on this loop; may be null.
    virtual VSTGUI::IPlatformFrameConfig* frameConfig() = 0;
    // Calls tick every periodMs on the loop until stopTimer; stopping from
    // inside tick is safe.
    virtual void startTimer(uint32_t periodMs, std::function<void()> tick) = 0;
    virtual void stopTimer() = 0;
};

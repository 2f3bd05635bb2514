// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <functional>
#include <memory>

namespace Steinberg {
class IPlugFrame;
}
namespace VSTGUI {
class IPlatformFrameConfig;
}

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Where an open editor's window events and timer run: the host's own event
// loop where the platform has the host provide one (one file per platform).
// The editor keeps this object from attached until its frame has closed,
// because hosts may drop their IPlugFrame before removing the view.
class EditorHostLoop
{
public:
    virtual ~EditorHostLoop() = default;

    // The platform's window type for IPlugView ("X11EmbedWindowID", "HWND").
    static const char* platformType();
    // The loop of the host's frame; null when the platform needs one and
    // the host offers none.
    static std::unique_ptr<EditorHostLoop> fromPlugFrame(IPlugFrame* plugFrame);

    // Options for opening the toolkit's frame on this loop; may be null.
    virtual VSTGUI::IPlatformFrameConfig* frameConfig() = 0;
    // Calls tick every periodMs on the loop until stopTimer; stopping from
    // inside tick is safe.
    virtual void startTimer(uint32 periodMs, std::function<void()> tick) = 0;
    virtual void stopTimer() = 0;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

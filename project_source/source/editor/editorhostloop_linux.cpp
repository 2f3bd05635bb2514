// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: the host offers a Steinberg::Linux::IRunLoop; the editor's X
// connection and timer are registered there.
#include "editorhostloop.h"

#include "vstgui/platform/linux/runloopregistry.h"
#include "vstgui/platform/linux/x11frameconfig.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

namespace {

using Steinberg::IPtr;
using Steinberg::Linux::IRunLoop;

class X11HostLoop : public EditorHostLoop
{
public:
    explicit X11HostLoop(IPtr<IRunLoop> hostLoop) : loop(std::move(hostLoop))
    {
        // The frame config points at the loop this object holds through its IPtr, so that pointer
        // stays valid as long as the object does.
        config.runLoop = loop.get();
    }
    ~X11HostLoop() override { stopTimer(); }

    VSTGUI::IPlatformFrameConfig* frameConfig() override { return &config; }

    void startTimer(uint32_t periodMs, std::function<void()> tick) override
    {
        // A second start replaces the earlier timer instead of leaving two registered.
        stopTimer();
        auto* handler = new VSTGUI::X11::RunLoopHandler(std::move(tick));
        // When the loop refuses, the new handler is detached and released at once and `timer`
        // stays null, so no tick runs and a later stopTimer() returns early.
        if (loop->registerTimer(handler, periodMs) != Steinberg::kResultOk) {
            handler->detach();
            handler->release();
            return;
        }
        timer = handler;
    }

    void stopTimer() override
    {
        if (!timer)
            return;
        timer->detach();
        loop->unregisterTimer(timer);
        timer->release();
        // Clearing `timer` makes a second stop, such as the destructor's after an explicit stop,
        // do nothing.
        timer = nullptr;
    }

private:
    IPtr<IRunLoop> loop;
    VSTGUI::X11::FrameConfig config;
    VSTGUI::X11::RunLoopHandler* timer = nullptr;
};

} // namespace

std::unique_ptr<EditorHostLoop> EditorHostLoop::create(Steinberg::FUnknown* host)
{
    IPtr<IRunLoop> loop;
    if (host) {
        IRunLoop* offered = nullptr;
        // A successful queryInterface hands back a reference that is already counted, and owned()
        // adopts it without adding another.
        if (host->queryInterface(IRunLoop::iid, reinterpret_cast<void**>(&offered)) ==
                Steinberg::kResultOk &&
            offered)
            loop = Steinberg::owned(offered);
    }
    // A host that set the toolkit's module-wide loop itself.
    if (!loop)
        loop = VSTGUI::X11::getRunLoop();
    // Null when neither the host nor the toolkit offers a loop, so callers must handle a missing
    // loop.
    if (!loop)
        return nullptr;
    return std::make_unique<X11HostLoop>(loop);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: the host's frame offers its Steinberg::Linux::IRunLoop; the
// editor's X connection and timer are registered there.
#include "editorhostloop.h"

#include "vstgui/platform/linux/runloopregistry.h"
#include "vstgui/platform/linux/x11frameconfig.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// Runs the editor's timer on the host's IRunLoop and hands the toolkit a frame config naming the
// same loop.
class X11HostLoop : public EditorHostLoop
{
public:
    explicit X11HostLoop(IPtr<Linux::IRunLoop> hostLoop) : loop(std::move(hostLoop))
    {
        config.runLoop = loop.get();
    }
    // Stops any live timer while loop still holds its reference.
    ~X11HostLoop() override { stopTimer(); }

    VSTGUI::IPlatformFrameConfig* frameConfig() override { return &config; }

    void startTimer(uint32 periodMs, std::function<void()> tick) override
    {
        // Only one timer at a time: a running one is unregistered and released before the new one
        // is made.
        stopTimer();
        auto* handler = new VSTGUI::X11::RunLoopHandler(std::move(tick));
        if (loop->registerTimer(handler, periodMs) != kResultOk) {
            // A handler the loop refused is detached and released, and timer stays null so
            // stopTimer does nothing.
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
        // Detached, unregistered, released, then cleared, so a second stopTimer returns at once.
        timer->detach();
        loop->unregisterTimer(timer);
        timer->release();
        timer = nullptr;
    }

private:
    IPtr<Linux::IRunLoop> loop;
    VSTGUI::X11::FrameConfig config;
    VSTGUI::X11::RunLoopHandler* timer = nullptr;
};

} // namespace

const char* EditorHostLoop::platformType()
{
    return kPlatformTypeX11EmbedWindowID;
}

std::unique_ptr<EditorHostLoop> EditorHostLoop::fromPlugFrame(IPlugFrame* plugFrame)
{
    IPtr<Linux::IRunLoop> loop;
    if (plugFrame) {
        Linux::IRunLoop* offered = nullptr;
        if (plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&offered)) ==
                kResultOk &&
            offered)
            loop = owned(offered);
    }
    // A host that set the toolkit's module-wide loop itself.
    if (!loop)
        loop = VSTGUI::X11::getRunLoop();
    // With neither the frame's loop nor a module-wide one there is nowhere to run, so no object is
    // made.
    if (!loop)
        return nullptr;
    return std::make_unique<X11HostLoop>(loop);
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

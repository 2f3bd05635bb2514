// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the window's own message loop runs the frame; the timer is the
// toolkit's.
#include "editorhostloop.h"

#include "vstgui/cvstguitimer.h"

#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

class MessageLoop : public EditorHostLoop
{
public:
    ~MessageLoop() override { stopTimer(); }

    VSTGUI::IPlatformFrameConfig* frameConfig() override { return nullptr; }

    void startTimer(uint32 periodMs, std::function<void()> tick) override
    {
        stopTimer();
        timer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer>(
            [tick](VSTGUI::CVSTGUITimer*) { tick(); }, periodMs, true);
    }

    void stopTimer() override
    {
        if (timer)
            timer->stop();
        timer = nullptr;
    }

private:
    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
};

} // namespace

const char* EditorHostLoop::platformType()
{
    return kPlatformTypeHWND;
}

std::unique_ptr<EditorHostLoop> EditorHostLoop::fromPlugFrame(IPlugFrame*)
{
    return std::make_unique<MessageLoop>();
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

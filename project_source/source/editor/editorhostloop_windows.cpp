// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the window's own message loop runs the frame; the timer is the
// toolkit's.
#include "editorhostloop.h"

#include "vstgui/cvstguitimer.h"

namespace {

class MessageLoop : public EditorHostLoop
{
public:
    ~MessageLoop() override { stopTimer(); }

    VSTGUI::IPlatformFrameConfig* frameConfig() override { return nullptr; }

    void startTimer(uint32_t periodMs, std::function<void()> tick) override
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

std::unique_ptr<EditorHostLoop> EditorHostLoop::create(Steinberg::FUnknown*)
{
    return std::make_unique<MessageLoop>();
}

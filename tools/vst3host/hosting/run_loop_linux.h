// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vst3host {

// The run loop a Linux host lends to plug-in editors (offered by the host's
// IPlugFrame): poll() over the registered file descriptors plus repeating
// timers, all dispatched on the thread that runs the loop, which is the
// host's user-interface thread. Handlers and timers may unregister
// themselves or each other, and register new ones, from inside their own
// callbacks. The loop keeps one reference on each registered handler.
//
// The owner decides the loop's lifetime: addRef and release count (see
// references ()) but never delete. Handlers still registered when the loop
// is destroyed are released then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class RunLoop : public Steinberg::Linux::IRunLoop
{
public:
    RunLoop () = default;
    ~RunLoop ();
    RunLoop (const RunLoop&) = delete;
    RunLoop& operator= (const RunLoop&) = delete;

    // One handler may watch several descriptors; unregistering it removes
    // all of them. A timer interval of 0 counts as 1 ms.
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef () override { return ++references_; }
    Steinberg::uint32 PLUGIN_API release () override { return --references_; }

    // Waits up to maxWaitMs for a readable descriptor or a due timer and
    // dispatches what is ready.
    void runOnce (int maxWaitMs);
    // Dispatches for this long.
    void runFor (int milliseconds);
    // Dispatches until done answers true or limitMs passed; answers done ().
    bool runUntil (const std::function<bool ()>& done, int limitMs);

    size_t eventHandlerCount () const { return handlers_.size (); }
    size_t timerCount () const { return timers_.size (); }
    // References held on the loop, its owner's one included (1 when nobody
    // else holds one).
    Steinberg::uint32 references () const { return references_; }

private:
    struct Watch
    {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
        uint64_t id;
        bool closed; // the descriptor was closed without unregistering: not polled any more
    };
    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        uint64_t intervalMs;
        uint64_t dueMs;
        uint64_t id;
    };
    Watch* findWatch (uint64_t id);
    Timer* findTimer (uint64_t id);

    std::vector<Watch> handlers_;
    std::vector<Timer> timers_;
    uint64_t nextId_ = 1;
    Steinberg::uint32 references_ = 1;
};
#pragma GCC diagnostic pop

// Milliseconds of the monotonic clock.
uint64_t monotonicMs ();

} // namespace vst3host

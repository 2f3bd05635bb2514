// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <cstdint>
#include <vector>

namespace BrisvanLv2 {

// The editor's own run loop, for hosts that drive an LV2 editor through its
// idle call rather than lending a loop: the toolkit registers its X
// connection and timers here, and dispatch() serves whatever is ready
// without waiting. Everything runs on the host's user-interface thread;
// handlers may (un)register themselves and others from inside their calls.
// The owner decides the lifetime: addRef and release count but never
// delete; handlers still registered at the end are released then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class IdleRunLoop : public Steinberg::Linux::IRunLoop
{
public:
    IdleRunLoop() = default;
    ~IdleRunLoop();
    IdleRunLoop(const IdleRunLoop&) = delete;
    IdleRunLoop& operator=(const IdleRunLoop&) = delete;

    // Calls the handlers of readable descriptors and of due timers.
    void dispatch();
    size_t registrations() const { return watches.size() + timers.size(); }

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID queried, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

private:
    struct Watch
    {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
        uint64_t id;
    };
    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        uint64_t intervalMs;
        uint64_t dueMs;
        uint64_t id;
    };

    std::vector<Watch> watches;
    std::vector<Timer> timers;
    uint64_t nextId = 1;
    Steinberg::uint32 references = 1;
};
#pragma GCC diagnostic pop

} // namespace BrisvanLv2

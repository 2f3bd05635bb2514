// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/run_loop_linux.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <time.h>

namespace vst3host {

using namespace Steinberg;

uint64_t monotonicMs ()
{
    timespec now {};
    clock_gettime (CLOCK_MONOTONIC, &now);
    // Whole milliseconds, with nanoseconds truncated. CLOCK_MONOTONIC does not jump when the wall
    // clock is set.
    return static_cast<uint64_t> (now.tv_sec) * 1000u + static_cast<uint64_t> (now.tv_nsec / 1000000);
}

namespace {

// Takes every entry of the handler out, then gives back the references: a
// handler's last release may call the loop again.
template <class Entry, class Handler>
tresult removeEntries (std::vector<Entry>& entries, Handler* handler)
{
    std::vector<Entry> removed;
    for (auto it = entries.begin (); it != entries.end ();)
    {
        if (it->handler == handler)
        {
            removed.push_back (*it);
            it = entries.erase (it);
        }
        else
            ++it;
    }
    for (auto& entry : removed)
        entry.handler->release ();
    // kResultFalse tells the caller that the handler had no entry in this list.
    return removed.empty () ? kResultFalse : kResultTrue;
}

} // namespace

RunLoop::~RunLoop ()
{
    // Entries are taken out first: a handler's last release may call back.
    std::vector<Watch> handlers;
    std::vector<Timer> timers;
    handlers.swap (handlers_);
    timers.swap (timers_);
    for (auto& watch : handlers)
        watch.handler->release ();
    for (auto& timer : timers)
        timer.handler->release ();
}

tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    // Each registration takes its own reference. A handler watching two descriptors therefore
    // holds two, and one unregister releases both.
    if (!handler || fd < 0)
        return kInvalidArgument;
    handler->addRef ();
    // Ids come from one counter shared by watches and timers and are never reused, so a stale id
    // finds nothing.
    handlers_.push_back ({handler, fd, nextId_++, false});
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    return handler ? removeEntries (handlers_, handler) : kInvalidArgument;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (!handler)
        return kInvalidArgument;
    handler->addRef ();
    // The first call falls due one interval after registration, not immediately.
    const uint64_t interval = std::max<uint64_t> (milliseconds, 1);
    timers_.push_back ({handler, interval, monotonicMs () + interval, nextId_++});
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    return handler ? removeEntries (timers_, handler) : kInvalidArgument;
}

tresult PLUGIN_API RunLoop::queryInterface (const TUID queried, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, Linux::IRunLoop_iid))
    {
        // Each successful query adds a reference that the caller must release.
        addRef ();
        *obj = static_cast<Linux::IRunLoop*> (this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

RunLoop::Watch* RunLoop::findWatch (uint64_t id)
{
    for (auto& watch : handlers_)
        if (watch.id == id)
            return &watch;
    return nullptr;
}

RunLoop::Timer* RunLoop::findTimer (uint64_t id)
{
    for (auto& timer : timers_)
        if (timer.id == id)
            return &timer;
    return nullptr;
}

void RunLoop::runOnce (int maxWaitMs)
{
    const uint64_t now = monotonicMs ();
    // The wait is cut to the nearest timer. Example: with maxWaitMs 50 and a timer due in 20 ms,
    // poll waits 20; an overdue timer makes it 0.
    int wait = std::max (maxWaitMs, 0);
    for (const auto& timer : timers_)
        wait = std::min<int> (wait, timer.dueMs <= now ? 0 : static_cast<int> (timer.dueMs - now));

    // Callbacks change the lists; work on copies of the ids and look each
    // entry up again just before its call.
    std::vector<pollfd> fds;
    std::vector<uint64_t> polled;
    for (const auto& watch : handlers_)
    {
        if (watch.closed)
            continue;
        fds.push_back ({watch.fd, POLLIN, 0});
        polled.push_back (watch.id);
    }
    // With no descriptors, poll only sleeps for the wait. A failed or interrupted poll leaves
    // ready at 0 or below, so no descriptor is dispatched, but timers are still checked.
    int ready = poll (fds.data (), fds.size (), wait);
    if (ready < 0 && errno != EINTR)
        ready = 0;
    for (size_t i = 0; ready > 0 && i < polled.size (); ++i)
    {
        // The entry is found again by id because an earlier callback may have removed it or
        // reallocated handlers_. The fds and polled indices still match.
        Watch* watch = findWatch (polled[i]);
        if (!watch)
            continue;
        if (fds[i].revents & POLLNVAL)
        {
            // A descriptor closed behind the loop's back would wake every poll.
            watch->closed = true;
            continue;
        }
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // The handler is copied out first because watch may dangle once the callback changes
        // handlers_.
        Linux::IEventHandler* handler = watch->handler;
        handler->addRef (); // it may unregister itself while it runs
        handler->onFDIsSet (fds[i].fd);
        handler->release ();
    }

    // Measured after the poll so that timers falling due during the wait fire in this pass. Timers
    // registered by callbacks are not in due and wait for the next pass.
    const uint64_t after = monotonicMs ();
    std::vector<uint64_t> due;
    for (const auto& timer : timers_)
        if (timer.dueMs <= after)
            due.push_back (timer.id);
    for (uint64_t id : due)
    {
        Timer* timer = findTimer (id);
        if (!timer)
            continue;
        // The next due time is set before the call, while timer is still valid, and counts from
        // now. A late timer therefore fires once instead of repeating to catch up.
        timer->dueMs = after + timer->intervalMs;
        Linux::ITimerHandler* handler = timer->handler;
        handler->addRef ();
        handler->onTimer ();
        handler->release ();
    }
}

void RunLoop::runFor (int milliseconds)
{
    // done never answers true, so this always runs the whole time.
    runUntil ([] { return false; }, milliseconds);
}

bool RunLoop::runUntil (const std::function<bool ()>& done, int limitMs)
{
    // A negative limit counts as 0, which dispatches nothing and just answers done().
    const uint64_t end = monotonicMs () + static_cast<uint64_t> (std::max (limitMs, 0));
    while (!done ())
    {
        const uint64_t now = monotonicMs ();
        if (now >= end)
            return done ();
        // Each pass waits at most 50 ms, so done is checked again often. Example: a 120 ms limit
        // gives waits of 50, 50 and 20.
        runOnce (static_cast<int> (std::min<uint64_t> (end - now, 50)));
    }
    return true;
}

} // namespace vst3host

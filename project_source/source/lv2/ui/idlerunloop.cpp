// SPDX-License-Identifier: GPL-3.0-or-later
#include "idlerunloop.h"

#include <algorithm>
#include <poll.h>
#include <time.h>

namespace BrisvanLv2 {

using namespace Steinberg;

namespace {

// Milliseconds on the monotonic clock, so timer deadlines do not move when the wall clock is
// changed; whole seconds are scaled and the nanoseconds are truncated to milliseconds.
uint64_t monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec / 1000000);
}

// Takes the handler's entries out first and only then gives back their
// references: a handler's last release may call the loop again.
template <class Entry, class Handler>
tresult removeEntries(std::vector<Entry>& entries, Handler* handler)
{
    // Returns kResultFalse when the handler had no entry and kResultTrue when at least one was
    // removed; a handler registered twice loses every entry and every reference in one call.
    if (!handler)
        return kInvalidArgument;
    std::vector<Entry> removed;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->handler == handler) {
            removed.push_back(*it);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& entry : removed)
        entry.handler->release();
    return removed.empty() ? kResultFalse : kResultTrue;
}

// Calls the entry with this id if it is still registered; the handler is
// kept alive for the call, since it may unregister itself.
template <class Entry, class Call>
void callIfRegistered(std::vector<Entry>& entries, uint64_t id, Call call)
{
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries.end())
        return;
    auto* handler = it->handler;
    handler->addRef();
    call(*it, handler);
    handler->release();
}

} // namespace

// The lists are swapped out before any release, so a handler whose release calls back into the
// loop finds empty lists and not ones being walked.
IdleRunLoop::~IdleRunLoop()
{
    std::vector<Watch> leftWatches;
    std::vector<Timer> leftTimers;
    leftWatches.swap(watches);
    leftTimers.swap(timers);
    for (auto& watch : leftWatches)
        watch.handler->release();
    for (auto& timer : leftTimers)
        timer.handler->release();
}

void IdleRunLoop::dispatch()
{
    // Callbacks change the lists: ids are taken first and each entry is
    // looked up again just before its call.
    std::vector<pollfd> fds;
    std::vector<uint64_t> polled;
    for (const auto& watch : watches) {
        fds.push_back({watch.fd, POLLIN, 0});
        polled.push_back(watch.id);
    }
    // A timeout of 0 only reports readiness and never blocks the idle call; fds[i] and polled[i]
    // stay paired by index even when callbacks change the watch list.
    if (!fds.empty() && poll(fds.data(), fds.size(), 0) > 0) {
        for (size_t i = 0; i < polled.size(); ++i) {
            if (fds[i].revents & POLLNVAL) {
                // A descriptor closed behind the loop's back is dropped.
                auto it = std::find_if(watches.begin(), watches.end(),
                                       [&](const Watch& w) { return w.id == polled[i]; });
                if (it != watches.end()) {
                    auto* handler = it->handler;
                    watches.erase(it);
                    handler->release();
                }
                continue;
            }
            // A hang-up or error reaches the handler just as readable data does.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                callIfRegistered(watches, polled[i],
                                 [&](Watch&, Linux::IEventHandler* handler) { handler->onFDIsSet(fds[i].fd); });
        }
    }

    // One clock reading serves the whole pass: next deadlines count from it, not from when a call
    // ends. Example: interval 16, now 1000, so the next deadline is 1016 even if onTimer takes 5
    // ms.
    const uint64_t now = monotonicMs();
    std::vector<uint64_t> due;
    for (const auto& timer : timers)
        if (timer.dueMs <= now)
            due.push_back(timer.id);
    for (uint64_t id : due)
        callIfRegistered(timers, id, [now](Timer& timer, Linux::ITimerHandler* handler) {
            // Rescheduled before the call, so a handler that unregisters or re-registers itself
            // inside onTimer acts on the updated entry; a timer late by several intervals fires
            // once, not once per missed interval.
            timer.dueMs = now + timer.intervalMs;
            handler->onTimer();
        });
}

tresult PLUGIN_API IdleRunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (!handler || fd < 0)
        return kInvalidArgument;
    // The loop holds one reference per registration until it is unregistered, dropped on POLLNVAL,
    // or the loop is destroyed. Ids only grow, so an id taken in dispatch never matches a later
    // registration.
    handler->addRef();
    watches.push_back({handler, fd, nextId++});
    return kResultTrue;
}

tresult PLUGIN_API IdleRunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    return removeEntries(watches, handler);
}

tresult PLUGIN_API IdleRunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (!handler)
        return kInvalidArgument;
    handler->addRef();
    // An interval of 0 becomes 1 ms, so the first deadline always lies after the registration
    // time.
    const uint64_t interval = std::max<uint64_t>(milliseconds, 1);
    timers.push_back({handler, interval, monotonicMs() + interval, nextId++});
    return kResultTrue;
}

tresult PLUGIN_API IdleRunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    return removeEntries(timers, handler);
}

// Only FUnknown and IRunLoop are answered, both with the same pointer, and each success counts one
// reference.
tresult PLUGIN_API IdleRunLoop::queryInterface(const TUID queried, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(queried, FUnknown::iid) ||
        FUnknownPrivate::iidEqual(queried, Linux::IRunLoop::iid)) {
        addRef();
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace BrisvanLv2

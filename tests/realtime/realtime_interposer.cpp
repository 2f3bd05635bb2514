// SPDX-License-Identifier: GPL-3.0-or-later
#include "realtime_interposer.h"

namespace realtime {

namespace {

// Indexed by RealtimeCall, so the entries must stay in the enum's order; describe() prints the
// name at each index.
const char* const kCallNames[REALTIME_CALL_COUNT] = {
    "malloc",
    "calloc",
    "realloc",
    "free",
    "aligned allocation",
    "pthread_mutex_lock",
    "pthread_rwlock",
    "pthread_spin_lock",
    "pthread_cond_wait",
    "sem_wait",
    "read",
    "write",
    "open",
    "close",
    "sleep",
    "sched_yield",
    "syscall",
    "mmap",
    "stdio output",
};

} // namespace

// Sums every category, so a single call of any kind makes the region fail.
size_t Calls::total() const
{
    size_t sum = 0;
    for (size_t count : counts)
        sum += count;
    return sum;
}

// Skips categories at zero and separates the rest with commas, in enum order; counts of malloc 2
// and write 1 give "malloc 2, write 1".
std::string Calls::describe() const
{
    std::string text;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += kCallNames[i];
        text += ' ';
        text += std::to_string(counts[i]);
    }
    return text;
}

void enter()
{
    realtime_enter();
}

Calls leave()
{
    Calls calls;
    // The array has REALTIME_CALL_COUNT entries, exactly what realtime_leave writes.
    realtime_leave(calls.counts.data());
    return calls;
}

} // namespace realtime

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the calls a real-time thread must never make (memory allocation,
// locks and waits, system calls, logging) made by the current thread between
// enter() and leave(). The test program defines those C library functions
// itself and exports them, so that a loaded module binds to its definitions
// (realtime_interposer_libc.c); each counts and forwards to the C library.

#include "realtime_interposer_libc.h"

#include <array>
#include <string>

namespace realtime {

struct Calls
{
    std::array<size_t, REALTIME_CALL_COUNT> counts{};

    size_t total() const;
    // "malloc 2, pthread_mutex_lock 1" (empty when there were none).
    std::string describe() const;
};

// Starts counting on this thread.
void enter();
// Stops counting on this thread; what it counted since enter().
Calls leave();

} // namespace realtime

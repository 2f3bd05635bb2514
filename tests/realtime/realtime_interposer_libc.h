// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The C side of the real-time call counter (see realtime_interposer.h).

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// In the order of realtime::Call.
enum RealtimeCall
{
    RealtimeMalloc,
    RealtimeCalloc,
    RealtimeRealloc,
    RealtimeFree,
    RealtimeAlignedAlloc,
    RealtimeMutexLock,
    RealtimeRwLock,
    RealtimeSpinLock,
    RealtimeConditionWait,
    RealtimeSemaphoreWait,
    RealtimeRead,
    RealtimeWrite,
    RealtimeOpen,
    RealtimeClose,
    RealtimeSleep,
    RealtimeYield,
    RealtimeSyscall,
    RealtimeMmap,
    RealtimeStdioOutput,
    REALTIME_CALL_COUNT
};

void realtime_enter(void);
// Writes REALTIME_CALL_COUNT counts.
void realtime_leave(size_t* out);

#ifdef __cplusplus
}
#endif

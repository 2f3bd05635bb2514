// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/output_file.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <csignal>
#include <cwchar>

namespace vst3host {

namespace {

// Fixed buffers a signal handler can read: a render has two outputs at most.
constexpr int kSlots = 4;
// Wide paths for DeleteFileW, filled by add() alone so the signal handler only reads finished
// strings and never converts.
wchar_t paths[kSlots][4096];
volatile std::sig_atomic_t used[kSlots] = {};

} // namespace

int pending::add (const std::string& path)
{
    // Asks only for the UTF-16 length; 0 means the UTF-8 could not be converted, and such a path
    // gets no slot (-1).
    const int length = MultiByteToWideChar (CP_UTF8, 0, path.data (), static_cast<int> (path.size ()), nullptr, 0);
    for (int slot = 0; slot < kSlots; ++slot)
        if (!used[slot] && length > 0 && length < 4096)
        {
            MultiByteToWideChar (CP_UTF8, 0, path.data (), static_cast<int> (path.size ()), paths[slot], length);
            // With an explicit input length the conversion writes no terminator, so it is added
            // here; length < 4096 leaves room for it.
            paths[slot][length] = L'\0';
            used[slot] = 1;
            return slot;
        }
    return -1;
}

void pending::remove (int slot)
{
    if (slot >= 0 && slot < kSlots)
        used[slot] = 0;
}

void removePendingOutput ()
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (used[slot])
            DeleteFileW (paths[slot]);
}

} // namespace vst3host

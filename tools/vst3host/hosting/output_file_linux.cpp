// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/output_file.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace vst3host {

namespace {

// Fixed buffers a signal handler can read: a render has two outputs at most.
constexpr int kSlots = 4;
char paths[kSlots][4096];
volatile std::sig_atomic_t used[kSlots] = {};

} // namespace

int pending::add (const std::string& path)
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (!used[slot] && path.size () < sizeof (paths[slot]))
        {
            std::memcpy (paths[slot], path.c_str (), path.size () + 1);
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
            unlink (paths[slot]);
}

} // namespace vst3host

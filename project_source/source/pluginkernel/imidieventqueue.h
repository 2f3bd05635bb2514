// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where the kernel pulls MIDI events from (implemented by the shell).
class IMidiEventQueue {
public:
    virtual ~IMidiEventQueue() = default;
    virtual uint32_t getEventCount() = 0;
    // Hands the kernel's handleMidiEvent every event at this sample offset.
    virtual bool deliverMidiEvents(uint32_t sampleOffset) = 0;
};

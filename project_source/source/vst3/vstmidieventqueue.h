// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/imidieventqueue.h"
#include "pluginkernel/midieventrecord.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <cstddef>
#include <vector>

class PluginBase;

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The kernel's MIDI source for one block: the host's event list, walked with
// a cursor as the kernel asks frame by frame, plus the events made from the
// block's MIDI-controller parameter changes, which come first at frame 0.
class VSTMIDIEventQueue : public IMidiEventQueue
{
public:
    // Room for this many controller events per block is made here, so that
    // the audio thread never allocates; more than that in one block are
    // dropped (a host sends at most one change per parameter and block).
    static constexpr size_t kControllerEventCapacity = 1024;

    explicit VSTMIDIEventQueue(PluginBase* kernel);

    // Starts a block with the host's event list (may be null): cursor 0.
    void beginBlock(IEventList* events);
    // Forgets the host's list, which is valid only during one process call.
    void endBlock();

    void clearControllerEvents() { controllerEvents.clear(); }
    // False when the block already holds kControllerEventCapacity events.
    bool addControllerEvent(const MidiEventRecord& event);
    const std::vector<MidiEventRecord>& getControllerEvents() const { return controllerEvents; }

    uint32_t getEventCount() override;
    bool deliverMidiEvents(uint32_t sampleOffset) override;
    // False when no deliverMidiEvents call of this block would deliver anything.
    bool holdsEvents() const { return haveCurrent || !controllerEvents.empty(); }

    // The kernel's record for a host note-on, note-off or polyphonic
    // pressure event; false for every other event type.
    static bool translate(const Event& event, MidiEventRecord& record);

private:
    [[gnu::noinline]] void deliverControllerEvents();
    [[gnu::noinline]] bool deliverHostEventsAt(uint32_t sampleOffset);

    PluginBase* kernel;
    IEventList* eventList = nullptr;
    uint32_t cursor = 0;
    // The event at the cursor, read once when the cursor moves rather than
    // at every frame: the kernel asks at every frame.
    Event current {};
    bool haveCurrent = false;
    std::vector<MidiEventRecord> controllerEvents;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

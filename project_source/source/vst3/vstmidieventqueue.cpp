// SPDX-License-Identifier: GPL-3.0-or-later
#include "vstmidieventqueue.h"

#include "pluginkernel/pluginbase.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// A 0..1 host value as a 7-bit MIDI value, truncated as the float product
// gives it. Values outside [0, 1] (and NaN) from a careless host are limited
// first, so the conversion is always defined.
uint32_t sevenBit(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        value = 1.0f;
    return static_cast<uint32_t>(value * 127.0f);
}

} // namespace

VSTMIDIEventQueue::VSTMIDIEventQueue(PluginBase* owner) : kernel(owner)
{
    controllerEvents.reserve(kControllerEventCapacity);
}

void VSTMIDIEventQueue::beginBlock(IEventList* events)
{
    // Most blocks bring no events: then the list is asked once.
    eventList = events && events->getEventCount() > 0 ? events : nullptr;
    cursor = 0;
    haveCurrent = eventList && eventList->getEvent(0, current) == kResultOk;
}

void VSTMIDIEventQueue::endBlock()
{
    eventList = nullptr;
    cursor = 0;
    haveCurrent = false;
}

bool VSTMIDIEventQueue::addControllerEvent(const MidiEventRecord& event)
{
    if (controllerEvents.size() >= kControllerEventCapacity)
        return false;
    controllerEvents.push_back(event);
    return true;
}

uint32_t VSTMIDIEventQueue::getEventCount()
{
    if (!eventList)
        return 0;
    const int32 count = eventList->getEventCount();
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool VSTMIDIEventQueue::translate(const Event& event, MidiEventRecord& record)
{
    record = MidiEventRecord();
    switch (event.type)
    {
        case Event::kNoteOnEvent:
            record.status = 0x90;
            record.channel = static_cast<uint32_t>(event.noteOn.channel);
            record.data1 = static_cast<uint32_t>(event.noteOn.pitch);
            record.data2 = sevenBit(event.noteOn.velocity);
            break;
        case Event::kNoteOffEvent:
            record.status = 0x80;
            record.channel = static_cast<uint32_t>(event.noteOff.channel);
            record.data1 = static_cast<uint32_t>(event.noteOff.pitch);
            record.data2 = sevenBit(event.noteOff.velocity);
            break;
        case Event::kPolyPressureEvent:
            record.status = 0xA0;
            record.channel = static_cast<uint32_t>(event.polyPressure.channel);
            record.data1 = static_cast<uint32_t>(event.polyPressure.pitch);
            record.data2 = sevenBit(event.polyPressure.pressure);
            break;
        default:
            return false;
    }
    record.sampleOffset = static_cast<uint32_t>(event.sampleOffset);
    return true;
}

bool VSTMIDIEventQueue::deliverMidiEvents(uint32_t sampleOffset)
{
    // Called at every frame and most frames have nothing: keep this path
    // short and leave the work to the helpers.
    if (sampleOffset == 0 && !controllerEvents.empty())
        deliverControllerEvents();
    if (!haveCurrent || static_cast<uint32_t>(current.sampleOffset) != sampleOffset)
        return false;
    return deliverHostEventsAt(sampleOffset);
}

void VSTMIDIEventQueue::deliverControllerEvents()
{
    if (!kernel)
        return;
    for (const MidiEventRecord& event : controllerEvents)
        kernel->handleMidiEvent(event);
}

bool VSTMIDIEventQueue::deliverHostEventsAt(uint32_t sampleOffset)
{
    // The host's list is ordered by offset; the cursor rests on the first
    // event not yet looked at (or on the last one delivered).
    bool delivered = false;
    for (;;)
    {
        if (static_cast<uint32_t>(current.sampleOffset) != sampleOffset)
            return delivered;
        MidiEventRecord record;
        if (translate(current, record) && kernel)
        {
            kernel->handleMidiEvent(record);
            delivered = true;
        }
        Event next {};
        if (!eventList || eventList->getEvent(static_cast<int32>(cursor + 1), next) != kResultOk)
            return delivered;
        ++cursor;
        current = next;
    }
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

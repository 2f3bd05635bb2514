// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/event_list.h"

namespace vst3host {

using namespace Steinberg;

// Supplies queryInterface, addRef and release for the one interface IEventList, with the reference
// count that FUNKNOWN_CTOR below starts.
IMPLEMENT_FUNKNOWN_METHODS (EventList, Vst::IEventList, Vst::IEventList::iid)

EventList::EventList (size_t reservedEvents)
{
    // Sets the reference count to 1, so whoever creates the list holds the first reference.
    FUNKNOWN_CTOR
    try
    {
        // A failed reservation is swallowed: the list still works and grows on demand, and
        // addEvent reports kOutOfMemory itself.
        events_.reserve (reservedEvents);
    }
    catch (...)
    {
    }
}

int32 PLUGIN_API EventList::getEventCount ()
{
    return static_cast<int32> (events_.size ());
}

tresult PLUGIN_API EventList::getEvent (int32 index, Vst::Event& e)
{
    // The bound comes from getEventCount, the same int32 count the caller sees.
    if (index < 0 || index >= getEventCount ())
        return kInvalidArgument;
    e = events_[static_cast<size_t> (index)];
    return kResultOk;
}

tresult PLUGIN_API EventList::addEvent (Vst::Event& e)
{
    // Only negative offsets are refused; an offset past the end of the block is accepted as it is.
    if (e.sampleOffset < 0)
        return kInvalidArgument;
    auto position = events_.end ();
    // Walks back only past events with a strictly later offset, so a new event lands after every
    // event at its own offset. With offsets 0, 10, 10, 20, a new event at 10 goes between the
    // second 10 and the 20. Adding in order takes no steps.
    while (position != events_.begin () && (position - 1)->sampleOffset > e.sampleOffset)
        --position;
    try
    {
        events_.insert (position, e);
    }
    catch (...)
    {
        // The list keeps the events it had before the failed insert.
        return kOutOfMemory;
    }
    return kResultOk;
}

namespace {

Vst::Event makeEvent (int32 sampleOffset, Vst::Event::EventTypes type)
{
    // Value-initialised, so every field not set below, the unused bytes of the union included,
    // starts as zero.
    Vst::Event e {};
    e.busIndex = 0;
    e.sampleOffset = sampleOffset;
    e.ppqPosition = 0;
    // Each helper's event is flagged live, on bus 0, at ppq position 0.
    e.flags = Vst::Event::kIsLive;
    e.type = static_cast<uint16> (type);
    return e;
}

} // namespace

bool EventList::addNoteOn (int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId)
{
    Vst::Event e = makeEvent (sampleOffset, Vst::Event::kNoteOnEvent);
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = velocity;
    e.noteOn.noteId = noteId;
    // The helpers return false only when addEvent refuses the event: a negative offset or no
    // memory.
    return addEvent (e) == kResultOk;
}

bool EventList::addNoteOff (int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId)
{
    Vst::Event e = makeEvent (sampleOffset, Vst::Event::kNoteOffEvent);
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    e.noteOff.noteId = noteId;
    return addEvent (e) == kResultOk;
}

bool EventList::addPolyPressure (int32 sampleOffset, int16 channel, int16 pitch, float pressure, int32 noteId)
{
    Vst::Event e = makeEvent (sampleOffset, Vst::Event::kPolyPressureEvent);
    e.polyPressure.channel = channel;
    e.polyPressure.pitch = pitch;
    e.polyPressure.pressure = pressure;
    e.polyPressure.noteId = noteId;
    return addEvent (e) == kResultOk;
}

} // namespace vst3host

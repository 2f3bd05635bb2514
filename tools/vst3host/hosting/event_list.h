// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace vst3host {

// COM-style objects: released through release(), never deleted through an
// interface pointer, so the interfaces' non-virtual destructors are safe.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The events of one block, kept in ascending sample-offset order; events at
// the same offset keep the order in which they were added.
class EventList : public Steinberg::Vst::IEventList
{
public:
    explicit EventList (size_t reservedEvents = 128);
    virtual ~EventList () = default;

    EventList (const EventList&) = delete;
    EventList& operator= (const EventList&) = delete;

    void clear () { events_.clear (); }

    // Helpers that fill in an event of the common kinds.
    bool addNoteOn (Steinberg::int32 sampleOffset, Steinberg::int16 channel, Steinberg::int16 pitch,
                    float velocity, Steinberg::int32 noteId = -1);
    bool addNoteOff (Steinberg::int32 sampleOffset, Steinberg::int16 channel, Steinberg::int16 pitch,
                     float velocity, Steinberg::int32 noteId = -1);
    bool addPolyPressure (Steinberg::int32 sampleOffset, Steinberg::int16 channel,
                          Steinberg::int16 pitch, float pressure, Steinberg::int32 noteId = -1);

    Steinberg::int32 PLUGIN_API getEventCount () override;
    Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) override;
    Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) override;

    DECLARE_FUNKNOWN_METHODS

private:
    std::vector<Steinberg::Vst::Event> events_;
};
#pragma GCC diagnostic pop

} // namespace vst3host

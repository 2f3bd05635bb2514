// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hosting/event_list.h"
#include "hosting/parameter_changes.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace vst3host {

// Everything one process call needs, owned in one place: 32-bit audio
// buffers for any bus layout (one entry per bus, giving its channel count),
// silence flags, the process context, input and output parameter changes
// and event lists. data() points into this object, which therefore is
// neither copied nor moved.
class HostProcessData
{
public:
    HostProcessData (const std::vector<Steinberg::int32>& inputBusChannels,
                     const std::vector<Steinberg::int32>& outputBusChannels,
                     Steinberg::int32 maxBlockSize, double sampleRate = 48000.0);

    HostProcessData (const HostProcessData&) = delete;
    HostProcessData& operator= (const HostProcessData&) = delete;

    Steinberg::Vst::ProcessData& data () { return data_; }
    Steinberg::Vst::ProcessContext& context () { return context_; }
    ParameterChanges& inputChanges () { return inputChanges_; }
    ParameterChanges& outputChanges () { return outputChanges_; }
    EventList& inputEvents () { return inputEvents_; }
    EventList& outputEvents () { return outputEvents_; }

    Steinberg::int32 maxBlockSize () const { return maxBlockSize_; }
    Steinberg::int32 inputBusCount () const { return static_cast<Steinberg::int32> (inputs_.size ()); }
    Steinberg::int32 outputBusCount () const { return static_cast<Steinberg::int32> (outputs_.size ()); }
    Steinberg::int32 inputChannelCount (Steinberg::int32 bus) const;
    Steinberg::int32 outputChannelCount (Steinberg::int32 bus) const;

    // A channel's buffer of maxBlockSize samples, or null for a bus or
    // channel that does not exist.
    float* input (Steinberg::int32 bus, Steinberg::int32 channel);
    float* output (Steinberg::int32 bus, Steinberg::int32 channel);

    // Starts a block: sets the sample count (refused above maxBlockSize or
    // below 0), empties the parameter changes and event lists, and clears
    // the output silence flags. Audio contents are left alone.
    bool beginBlock (Steinberg::int32 numSamples);
    // Sets each input channel's silence flag when its first numSamples
    // samples are all zero, and clears it otherwise.
    void updateInputSilenceFlags ();
    // Moves the transport on by the current block's sample count.
    void advanceTime ();

    void clearInputs ();
    void clearOutputs ();

    // Leaves a bus's buffers out of data() (channelBuffers32 null), as some
    // hosts do for inactive buses; true restores them.
    void setBuffersPresent (bool input, Steinberg::int32 bus, bool present);

private:
    struct Bus
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
    };
    void buildBuses (const std::vector<Steinberg::int32>& counts, std::vector<Bus>& buses,
                     std::vector<Steinberg::Vst::AudioBusBuffers>& buffers);

    Steinberg::int32 maxBlockSize_;
    std::vector<Bus> inputs_, outputs_;
    std::vector<Steinberg::Vst::AudioBusBuffers> inputBuffers_, outputBuffers_;
    ParameterChanges inputChanges_, outputChanges_;
    EventList inputEvents_, outputEvents_;
    Steinberg::Vst::ProcessContext context_ {};
    Steinberg::Vst::ProcessData data_;
};

} // namespace vst3host

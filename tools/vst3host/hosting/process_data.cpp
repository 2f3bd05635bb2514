// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/process_data.h"

#include <algorithm>

namespace vst3host {

using namespace Steinberg;

// maxBlockSize_ is declared before the bus vectors, so it is already clamped (a negative size
// becomes 0) when buildBuses sizes the channels. The bus vectors are never resized after
// construction, so the pointers stored in data_ stay valid for the object's life.
HostProcessData::HostProcessData (const std::vector<int32>& inputBusChannels,
                                  const std::vector<int32>& outputBusChannels, int32 maxBlockSize,
                                  double sampleRate)
: maxBlockSize_ (std::max<int32> (maxBlockSize, 0))
{
    buildBuses (inputBusChannels, inputs_, inputBuffers_);
    buildBuses (outputBusChannels, outputs_, outputBuffers_);

    // The transport reports playing at a fixed 120 bpm in 4/4. Only the time fields flagged here
    // are valid for the plug-in to read.
    context_.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid |
                     Vst::ProcessContext::kTimeSigValid | Vst::ProcessContext::kContTimeValid |
                     Vst::ProcessContext::kProjectTimeMusicValid;
    context_.sampleRate = sampleRate;
    context_.tempo = 120.0;
    context_.timeSigNumerator = 4;
    context_.timeSigDenominator = 4;

    data_.processMode = Vst::kRealtime;
    data_.symbolicSampleSize = Vst::kSample32;
    data_.numSamples = 0;
    // These are bus counts, not channel counts; each AudioBusBuffers entry carries its own channel
    // count.
    data_.numInputs = inputBusCount ();
    data_.numOutputs = outputBusCount ();
    // A layout with no buses gives null rather than the data pointer of an empty vector.
    data_.inputs = inputBuffers_.empty () ? nullptr : inputBuffers_.data ();
    data_.outputs = outputBuffers_.empty () ? nullptr : outputBuffers_.data ();
    data_.inputParameterChanges = &inputChanges_;
    data_.outputParameterChanges = &outputChanges_;
    data_.inputEvents = &inputEvents_;
    data_.outputEvents = &outputEvents_;
    data_.processContext = &context_;
}

// Each bus gets one zeroed vector of maxBlockSize_ floats per channel, plus an array of pointers
// to them. Example: counts {2, 1} with a block size of 512 give bus 0 two 512-float channels and
// bus 1 one. A negative count becomes 0 channels.
void HostProcessData::buildBuses (const std::vector<int32>& counts, std::vector<Bus>& buses,
                                  std::vector<Vst::AudioBusBuffers>& buffers)
{
    buses.resize (counts.size ());
    buffers.resize (counts.size ());
    for (size_t b = 0; b < counts.size (); ++b)
    {
        int32 channels = std::max<int32> (counts[b], 0);
        Bus& bus = buses[b];
        bus.channels.assign (static_cast<size_t> (channels),
                             std::vector<float> (static_cast<size_t> (maxBlockSize_), 0.0f));
        // Pointers are taken only after all the channels are assigned, so no later reallocation
        // moves the memory they point to.
        for (auto& channel : bus.channels)
            bus.pointers.push_back (channel.data ());
        buffers[b].numChannels = channels;
        buffers[b].silenceFlags = 0;
        // A bus with zero channels gets a null channel array.
        buffers[b].channelBuffers32 = bus.pointers.empty () ? nullptr : bus.pointers.data ();
    }
}

int32 HostProcessData::inputChannelCount (int32 bus) const
{
    // An out-of-range bus answers 0 channels, which makes input() and output() refuse every
    // channel index for it.
    return bus >= 0 && bus < inputBusCount () ? inputBuffers_[static_cast<size_t> (bus)].numChannels : 0;
}

int32 HostProcessData::outputChannelCount (int32 bus) const
{
    return bus >= 0 && bus < outputBusCount () ? outputBuffers_[static_cast<size_t> (bus)].numChannels : 0;
}

float* HostProcessData::input (int32 bus, int32 channel)
{
    if (channel < 0 || channel >= inputChannelCount (bus))
        return nullptr;
    return inputs_[static_cast<size_t> (bus)].pointers[static_cast<size_t> (channel)];
}

float* HostProcessData::output (int32 bus, int32 channel)
{
    if (channel < 0 || channel >= outputChannelCount (bus))
        return nullptr;
    return outputs_[static_cast<size_t> (bus)].pointers[static_cast<size_t> (channel)];
}

bool HostProcessData::beginBlock (int32 numSamples)
{
    // Example with maxBlockSize 512: 0 and 512 are accepted, while 513 and -1 are refused and
    // leave the previous block unchanged.
    if (numSamples < 0 || numSamples > maxBlockSize_)
        return false;
    data_.numSamples = numSamples;
    inputChanges_.clear ();
    outputChanges_.clear ();
    inputEvents_.clear ();
    outputEvents_.clear ();
    // Input flags are not touched here. The caller fills the inputs and then calls
    // updateInputSilenceFlags.
    for (auto& buffers : outputBuffers_)
        buffers.silenceFlags = 0;
    return true;
}

void HostProcessData::updateInputSilenceFlags ()
{
    // beginBlock caps numSamples at maxBlockSize_, so begin() + count never passes the end of a
    // channel.
    auto count = static_cast<size_t> (data_.numSamples);
    for (size_t b = 0; b < inputs_.size (); ++b)
    {
        uint64 flags = 0;
        const auto& channels = inputs_[b].channels;
        // silenceFlags has 64 bits, so channels from index 64 on are never flagged and always
        // count as not silent.
        for (size_t c = 0; c < channels.size () && c < 64; ++c)
        {
            bool silent = std::all_of (channels[c].begin (), channels[c].begin () + static_cast<std::ptrdiff_t> (count),
                                       [] (float s) { return s == 0.0f; });
            if (silent)
                flags |= uint64 (1) << c;
        }
        inputBuffers_[b].silenceFlags = flags;
    }
}

// Musical time is counted in quarter notes: samples divided by rate gives seconds, and tempo/60
// gives beats per second. Example: 480 samples at 48000 Hz and 120 bpm add 0.01 × 2 = 0.02.
void HostProcessData::advanceTime ()
{
    double samples = data_.numSamples;
    context_.projectTimeSamples += data_.numSamples;
    context_.continousTimeSamples += data_.numSamples;
    // A zero sample rate would divide by zero, so musical time then stays put while the sample
    // counters still advance.
    if (context_.sampleRate > 0)
        context_.projectTimeMusic += samples / context_.sampleRate * context_.tempo / 60.0;
}

void HostProcessData::clearInputs ()
{
    // The whole maxBlockSize_ of every channel is zeroed, not only the current block's numSamples.
    for (auto& bus : inputs_)
        for (auto& channel : bus.channels)
            std::fill (channel.begin (), channel.end (), 0.0f);
}

void HostProcessData::clearOutputs ()
{
    for (auto& bus : outputs_)
        for (auto& channel : bus.channels)
            std::fill (channel.begin (), channel.end (), 0.0f);
}

void HostProcessData::setBuffersPresent (bool input, int32 bus, bool present)
{
    auto& buses = input ? inputs_ : outputs_;
    auto& buffers = input ? inputBuffers_ : outputBuffers_;
    // An out-of-range bus is ignored. A zero-channel bus stays null even when present is true.
    if (bus < 0 || static_cast<size_t> (bus) >= buses.size ())
        return;
    auto& pointers = buses[static_cast<size_t> (bus)].pointers;
    buffers[static_cast<size_t> (bus)].channelBuffers32 =
        present && !pointers.empty () ? pointers.data () : nullptr;
}

} // namespace vst3host

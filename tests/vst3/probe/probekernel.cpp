// SPDX-License-Identifier: GPL-3.0-or-later
// A kernel for a test-only copy of the shell: sample-accurate automation on,
// and an output that shows what the shell handed it, frame by frame.
//
// With a 4-channel output bus (stereo in, k40Music out), each frame writes:
//   channel 0: the value of parameter 0 ("ProbeA", plain 0..1)
//   channel 1: how many MIDI events the kernel received at this frame
//   channel 2: the last of them as status * 65536 + data1 * 256 + data2
//   channel 3: the value of parameter 1 ("ProbeB", plain 0..1)
// Float holds these integers exactly. Parameter 2 ("ProbeList", entries A,
// B, C) shows only in the state.
#include "kernelfactory.h"

#include "pluginkernel/pluginbase.h"

#include <cstdlib>

namespace {

class ProbeKernel : public PluginBase
{
public:
    ProbeKernel()
    {
        description.name = "BrisvanProbe";
        description.hasSidechain = false;
        description.frameMode = true;
        description.tailTimeMs = 0.0;
        apiIdentity.sampleAccurateAutomation = true;
        // The granularity can be chosen per test process.
        const char* granularity = std::getenv("BRISVAN_PROBE_GRANULARITY");
        apiIdentity.automationGranularity =
            granularity ? static_cast<uint32_t>(std::strtoul(granularity, nullptr, 10)) : 1;
        addChannelPair({2, 2});
        addChannelPair({2, 5});
        addParameter(new PluginParameter(0, "ProbeA", "", kDoubleParameter, 0.0, 1.0, 0.0), 44100.0);
        addParameter(new PluginParameter(1, "ProbeB", "", kDoubleParameter, 0.0, 1.0, 0.0), 44100.0);
        addParameter(new PluginParameter(2, "ProbeList", "A,B,C", "A"), 44100.0);
        finalizeParameters();
    }

    bool renderFrame(AudioFrameInfo& frame) override
    {
        eventsThisFrame = 0;
        lastEvent = 0;
        if (frame.midiSource)
            frame.midiSource->deliverMidiEvents(frame.currentFrame);
        tickParameters();
        frame.outputFrame[0] = registry[0]->getValue();
        frame.outputFrame[1] = static_cast<float>(eventsThisFrame);
        frame.outputFrame[2] = static_cast<float>(lastEvent);
        frame.outputFrame[3] = registry[1]->getValue();
        return true;
    }

    bool handleMidiEvent(const MidiEventRecord& event) override
    {
        ++eventsThisFrame;
        lastEvent = event.status * 65536u + (event.data1 & 0xFFu) * 256u + (event.data2 & 0xFFu);
        return true;
    }

    bool applyParameterValue(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool applyParameterNormalized(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool onParameterApplied(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool beginBuffer(AudioBlockInfo&) override { return true; }
    bool endBuffer(AudioBlockInfo&) override { return true; }

private:
    uint32_t eventsThisFrame = 0;
    uint32_t lastEvent = 0;
};

} // namespace

namespace Steinberg {
namespace Vst {
namespace Oriel {

PluginBase* createPluginKernel()
{
    return new ProbeKernel();
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "channelformats.h"

#include "pluginkernel/pluginbase.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

// "<long arrangement name> Input" as a bus name.
void busName(SpeakerArrangement arrangement, const char* suffix, String128 name)
{
    const std::string text = arrangementName(arrangement) + suffix;
    UString(name, 128).fromAscii(text.c_str());
}

} // namespace

bool VST3Plugin::supportsSidechainFormat(uint32 format) const
{
    if (!kernel || format == 0)
        return false;
    for (const ChannelPair& pair : kernel->description.auxChannelPairs)
        if (pair.inputFormat == format)
            return true;
    return false;
}

tresult PLUGIN_API VST3Plugin::activateBus(MediaType type, BusDirection dir, int32 index,
                                           TBool state)
{
    // process reads the bus layout without a lock: it may only change while
    // the audio thread is not using it.
    if (active)
        return kResultFalse;
    return SingleComponentEffect::activateBus(type, dir, index, state);
}

tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    // The buses may only change while the audio thread is not using them.
    if (active)
        return kResultFalse;
    const bool acceptedShape = numOuts == 1 && (numIns == 1 || numIns == 2);
    if (acceptedShape && inputs && outputs)
    {
        const ChannelFormat inputFormat = channelFormatOf(inputs[0]);
        const ChannelFormat outputFormat = channelFormatOf(outputs[0]);
        // The kernel renders only the (input, output) pairs it lists; any
        // other pair would be silence reported as success.
        bool supported = false;
        if (kernel)
        {
            for (const ChannelPair& pair : kernel->description.channelPairs)
                if (pair.inputFormat == inputFormat && pair.outputFormat == outputFormat &&
                    inputFormat != 0 && outputFormat != 0)
                    supported = true;
        }
        if (!supported)
            return kResultFalse;
        // A second input is the side chain, in a layout the kernel takes there.
        if (numIns == 2 && !(hasSidechain && supportsSidechainFormat(channelFormatOf(inputs[1]))))
            return kResultFalse;

        removeAudioBusses();
        String128 name;
        busName(inputs[0], " Input", name);
        addAudioInput(name, inputs[0]);
        busName(outputs[0], " Output", name);
        addAudioOutput(name, outputs[0]);
        if (numIns == 2)
            addAudioInput(STR16("AuxInput"), inputs[1], kAux);
        return kResultTrue;
    }
    if (acceptedShape)
        return kInvalidArgument;

    removeAudioBusses();
    addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
    addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
    return kResultFalse;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "channelformats.h"

#include "pluginterfaces/vst/vstspeaker.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Each listed arrangement has a fixed code, from kMono's 1 up to k71Proximity's 14; any
// arrangement not listed gives 0.
ChannelFormat channelFormatOf(SpeakerArrangement arrangement)
{
    switch (arrangement)
    {
        // Codes 1, 2 and 3 match channelFormatOfCount's codes for 1, 2 and 3 channels, but
        // k31Cine's 4 has no channel count that maps to it.
        case SpeakerArr::kMono: return 1;
        case SpeakerArr::kStereo: return 2;
        case SpeakerArr::k30Cine: return 3;
        case SpeakerArr::k31Cine: return 4;
        case SpeakerArr::k40Music: return 5;
        case SpeakerArr::k50: return 6;
        case SpeakerArr::k51: return 7;
        case SpeakerArr::k60Music: return 8;
        case SpeakerArr::k61Music: return 9;
        case SpeakerArr::k70Cine: return 10;
        case SpeakerArr::k70Music: return 11;
        case SpeakerArr::k71Cine: return 12;
        case SpeakerArr::k71Music: return 13;
        case SpeakerArr::k71Proximity: return 14;
        default: return 0;
    }
}

// The code is not the count: 4 channels give 5, 8 give 13 and 24 give 26, while counts not listed,
// such as 15 to 23, give 0.
ChannelFormat channelFormatOfCount(int32 channelCount)
{
    switch (channelCount)
    {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 5;
        case 5: return 6;
        case 6: return 7;
        case 7: return 9;
        case 8: return 13;
        case 9: return 15;
        case 10: return 17;
        case 11: return 19;
        case 12: return 22;
        case 13: return 24;
        case 14: return 25;
        case 24: return 26;
        default: return 0;
    }
}

std::string arrangementName(SpeakerArrangement arrangement)
{
    CString name = SpeakerArr::getSpeakerArrangementString(arrangement, false);
    // A null name becomes an empty string, since std::string cannot be built from a null pointer.
    return name ? std::string(name) : std::string();
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

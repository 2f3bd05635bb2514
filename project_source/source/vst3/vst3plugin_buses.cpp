// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

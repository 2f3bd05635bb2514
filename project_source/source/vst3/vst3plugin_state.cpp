// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

tresult PLUGIN_API VST3Plugin::getState(IBStream*)
{
    return kNotImplemented;
}

tresult PLUGIN_API VST3Plugin::setState(IBStream*)
{
    return kNotImplemented;
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream*)
{
    return kNotImplemented;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

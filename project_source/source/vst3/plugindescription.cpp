// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugindescription.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A function-local static is built once, on the first call, with thread-safe initialization, so
// every caller gets a reference to the same object, valid while the module stays loaded.
const PluginDescription& pluginDescription()
{
    static const PluginDescription description {
        "BrisvanV0030",
        "Orbrook Audio",
        "https://www.orbrook-audio.example",
        "support@orbrook-audio.example",
        "1.0.0.001",
        "BrisvanVThree",
        "{c41e9d07-5b2a-3e68-8f1d-92a07b3c5e14}",
    };
    return description;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "moduledescription.h"

#include "pluginkernel/plugindescription.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

const ModuleDescription& moduleDescription()
{
    // Built once on the first call; the fields keep the pointers the description functions return,
    // and the version text is fixed here.
    static const ModuleDescription description {
        getPluginName(),
        getVendorName(),
        getVendorUrl(),
        getVendorEmail(),
        "1.0.0.001",
        getPluginBundleName(),
        getClassIdText(),
    };
    return description;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kernelfactory.h"

#include "pluginkernel/plugincore.h"

#include <new>

namespace Steinberg {
namespace Vst {
namespace Oriel {

PluginBase* createPluginKernel()
{
    try
    {
        return new PluginCore();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

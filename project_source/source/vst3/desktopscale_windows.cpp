// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopscale.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Windows hosts tell the editor the factor of the monitor it is on.
double desktopContentScale()
{
    return 1.0;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

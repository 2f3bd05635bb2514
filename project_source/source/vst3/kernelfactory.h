// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PluginBase;

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Makes the kernel that a VST3Plugin wraps; null when that fails. The module
// links the plug-in's own kernel here; tests may link another.
PluginBase* createPluginKernel();

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

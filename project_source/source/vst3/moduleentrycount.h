// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The module's entry reference count behind every platform's entry points
// (ModuleEntry/ModuleExit, InitDll/ExitDll): the module's own set-up runs on
// the first entry, its clean-up when the count returns to zero. An exit
// without an entry is refused.
bool enterModule();
bool leaveModule();

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The platform's window type for IPlugView ("X11EmbedWindowID", "HWND"; one
// file per platform).
const char* editorPlatformType();

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

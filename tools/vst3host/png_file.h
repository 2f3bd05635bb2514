// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hosting/editor_window_linux.h"

#include <string>

namespace vst3host {

// Writes the image as an 8-bit RGB PNG file; false with a reason in error.
bool writePng (const Image& image, const std::string& path, std::string& error);

} // namespace vst3host

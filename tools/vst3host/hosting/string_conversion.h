// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace vst3host {

// UTF-16 text from the VST3 interfaces to UTF-8, stopping at the first zero
// unit or after maxUnits units (whichever comes first). Unpaired surrogates
// become U+FFFD.
std::string toUtf8 (const Steinberg::Vst::TChar* text, size_t maxUnits = 128);

// UTF-8 text to UTF-16 units (no terminator). Invalid bytes become U+FFFD.
std::u16string toUtf16 (const std::string& text);

// Copies UTF-8 text into a String128, cut to 127 units and zero-terminated.
void copyToString128 (const std::string& text, Steinberg::Vst::String128 out);

} // namespace vst3host

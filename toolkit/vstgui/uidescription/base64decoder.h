// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace VSTGUI {

/** Decodes base64 text (standard alphabet). Blanks and line breaks anywhere are
 *  skipped; "=" padding is accepted only at the end. Answers false, leaving
 *  `out` empty, for any other character or a truncated final group. */
bool decodeBase64 (std::string_view text, std::vector<uint8_t>& out);

} // VSTGUI

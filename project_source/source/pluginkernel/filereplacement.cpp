// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/filereplacement.h"

namespace {

constexpr size_t kLongestFileName = 255;
constexpr size_t kRandomCharacters = 6;

} // namespace

std::string FileReplacement::temporaryPrefix(const std::string& fileName)
{
    const std::string prefix = "." + fileName + ".";
    return prefix.size() + kRandomCharacters <= kLongestFileName ? prefix : std::string(".tmp.");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/filereplacement.h"

#include <random>

namespace {

// The most bytes one file name may have; temporaryPrefix keeps the prefix plus the random part
// within it.
constexpr size_t kLongestFileName = 255;
constexpr size_t kRandomCharacters = 6;

} // namespace

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {}

FileReplacement::~FileReplacement()
{
    // An object dropped without a successful commit() removes its temporary file and leaves the
    // target as it was.
    discard();
}

std::string FileReplacement::temporaryPrefix(const std::string& fileName)
{
    const std::string prefix = "." + fileName + ".";
    // A 247-byte name gives a 249-byte prefix, and 249 + 6 = 255 fits; a 248-byte name gives 250 +
    // 6 = 256, so ".tmp." is used.
    return prefix.size() + kRandomCharacters <= kLongestFileName ? prefix : std::string(".tmp.");
}

std::string FileReplacement::randomCharacters()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string text;
    for (size_t i = 0; i < kRandomCharacters; ++i)
        text += alphabet[source() % (sizeof(alphabet) - 1)];
    return text;
}

bool FileReplacement::commit(std::string& error)
{
    if (temporary_.empty()) {
        error = "nothing was written";
        return false;
    }
    // Closing first makes the data reach the disk before the rename, and the short circuit means
    // no rename is tried after a failed close.
    if (!closeStream(error) || !moveIntoPlace(error)) {
        discard();
        return false;
    }
    // Cleared so the destructor's discard() no longer touches the path, which now names the
    // replaced file.
    temporary_.clear();
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Replaces a file whole, so that a failure at any point leaves the old file
// as it was. The new contents go to a temporary file in the target's folder,
// created afresh under a name of its own (never an existing file, never
// through a symbolic link), and commit() renames it over the target once its
// data has reached the disk.
//
// - A target that is a symbolic link is followed: the file it points to is
//   replaced and the link stays a link, as editors do.
// - A file with several names (hard links) is replaced under the name given;
//   its other names keep the old contents.
// - The replaced file's permissions are kept (a new file gets those the
//   user's umask gives). A read-only file, a folder or anything other than a
//   regular file is refused, as writing to it would be.
// - Only the temporary file create() made is ever removed.
//
// Paths are UTF-8; one implementation per platform (filereplacement_linux.cpp,
// filereplacement_windows.cpp).
class FileReplacement {
public:
    explicit FileReplacement(std::string target);
    ~FileReplacement();

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file; false with the cause in `error`.
    bool create(std::string& error);
    // The temporary file, open for writing at its start, from create() until
    // commit() or discard().
    std::FILE* stream() const { return stream_; }
    const std::string& temporaryPath() const { return temporary_; }

    // Closes the temporary file and puts it in place; false with the cause
    // in `error` (the temporary file is removed then, the target untouched).
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void discard();

    // The start of a temporary file's name for a file named `fileName`,
    // before its six random characters: "." + fileName + ".", or a short
    // ".tmp." when the whole would pass the 255 bytes a file name may have.
    static std::string temporaryPrefix(const std::string& fileName);

private:
    // The random part of a temporary file's name.
    static std::string randomCharacters();
    // Closes the stream after its data has reached the disk.
    bool closeStream(std::string& error);
    // Renames the temporary file over the file replaced.
    bool moveIntoPlace(std::string& error);

    std::string target_;
    std::string resolved_;  // the file replaced: the target, its links followed
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    // What create() made, so that discard() removes that file and no other.
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
};

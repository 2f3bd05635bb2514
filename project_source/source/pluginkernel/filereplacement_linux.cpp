// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/filereplacement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel does (ELOOP)

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with its symbolic links followed as far as they lead; a link to
// a file that does not exist yet gives the path it names.
bool followLinks(const std::string& path, std::string& resolved, std::string& error)
{
    resolved = path;
    for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
        struct stat info {};
        if (lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1);
        const ssize_t length = readlink(resolved.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
            error = std::strerror(length < 0 ? errno : EIO);
            return false;
        }
        const std::string link(buffer.data(), static_cast<size_t>(length));
        resolved = link[0] == '/' ? link : folderOf(resolved) + "/" + link;
    }
    error = std::strerror(ELOOP);
    return false;
}

} // namespace

bool FileReplacement::create(std::string& error)
{
    discard();
    if (!followLinks(target_, resolved_, error))
        return false;
    const size_t slash = resolved_.rfind('/');
    const std::string name = slash == std::string::npos ? resolved_ : resolved_.substr(slash + 1);
    struct stat existing {};
    const bool exists = stat(resolved_.c_str(), &existing) == 0;
    if (name.empty() || (exists && S_ISDIR(existing.st_mode))) {
        error = "it is a folder";
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    // No write permission at all counts even for a user whom the system
    // would let write anyway: it says the file is not to be changed.
    if (exists && ((existing.st_mode & 0222) == 0 || access(resolved_.c_str(), W_OK) != 0)) {
        error = "it is read-only";
        return false;
    }

    // A new file gets the permissions the umask gives; a replacement starts
    // private and takes the old file's permissions before any data.
    const std::string start = resolved_.substr(0, slash == std::string::npos ? 0 : slash + 1) + temporaryPrefix(name);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary_ = start + randomCharacters();
        fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    struct stat made {};
    if (fd < 0 || fstat(fd, &made) != 0 || (exists && fchmod(fd, existing.st_mode & 0777) != 0)) {
        error = std::strerror(errno);
        if (fd >= 0) {
            unlink(temporary_.c_str());
            close(fd);
        }
        temporary_.clear();
        return false;
    }
    device_ = made.st_dev;
    inode_ = made.st_ino;
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        error = std::strerror(errno);
        close(fd);
        discard();
        return false;
    }
    return true;
}

bool FileReplacement::closeStream(std::string& error)
{
    if (!stream_)
        return true;
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_) && fsync(fileno(stream_)) == 0;
    int cause = ok ? 0 : errno;
    if (std::fclose(stream_) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    stream_ = nullptr;
    if (!ok)
        error = cause ? std::strerror(cause) : "the data could not be written";
    return ok;
}

bool FileReplacement::moveIntoPlace(std::string& error)
{
    if (rename(temporary_.c_str(), resolved_.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // The new name itself reaches the disk with the folder.
    const int folder = open(folderOf(resolved_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

void FileReplacement::discard()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (temporary_.empty())
        return;
    struct stat info {};
    if (lstat(temporary_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)
        unlink(temporary_.c_str());
    temporary_.clear();
}

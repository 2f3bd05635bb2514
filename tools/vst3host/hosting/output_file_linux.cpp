// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/output_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vst3host {

namespace {

// The temporary file in progress, for removePendingOutput(): a fixed buffer
// a signal handler can read.
char pendingPath[4096];
volatile std::sig_atomic_t pending = 0;

void setPending (const std::string& path)
{
    pending = 0;
    if (path.size () < sizeof (pendingPath))
    {
        std::memcpy (pendingPath, path.c_str (), path.size () + 1);
        pending = 1;
    }
}

std::string folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr (0, slash);
}

std::string cause (int error)
{
    return std::strerror (error);
}

} // namespace

OutputFile::OutputFile (std::string destination) : destination_ (std::move (destination)) {}

OutputFile::~OutputFile ()
{
    discard ();
}

bool OutputFile::create (std::string& error)
{
    discard ();
    // "<folder>/.<name>.XXXXXX": hidden, and on the destination's file
    // system, so that the rename cannot turn into a copy.
    const auto slash = destination_.rfind ('/');
    const std::string name = slash == std::string::npos ? destination_ : destination_.substr (slash + 1);
    std::string pattern = (slash == std::string::npos ? std::string () : destination_.substr (0, slash + 1)) +
                          "." + name + ".XXXXXX";
    std::vector<char> buffer (pattern.begin (), pattern.end ());
    buffer.push_back ('\0');
    const int fd = mkstemp (buffer.data ());
    if (fd < 0)
    {
        error = "cannot write " + destination_ + ": " + cause (errno);
        return false;
    }
    temporary_ = buffer.data ();
    setPending (temporary_);
    // mkstemp makes the file private; give it the permissions a new file
    // gets from the user's umask.
    const mode_t mask = umask (0);
    umask (mask);
    fchmod (fd, 0666 & ~mask);
    close (fd);
    return true;
}

bool OutputFile::commit (std::string& error)
{
    if (temporary_.empty ())
    {
        error = "cannot write " + destination_ + ": nothing was written";
        return false;
    }
    const int fd = open (temporary_.c_str (), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync (fd) == 0;
    const int syncError = errno;
    if (fd >= 0)
        close (fd);
    if (!synced)
    {
        error = "cannot write " + destination_ + ": " + cause (syncError);
        discard ();
        return false;
    }
    if (rename (temporary_.c_str (), destination_.c_str ()) != 0)
    {
        error = "cannot write " + destination_ + ": " + cause (errno);
        discard ();
        return false;
    }
    pending = 0;
    temporary_.clear ();
    // The new name itself reaches the disk with the folder.
    const int folder = open (folderOf (destination_).c_str (), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        fsync (folder);
        close (folder);
    }
    return true;
}

void OutputFile::discard ()
{
    if (temporary_.empty ())
        return;
    pending = 0;
    unlink (temporary_.c_str ());
    temporary_.clear ();
}

void removePendingOutput ()
{
    if (pending)
        unlink (pendingPath);
}

} // namespace vst3host

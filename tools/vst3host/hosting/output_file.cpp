// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/output_file.h"

namespace vst3host {

OutputFile::OutputFile (std::string destination) : destination_ (destination), file_ (std::move (destination)) {}

OutputFile::~OutputFile ()
{
    // A file that was never committed is thrown away when the object goes.
    discard ();
}

bool OutputFile::create (std::string& error)
{
    // Any earlier unfinished file is thrown away before a new one is started.
    discard ();
    if (!file_.create (error))
    {
        error = "cannot write " + destination_ + ": " + error;
        return false;
    }
    // Records the temporary path with pending and keeps the slot so forget can remove the entry
    // again.
    slot_ = pending::add (file_.temporaryPath ());
    return true;
}

bool OutputFile::commit (std::string& error)
{
    const bool committed = file_.commit (error);
    // The pending entry is dropped whether or not the commit worked; error only gets the
    // destination added.
    forget ();
    if (!committed)
        error = "cannot write " + destination_ + ": " + error;
    return committed;
}

void OutputFile::discard ()
{
    forget ();
    // The entry is removed from pending before the temporary file itself is discarded.
    file_.discard ();
}

void OutputFile::forget ()
{
    pending::remove (slot_);
    slot_ = -1;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/filereplacement.h"

#include <cstdio>
#include <string>

namespace vst3host {

// An output of the tool that appears under its name only when it is
// complete: a FileReplacement (a fresh temporary file next to the
// destination, renamed over it by commit() once its data is on the disk; an
// existing file of that name stays as it was until then) whose temporary
// file a signal handler can remove. Messages name the destination.
class OutputFile
{
public:
    explicit OutputFile (std::string destination);
    ~OutputFile ();

    OutputFile (const OutputFile&) = delete;
    OutputFile& operator= (const OutputFile&) = delete;

    // Creates the empty temporary file; false with the reason in error.
    bool create (std::string& error);
    // Where to write until commit().
    std::FILE* stream () const { return file_.stream (); }
    const std::string& destination () const { return destination_; }

    // Puts the finished file in place; false with the reason in error (the
    // temporary file is gone then, and the destination untouched).
    bool commit (std::string& error);
    // Removes the temporary file.
    void discard ();

private:
    void forget ();

    std::string destination_;
    FileReplacement file_;
    int slot_ = -1;
};

// Removes the temporary files of every output not yet committed; for a
// signal handler, so it makes async-signal-safe calls only
// (output_file_<platform>.cpp).
void removePendingOutput ();

namespace pending {
// The table removePendingOutput() reads: a slot per temporary file, -1 when
// the table is full (the file is then removed by its owner alone).
int add (const std::string& path);
void remove (int slot);
} // namespace pending

} // namespace vst3host

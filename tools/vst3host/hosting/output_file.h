// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vst3host {

// A file that appears under its name only when it is complete. It is
// written under a temporary name in the same folder and renamed over the
// destination by commit(), after its contents have reached the disk; until
// then an existing file of that name stays as it was. Destroying an output
// file that was not committed removes the temporary file.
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
    const std::string& temporaryPath () const { return temporary_; }
    const std::string& destination () const { return destination_; }

    // Puts the finished file in place; false with the reason in error (the
    // temporary file is gone then, and the destination untouched).
    bool commit (std::string& error);
    // Removes the temporary file.
    void discard ();

private:
    std::string destination_;
    std::string temporary_;
};

// The path of the temporary file being written, if any, removed by
// removePendingOutput(); kept for a signal handler, which may only make
// async-signal-safe calls.
void removePendingOutput ();

} // namespace vst3host

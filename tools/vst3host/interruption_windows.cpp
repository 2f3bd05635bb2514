// SPDX-License-Identifier: GPL-3.0-or-later
#include "interruption.h"

#include "hosting/output_file.h"

#include <csignal>

namespace vst3host {

namespace {

volatile std::sig_atomic_t arrived = 0;

void onInterruption (int signalNumber)
{
    if (arrived)
    {
        removePendingOutput ();
        std::signal (signalNumber, SIG_DFL);
        std::raise (signalNumber);
        return;
    }
    arrived = 1;
    // The C runtime resets the handler before calling it.
    std::signal (signalNumber, onInterruption);
}

} // namespace

void catchInterruptions ()
{
    std::signal (SIGINT, onInterruption);
    std::signal (SIGTERM, onInterruption);
}

bool interrupted ()
{
    return arrived != 0;
}

} // namespace vst3host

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
        // Asked twice: go now, leaving no partial file behind.
        removePendingOutput ();
        std::signal (signalNumber, SIG_DFL);
        std::raise (signalNumber);
        return;
    }
    arrived = 1;
}

} // namespace

void catchInterruptions ()
{
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset (&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction (signalNumber, &action, nullptr);
    // Past a file size limit, write() then fails with EFBIG.
    std::signal (SIGXFSZ, SIG_IGN);
}

bool interrupted ()
{
    return arrived != 0;
}

} // namespace vst3host

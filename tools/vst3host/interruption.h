// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vst3host {

// Ctrl-C (and a request to terminate) stops the tool between two steps, so
// that it can clean up instead of dying in the middle of writing a file. A
// second one while the first is being handled ends the tool at once, after
// removing the output file in progress. A limit on file sizes makes writes
// fail instead of ending the tool.
void catchInterruptions ();

// True once an interruption has arrived.
bool interrupted ();

} // namespace vst3host

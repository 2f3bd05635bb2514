// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run loop as a Linux VST 3 host provides it: the hosting library's, under
// the name these tests use (poll() over the registered file descriptors
// plus periodic timers, all on the calling thread).

#include "hosting/run_loop_linux.h"

namespace VstguiTestSupport {

using PollRunLoop = vst3host::RunLoop;

} // namespace VstguiTestSupport

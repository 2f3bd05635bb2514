// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts calls of the global operator new while armed. The test binary
// replaces operator new and exports it, so allocations made inside a loaded
// module are counted as well.

#include <cstddef>

namespace vst3test {

void armAllocationCounter();
// Disarms and returns the number of allocations since arming.
std::size_t disarmAllocationCounter();

} // namespace vst3test

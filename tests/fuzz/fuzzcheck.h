// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

// An expectation of a fuzz target: when it fails, libFuzzer keeps the input
// that broke it as a crash file.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

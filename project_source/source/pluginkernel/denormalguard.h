// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

// Switches flush-to-zero and denormals-are-zero on for the calling thread
// while it lives and puts the previous modes back afterwards. The host's
// audio thread keeps whatever modes the host chose; without these, the
// chorus's decaying feedback would write subnormal numbers to the output
// and cost a great deal of time while doing it.
class DenormalGuard {
public:
#if defined(__SSE__) || defined(_M_X64)
    DenormalGuard() : saved(_mm_getcsr()) { _mm_setcsr(saved | kFlushModes); }
    ~DenormalGuard() { _mm_setcsr(saved); }

private:
    static constexpr unsigned int kFlushModes = 0x8040;  // FTZ | DAZ
    unsigned int saved;
#elif defined(__aarch64__)
    // ARM's flush-to-zero mode treats subnormal inputs and results alike, as
    // FTZ and DAZ together do on x86.
    DenormalGuard() : saved(__builtin_aarch64_get_fpcr64()) { __builtin_aarch64_set_fpcr64(saved | kFlushToZero); }
    ~DenormalGuard() { __builtin_aarch64_set_fpcr64(saved); }

private:
    static constexpr unsigned long long kFlushToZero = 1ull << 24;  // FPCR.FZ
    unsigned long long saved;
#else
    DenormalGuard() = default;
#endif

public:
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;
};

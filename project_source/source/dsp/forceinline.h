// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the per-sample steps, which the compiler would otherwise call out of
// line once two chorus units use them in one frame.
#if defined(__GNUC__)
#define BRISVAN_FORCE_INLINE inline __attribute__((always_inline))
#else
#define BRISVAN_FORCE_INLINE inline
#endif

#if defined(__GNUC__)
#define BRISVAN_LAMBDA_FORCE_INLINE __attribute__((always_inline))
#else
#define BRISVAN_LAMBDA_FORCE_INLINE
#endif

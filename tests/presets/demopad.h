// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// The demo's pad at 48 kHz, one channel (it is the same on both sides): a
// held C major 9 chord (C3 G3 B3 E4 B4) of sawtooth voices, low-passed at
// 1.5 kHz, peaking at -4 dB, faded in over 0.6 s and out over the last
// 1.5 s of 7 s.
std::vector<float> demoPad ();

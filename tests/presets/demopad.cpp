// SPDX-License-Identifier: GPL-3.0-or-later
#include "demopad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Each frame sums five sawtooth voices, shapes them with a fade envelope, and runs them through
// one biquad low-pass. A second pass then scales the whole buffer so its peak lands at the target
// level.
std::vector<float> demoPad ()
{
    const int rate = 48000;
    const size_t frames = 7 * rate;
    // Each entry sets its voice's pitch as 440 * 2^(n/12). For example, -21 gives about 130.8 Hz
    // and 2 gives about 493.9 Hz.
    const double notes[] = {-21, -14, -10, -5, 2}; // semitones from A4
    std::vector<double> mono (frames);
    std::vector<double> phase (std::size (notes), 0.0);
    // A second-order low-pass (Butterworth) at 1500 Hz.
    const double w = 2 * M_PI * 1500.0 / rate, alpha = std::sin (w) / std::sqrt (2.0), a0 = 1 + alpha;
    const double b0 = (1 - std::cos (w)) / 2 / a0, b1 = (1 - std::cos (w)) / a0, b2 = b0;
    const double a1 = -2 * std::cos (w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, peak = 0;
    for (size_t i = 0; i < frames; ++i)
    {
        double x = 0;
        for (size_t n = 0; n < std::size (notes); ++n)
        {
            // A phase in [0, 1) becomes a sawtooth sample from -1 to 1. Five voices can therefore
            // add up to anything between -5 and 5 before scaling.
            x += 2 * phase[n] - 1;
            phase[n] += 440.0 * std::pow (2.0, notes[n] / 12) / rate;
            // Drops the whole cycles so the phase stays in [0, 1).
            phase[n] -= std::floor (phase[n]);
        }
        const double t = static_cast<double> (i) / rate;
        // The smallest of the three values wins. At t = 0.3 the fade-in gives 0.5, and at t = 6.25
        // the fade-out gives (7 - 6.25) / 1.5 = 0.5.
        x *= std::min ({1.0, t / 0.6, (7.0 - t) / 1.5});
        // A direct-form biquad step that uses the last two inputs and outputs. The shift on the
        // next line must come after it.
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        mono[i] = y;
        peak = std::max (peak, std::fabs (y));
    }
    std::vector<float> pad (frames);
    // 10^(-4/20) is about 0.631, so the loudest filtered sample ends up at -4 dB full scale.
    const double gain = std::pow (10.0, -4.0 / 20) / peak;
    for (size_t i = 0; i < frames; ++i)
        pad[i] = static_cast<float> (mono[i] * gain);
    return pad;
}

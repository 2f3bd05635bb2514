// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// The floor for the kernel benchmark: the same per-frame math as the
// kernel's chorus (sine oscillator swept 5 to 30 ms, interpolated feedback
// delay line, dry/wet mix, volume), for one fixed set-up, written as one
// plain loop with nothing else: no frame copies, no MIDI, no parameter
// machinery, no routing, no guards. Its output equals the kernel's bit for
// bit for the same settings.
class FloorChorus {
public:
    struct Settings {
        double sampleRate;
        double rateHz;    // both sides
        double depth;     // 0..1
        double feedback;  // delay-line feedback gain
        double mix;       // delay-line wet share
        double volume;    // both sides
    };

    explicit FloorChorus(const Settings& settings);

    void render(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                uint32_t frames);

    struct Side {
        double phase = 0.0;
        std::vector<double> buffer;
        int32_t writeIndex = 0;
    };

private:
    Settings settings;
    std::vector<double> sine;  // one guard entry past the end
    double increment;
    double samplesPerMs;
    Side left;
    Side right;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dsp/delayline.h"
#include "dsp/forceinline.h"
#include "dsp/wavetablelfo.h"

// One chorus voice: an oscillator sweeps the delay time of a feedback delay
// line between a mode-dependent minimum and maximum, plus a fixed offset.
// Modes: 0 flanger range (0.1-7 ms), 1 vibrato (0-7 ms, fully wet, no
// feedback), 2 chorus range (5-30 ms).
class ModulatedDelayUnit {
public:
    enum Mode : int32_t { Flanger = 0, Vibrato = 1, Chorus = 2 };

    ModulatedDelayUnit(int32_t sampleRate, int32_t lfoTableLength, int32_t delayBufferLength,
                       int32_t mode);
    ~ModulatedDelayUnit();
    ModulatedDelayUnit(const ModulatedDelayUnit&) = delete;
    ModulatedDelayUnit& operator=(const ModulatedDelayUnit&) = delete;

    // One step; the result is kept for output().
    BRISVAN_FORCE_INLINE double process(double x) {
        const double m =
            outputSelect == 1 ? lfo->readAndAdvance().quadrature : lfo->readMainAndAdvance();
        double delayMs = depth * m * (maxDelayMs - minDelayMs) + minDelayMs;
        if (mode != Vibrato)
            delayMs += offsetMs;
        currentDelayMs = delayMs;
        lastOutput = delayLine->processWithDelay(delayMs, x);
        return lastOutput;
    }

    // n steps at once, in place: samples[i] becomes the i-th process() result.
    void processBlock(double* samples, uint32_t n);

    double output() const { return lastOutput; }

    // Re-sets the unit for a (new) sample rate and settings and clears the
    // delay line; the oscillator keeps its phase.
    void setup(int32_t sampleRate, double rate, double depth, int32_t waveform,
               int32_t outputSelect, double feedback, double mix, int32_t mode);
    // Forgets what the delay line holds, as far back as the unit can read
    // with its sweep plus an offset of up to longestOffsetMs: the next steps
    // hear only what comes in from now on. Allocates nothing.
    void clearHistory(double longestOffsetMs);
    void setRate(double hertz);
    void setDepth(double value) { depth = value; }
    void setFeedback(double value);
    void setMix(double value);
    void setWaveform(int32_t value);
    void setMode(int32_t value);

    const WavetableLfo& getLfo() const { return *lfo; }
    const DelayLine& getDelayLine() const { return *delayLine; }
    WavetableLfo& getLfo() { return *lfo; }
    DelayLine& getDelayLine() { return *delayLine; }

    int32_t waveform;
    int32_t outputSelect;  // 1: the quadrature output sweeps the delay
    int32_t bandLimited;
    int32_t polarity;
    int32_t mode;
    bool invert;
    int32_t lfoTableLength;
    double rate;
    double depth;
    double feedback;
    double offsetMs;  // extra delay, added in every mode but vibrato
    double mix;
    double currentDelayMs;
    int32_t delayBufferLength;
    int32_t sampleRate;
    double minDelayMs;
    double maxDelayMs;

private:
    double lastOutput = 0.0;
    WavetableLfo* lfo = nullptr;
    DelayLine* delayLine = nullptr;
};

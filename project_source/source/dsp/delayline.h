// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dsp/forceinline.h"

// A mono circular delay line with a fractional delay in milliseconds, linear
// interpolation, feedback from the interpolated output and a dry/wet mix.
// Works in double precision; process() neither allocates nor divides.
//
// The read position always trails the write position by the whole part of
// the delay, so it is derived from the two rather than stored.
class DelayLine {
public:
    DelayLine(int32_t sampleRate, double delayMs, int32_t bufferLength);
    ~DelayLine();
    DelayLine(const DelayLine&) = delete;
    DelayLine& operator=(const DelayLine&) = delete;

    // One sample step; the result is also kept for output().
    BRISVAN_FORCE_INLINE double process(double x) { return step(x); }

    // setDelayMs(ms) followed by process(x).
    BRISVAN_FORCE_INLINE double processWithDelay(double ms, double x) {
        delayMs = ms;
        updateDelaySamples();
        return step(x);
    }

    // n steps at once: samples[i] = processWithDelay(delayMsAt(i), samples[i]).
    template <typename DelayMsAt>
    void processBlock(double* samples, uint32_t n, DelayMsAt delayMsAt);

    double output() const { return lastOutput; }

    // Moves the read position; the stored samples stay.
    void setDelayMs(double ms) {
        delayMs = ms;
        updateDelaySamples();
    }

    // Stores the rate, discards the stored samples and re-places the read position.
    void setSampleRate(int32_t rate);
    // Replaces the buffer with a zeroed one of the given length.
    void resize(int32_t length);
    // Zeroes the buffer and restarts writing at its start.
    void clear();
    // Zeroes the `count` samples written last (all of them when count is
    // the length or more), so that reads up to that far back find silence;
    // the write position stays. Cheap for a short count.
    void clearRecent(int32_t count);

    int32_t getSampleRate() const { return sampleRate; }
    double getDelayMs() const { return delayMs; }
    double getDelaySamples() const { return delaySamples; }
    int32_t getBufferLength() const { return bufferLength; }
    // Slot of the sample delayed by the whole part of the delay.
    int32_t getReadIndex() const { return readIndex(); }
    int32_t getWriteIndex() const { return writeIndex; }

    double feedback = 0.0;  // gain of the delayed sample added to the stored input
    double mix = 0.0;       // wet share of the output

private:
    int32_t readIndex() const {
        const int32_t index = writeIndex - wholeDelaySamples;
        return index < 0 ? index + bufferLength : index;
    }

    // Reads before it writes: the interpolated delayed sample feeds both the
    // stored sample (feedback) and the output of the same step.
    BRISVAN_FORCE_INLINE double step(double x) {
        // Locals: the buffer stores below could otherwise alias the fields.
        double* const samples = buffer;
        const int32_t length = bufferLength;
        const int32_t write = writeIndex;
        const int32_t whole = wholeDelaySamples;
        const double delay = delaySamples;
        const double feedbackGain = feedback;
        const double wet = mix;

        const int32_t read = readIndex();
        const int32_t previous = read > 0 ? read - 1 : length - 1;
        const double frac = delay - static_cast<double>(whole);
        double delayed;
        if (whole != 0) {
            delayed = frac * samples[previous] + (1.0 - frac) * samples[read];
        } else {
            // Under one sample of delay the read slot is the write slot, which
            // holds the oldest sample: the current input stands in for it.
            delayed = delay == 0.0 ? x : frac * samples[previous] + (1.0 - frac) * x;
        }
        samples[write] = x + feedbackGain * delayed;
        writeIndex = write + 1 < length ? write + 1 : 0;
        const double result = (1.0 - wet) * x + wet * delayed;
        lastOutput = result;
        return result;
    }

    // The delay is kept inside the buffer whatever the caller asks for, so a
    // wild value can never move the read position out of it.
    void updateDelaySamples() {
        double samples = samplesPerMs * delayMs;
        samples = 0.0 < samples ? samples : 0.0;  // negative or NaN: no delay
        samples = samples < longestDelay ? samples : longestDelay;
        delaySamples = samples;
        wholeDelaySamples = static_cast<int32_t>(samples);
    }
    void updateScales() {
        samplesPerMs = static_cast<double>(sampleRate) * 0.001;
        longestDelay = static_cast<double>(bufferLength - 1);
    }
    void allocate(int32_t length);

    int32_t sampleRate;
    double delayMs;
    double samplesPerMs = 0.0;
    double longestDelay = 0.0;  // in samples
    double delaySamples = 0.0;
    int32_t wholeDelaySamples = 0;
    double* buffer = nullptr;
    int32_t bufferLength = 0;
    int32_t writeIndex = 0;
    double lastOutput = 0.0;
};

template <typename DelayMsAt>
void DelayLine::processBlock(double* samples, uint32_t n, DelayMsAt delayMsAt) {
    if (n == 0)
        return;
    // The state in locals, so that it stays in registers across the loop;
    // the arithmetic is step()'s and updateDelaySamples()'s.
    double* const stored = buffer;
    const int32_t length = bufferLength;
    const double perMs = samplesPerMs;
    const double longest = longestDelay;
    const double feedbackGain = feedback;
    const double wet = mix;
    int32_t write = writeIndex;
    double ms = delayMs;
    double delay = delaySamples;
    int32_t whole = wholeDelaySamples;
    double result = lastOutput;
    for (uint32_t i = 0; i < n; ++i) {
        const double x = samples[i];
        ms = delayMsAt(i);
        delay = perMs * ms;
        delay = 0.0 < delay ? delay : 0.0;
        delay = delay < longest ? delay : longest;
        whole = static_cast<int32_t>(delay);

        int32_t read = write - whole;
        if (read < 0)
            read += length;
        const int32_t previous = read > 0 ? read - 1 : length - 1;
        const double frac = delay - static_cast<double>(whole);
        double delayed;
        if (whole != 0)
            delayed = frac * stored[previous] + (1.0 - frac) * stored[read];
        else
            delayed = delay == 0.0 ? x : frac * stored[previous] + (1.0 - frac) * x;
        stored[write] = x + feedbackGain * delayed;
        write = write + 1 < length ? write + 1 : 0;
        result = (1.0 - wet) * x + wet * delayed;
        samples[i] = result;
    }
    delayMs = ms;
    delaySamples = delay;
    wholeDelaySamples = whole;
    writeIndex = write;
    lastOutput = result;
}

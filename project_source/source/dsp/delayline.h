// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A mono circular delay line with a fractional delay in milliseconds, linear
// interpolation, feedback from the interpolated output and a dry/wet mix.
// Works in double precision; process() neither allocates nor divides.
class DelayLine {
public:
    DelayLine(int32_t sampleRate, double delayMs, int32_t bufferLength);
    ~DelayLine();
    DelayLine(const DelayLine&) = delete;
    DelayLine& operator=(const DelayLine&) = delete;

    // One sample step; the result is also kept for output().
    double process(double x) {
        double y = buffer[readIndex];
        if (readIndex == writeIndex && delaySamples < 1.0)
            y = x;  // under one sample of delay the read slot holds the oldest sample
        const int32_t previous = readIndex > 0 ? readIndex - 1 : bufferLength - 1;
        const double frac = delaySamples - static_cast<double>(wholeDelaySamples);
        double delayed = frac * buffer[previous] + (1.0 - frac) * y;
        if (delaySamples == 0.0)
            delayed = x;
        buffer[writeIndex] = x + feedback * delayed;
        if (++writeIndex >= bufferLength)
            writeIndex = 0;
        if (++readIndex >= bufferLength)
            readIndex = 0;
        lastOutput = (1.0 - mix) * x + mix * delayed;
        return lastOutput;
    }

    double output() const { return lastOutput; }

    // Moves the read position; the stored samples stay.
    void setDelayMs(double ms) {
        delayMs = ms;
        updateDelaySamples();
        placeReadIndex(writeIndex);
    }

    // Stores the rate, discards the stored samples and re-places the read position.
    void setSampleRate(int32_t rate);
    // Replaces the buffer with a zeroed one of the given length.
    void resize(int32_t length);
    // Zeroes the buffer and restarts writing at its start.
    void clear();

    int32_t getSampleRate() const { return sampleRate; }
    double getDelayMs() const { return delayMs; }
    double getDelaySamples() const { return delaySamples; }
    int32_t getBufferLength() const { return bufferLength; }
    int32_t getReadIndex() const { return readIndex; }
    int32_t getWriteIndex() const { return writeIndex; }

    double feedback = 0.0;  // gain of the delayed sample added to the stored input
    double mix = 0.0;       // wet share of the output

private:
    // The delay is kept inside the buffer whatever the caller asks for, so a
    // wild value can never move the read position out of it.
    void updateDelaySamples() {
        double samples = static_cast<double>(sampleRate) * 0.001 * delayMs;
        if (!(samples >= 0.0))
            samples = 0.0;  // negative or NaN
        const double longest = static_cast<double>(bufferLength > 0 ? bufferLength - 1 : 0);
        if (samples > longest)
            samples = longest;
        delaySamples = samples;
        wholeDelaySamples = static_cast<int32_t>(samples);
    }
    void placeReadIndex(int32_t from) {
        int32_t index = from - wholeDelaySamples;
        if (index < 0)
            index += bufferLength;
        readIndex = index;
    }
    void allocate(int32_t length);

    int32_t sampleRate;
    double delayMs;
    double delaySamples = 0.0;
    int32_t wholeDelaySamples = 0;
    double* buffer = nullptr;
    int32_t bufferLength = 0;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    double lastOutput = 0.0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/modulateddelayunit.h"

#include <cstdint>

// The delay line is built before setMode(), which writes its mix and feedback; the oscillator gets
// the unit's default rate of 0.18 Hz and its polarity.
ModulatedDelayUnit::ModulatedDelayUnit(int32_t rateHz, int32_t tableLength, int32_t bufferLength,
                                       int32_t modeValue)
    : waveform(WavetableLfo::Triangle), outputSelect(0), bandLimited(0), polarity(1),
      mode(modeValue), invert(false), lfoTableLength(tableLength), rate(0.18), depth(0.5),
      feedback(0.0), offsetMs(0.0), mix(0.5), currentDelayMs(0.0),
      delayBufferLength(bufferLength), sampleRate(rateHz), minDelayMs(0.0), maxDelayMs(0.0) {
    // The oscillator starts as a sine; the unit's waveform reaches it with the
    // first setup() or setWaveform().
    lfo = new WavetableLfo(lfoTableLength, sampleRate, rate, polarity);
    lfo->recomputeIncrement();
    delayLine = new DelayLine(sampleRate, currentDelayMs, delayBufferLength);
    setMode(modeValue);
}

// The unit owns both objects, which is why copying is deleted in the header.
ModulatedDelayUnit::~ModulatedDelayUnit() {
    delete lfo;
    delete delayLine;
}

void ModulatedDelayUnit::setup(int32_t rateHz, double rateValue, double depthValue,
                               int32_t waveformValue, int32_t outputSelectValue,
                               double feedbackValue, double mixValue, int32_t modeValue) {
    // Only a changed rate rebuilds the buffer: at 48000 Hz it becomes 96000 slots.
    if (rateHz != sampleRate) {
        sampleRate = rateHz;
        // Two seconds of buffer; a rate too large to double is left to the
        // delay line's one-slot minimum rather than overflowing.
        delayBufferLength = rateHz > 0 && rateHz <= INT32_MAX / 2 ? 2 * rateHz : 1;
        delayLine->setSampleRate(rateHz);
        delayLine->resize(delayBufferLength);
    }
    // The oscillator counts at the same rate as the delay line, so that the
    // rate in hertz is the rate heard at every sample rate.
    lfo->sampleRate = sampleRate;
    // The oscillator's sample rate is set first because setRate() recomputes the step from it.
    setRate(rateValue);
    depth = depthValue;
    setWaveform(waveformValue);
    outputSelect = outputSelectValue;
    if (mode != Vibrato) {
        feedback = feedbackValue;
        delayLine->feedback = feedbackValue;
    }
    mix = mixValue;
    delayLine->mix = mixValue;
    // setMode() runs after mix and feedback are stored, so its per-mode values win: vibrato ends
    // fully wet with no feedback, and flanger and unknown modes end at mix 0.5.
    setMode(modeValue);
    delayLine->clear();
}

// A negative or zero offset adds no reach. With maxDelayMs 30, offset 10 and 48000 Hz, 40 * 48 + 2
// = 1922 slots are cleared, truncated to an int and capped at the buffer length.
void ModulatedDelayUnit::clearHistory(double longestOffsetMs) {
    const double offset = longestOffsetMs > 0.0 ? longestOffsetMs : 0.0;
    const double reachMs = maxDelayMs + offset;
    // Two samples more than the reach: a read interpolates between two slots.
    const double reach = reachMs * 0.001 * static_cast<double>(sampleRate) + 2.0;
    const int32_t length = delayLine->getBufferLength();
    delayLine->clearRecent(reach < static_cast<double>(length) ? static_cast<int32_t>(reach) : length);
    // lastOutput is zeroed too, so output() reports silence until the next step.
    lastOutput = 0.0;
}

void ModulatedDelayUnit::processBlock(double* samples, uint32_t n) {
    if (n == 0)
        return;
    // Settings are copied once so the per-sample lambdas read locals. For chorus with depth 0.5
    // and sweep 1.0 the delay is 0.5 * 25 + 5 = 17.5 ms, plus offsetMs outside vibrato.
    const bool addOffset = mode != Vibrato;
    const double depthValue = depth;
    const double lowest = minDelayMs;
    const double range = maxDelayMs - minDelayMs;
    const double offset = offsetMs;
    double lastDelayMs = currentDelayMs;

    if (outputSelect != 1) {
        // The main output: the oscillator steps inside the delay-line loop.
        WavetableLfo::Cursor sweep = lfo->cursor();
        // The delay line calls the lambda once per frame, and the index is unused here. The cursor
        // advances locally, and restore() hands its position back so the next block continues from
        // it.
        delayLine->processBlock(samples, n, [&](uint32_t) {
            double delayMs = depthValue * sweep.next() * range + lowest;
            if (addOffset)
                delayMs += offset;
            lastDelayMs = delayMs;
            return delayMs;
        });
        lfo->restore(sweep);
        currentDelayMs = lastDelayMs;
        // Processing is in place, so the last sample is the last output.
        lastOutput = samples[n - 1];
        return;
    }

    // The quadrature path reads the oscillator into a stack buffer of 64. For example, 150 frames
    // run as chunks of 64, 64 and 22, and each chunk's sweep is indexed by the frame number the
    // delay line passes in.
    constexpr uint32_t kChunk = 64;
    double sweep[kChunk];
    while (n > 0) {
        const uint32_t count = n < kChunk ? n : kChunk;
        lfo->readBlock(sweep, count, true);
        delayLine->processBlock(samples, count, [&](uint32_t i) {
            double delayMs = depthValue * sweep[i] * range + lowest;
            if (addOffset)
                delayMs += offset;
            lastDelayMs = delayMs;
            return delayMs;
        });
        currentDelayMs = lastDelayMs;
        lastOutput = samples[count - 1];
        samples += count;
        n -= count;
    }
}

void ModulatedDelayUnit::setRate(double hertz) {
    rate = hertz;
    lfo->frequency = hertz;
    lfo->recomputeIncrement();
}

// In vibrato the call is dropped, which keeps the zero feedback that setMode() set.
void ModulatedDelayUnit::setFeedback(double value) {
    if (mode == Vibrato)
        return;
    feedback = value;
    delayLine->feedback = value;
}

void ModulatedDelayUnit::setMix(double value) {
    mix = value;
    delayLine->mix = value;
}

void ModulatedDelayUnit::setWaveform(int32_t value) {
    waveform = value;
    lfo->setWaveform(value);
}

// Flanger and unknown modes force mix 0.5, while chorus restores the stored mix; every mode but
// vibrato restores the stored feedback.
void ModulatedDelayUnit::setMode(int32_t value) {
    mode = value;
    switch (value) {
    case Flanger:
        minDelayMs = 0.1;
        maxDelayMs = 7.0;
        delayLine->mix = 0.5;
        delayLine->feedback = feedback;
        break;
    case Vibrato:
        minDelayMs = 0.0;
        maxDelayMs = 7.0;
        delayLine->mix = 1.0;
        delayLine->feedback = 0.0;
        break;
    case Chorus:
        minDelayMs = 5.0;
        maxDelayMs = 30.0;
        delayLine->mix = mix;
        delayLine->feedback = feedback;
        break;
    default:
        minDelayMs = 0.0;
        maxDelayMs = 7.0;
        delayLine->mix = 0.5;
        delayLine->feedback = feedback;
        break;
    }
}

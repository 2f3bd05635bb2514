// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/delayline.h"

#include <algorithm>

DelayLine::DelayLine(int32_t rate, double ms, int32_t length)
    : sampleRate(rate), delayMs(ms) {
    // Allocation comes first, because updateScales derives the longest delay from the buffer
    // length, and the delay is clamped to that.
    allocate(length);
    updateScales();
    updateDelaySamples();
}

DelayLine::~DelayLine() { delete[] buffer; }

// The new buffer is made before the old one is freed. A length of zero or less gives one slot, so
// the longest delay is 0.
void DelayLine::allocate(int32_t length) {
    // At least one slot, so that a step always has a sample to read.
    const int32_t usable = std::max<int32_t>(length, 1);
    double* fresh = new double[static_cast<size_t>(usable)]();
    delete[] buffer;
    buffer = fresh;
    bufferLength = usable;
    writeIndex = 0;
}

void DelayLine::setSampleRate(int32_t rate) {
    sampleRate = rate;
    updateScales();
    // Samples stored at the old rate are discarded. The scales are set again before the delay is
    // converted.
    std::fill(buffer, buffer + bufferLength, 0.0);
    writeIndex = 0;
    updateDelaySamples();
}

void DelayLine::resize(int32_t length) {
    allocate(length);
    updateScales();
    updateDelaySamples();
}

void DelayLine::clear() {
    std::fill(buffer, buffer + bufferLength, 0.0);
    writeIndex = 0;
}


// For length 8, write position 2 and count 4, start is -2, so slots 0 and 1 and slots 6 and 7 are
// zeroed. The output is reset even when count is zero or less.
void DelayLine::clearRecent(int32_t count) {
    lastOutput = 0.0;
    if (count <= 0)
        return;
    if (count >= bufferLength) {
        std::fill(buffer, buffer + bufferLength, 0.0);
        return;
    }
    // The span ends just before the write position and may wrap.
    const int32_t start = writeIndex - count;
    if (start >= 0) {
        std::fill(buffer + start, buffer + writeIndex, 0.0);
    } else {
        std::fill(buffer, buffer + writeIndex, 0.0);
        std::fill(buffer + bufferLength + start, buffer + bufferLength, 0.0);
    }
}

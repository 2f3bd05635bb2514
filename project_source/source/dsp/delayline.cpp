// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/delayline.h"

#include <algorithm>

DelayLine::DelayLine(int32_t rate, double ms, int32_t length)
    : sampleRate(rate), delayMs(ms) {
    allocate(length);
    updateDelaySamples();
    placeReadIndex(0);
}

DelayLine::~DelayLine() { delete[] buffer; }

void DelayLine::allocate(int32_t length) {
    // At least one slot, so that process() always has a sample to read.
    const int32_t usable = std::max<int32_t>(length, 1);
    double* fresh = new double[static_cast<size_t>(usable)]();
    delete[] buffer;
    buffer = fresh;
    bufferLength = usable;
    writeIndex = 0;
}

void DelayLine::setSampleRate(int32_t rate) {
    sampleRate = rate;
    std::fill(buffer, buffer + bufferLength, 0.0);
    writeIndex = 0;
    updateDelaySamples();
    placeReadIndex(0);
}

void DelayLine::resize(int32_t length) {
    allocate(length);
    updateDelaySamples();
    placeReadIndex(0);
}

void DelayLine::clear() {
    std::fill(buffer, buffer + bufferLength, 0.0);
    writeIndex = 0;
    placeReadIndex(0);
}

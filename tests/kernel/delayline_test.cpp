// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/delayline.h"

namespace {

// 1000 Hz: one sample is one millisecond, so delays read as sample counts.
constexpr int32_t kRate = 1000;

TEST(DelayLine, ZeroDelayPassesInputAndStoresInputWithFeedback) {
    DelayLine line(kRate, 0.0, 16);
    line.feedback = 0.5;
    for (double mix : {0.0, 0.3, 1.0}) {
        line.mix = mix;
        EXPECT_DOUBLE_EQ(line.process(0.8), 0.8) << "mix " << mix;
    }
    // The last write (index 2) holds x + feedback * x.
    line.setDelayMs(1.0);  // read the slot written one step ago
    line.feedback = 0.0;
    line.mix = 1.0;
    EXPECT_DOUBLE_EQ(line.process(0.0), 0.8 + 0.5 * 0.8);
}

TEST(DelayLine, HalfSampleDelayAveragesPreviousAndCurrentInput) {
    DelayLine line(kRate, 0.5, 16);
    line.mix = 1.0;
    line.process(0.4);
    EXPECT_DOUBLE_EQ(line.process(1.0), 0.5 * 0.4 + 0.5 * 1.0);
}

TEST(DelayLine, TenSampleDelayReturnsInputOfTenStepsEarlier) {
    DelayLine line(kRate, 10.0, 64);
    line.mix = 1.0;
    for (int n = 0; n < 40; ++n) {
        const double out = line.process(n + 1.0);
        EXPECT_DOUBLE_EQ(out, n >= 10 ? n + 1.0 - 10.0 : 0.0) << "step " << n;
    }
}

TEST(DelayLine, MixZeroReturnsInputWhileBufferFillsWithFeedback) {
    DelayLine line(kRate, 2.0, 16);
    line.feedback = 0.5;
    for (int n = 0; n < 6; ++n)
        EXPECT_DOUBLE_EQ(line.process(1.0), 1.0);
    // Stored: 1, 1, 1.5, 1.5, 1.75, 1.75 (each step adds half of the sample two back).
    line.mix = 1.0;
    line.feedback = 0.0;
    EXPECT_DOUBLE_EQ(line.process(0.0), 1.75);
}

TEST(DelayLine, ClearMakesTheFirstStepsReadZeros) {
    DelayLine line(kRate, 3.0, 16);
    line.mix = 1.0;
    for (int n = 0; n < 10; ++n)
        line.process(1.0);
    line.clear();
    EXPECT_EQ(line.getWriteIndex(), 0);
    EXPECT_EQ(line.getReadIndex(), 16 - 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_DOUBLE_EQ(line.process(2.0), 0.0) << "step " << n;
    EXPECT_DOUBLE_EQ(line.process(2.0), 2.0);
}

TEST(DelayLine, SetDelayKeepsSamplesWhileRateAndResizeDiscardThem) {
    DelayLine line(kRate, 1.0, 16);
    line.mix = 1.0;
    for (int n = 0; n < 5; ++n)
        line.process(n + 1.0);  // stored 1..5
    line.setDelayMs(3.0);
    EXPECT_DOUBLE_EQ(line.process(0.0), 3.0);  // written 3 steps before this one

    line.setSampleRate(kRate);
    EXPECT_DOUBLE_EQ(line.process(0.0), 0.0);
    line.process(7.0);
    line.resize(32);
    EXPECT_EQ(line.getBufferLength(), 32);
    for (int n = 0; n < 4; ++n)
        EXPECT_DOUBLE_EQ(line.process(0.0), 0.0);
}

// Delays outside the buffer (negative, NaN, longer than the buffer) must
// keep every read and write inside it; the sanitizer build checks memory.
TEST(DelayLine, WildDelaysStayInsideTheBuffer) {
    DelayLine line(kRate, 0.0, 8);
    line.mix = 1.0;
    const double wild[] = {-5.0, 1e9, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 7.999, 8.0};
    for (double ms : wild) {
        line.setDelayMs(ms);
        EXPECT_GE(line.getReadIndex(), 0);
        EXPECT_LT(line.getReadIndex(), 8);
        EXPECT_TRUE(std::isfinite(line.process(1.0))) << ms;
    }
}

TEST(DelayLine, NonPositiveLengthStillHasOneSlot) {
    DelayLine line(kRate, 5.0, 0);
    EXPECT_EQ(line.getBufferLength(), 1);
    line.mix = 1.0;
    EXPECT_TRUE(std::isfinite(line.process(1.0)));
    line.resize(-4);
    EXPECT_EQ(line.getBufferLength(), 1);
}

}  // namespace

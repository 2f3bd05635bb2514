// SPDX-License-Identifier: GPL-3.0-or-later
// The block clock must end exactly where one addition per frame ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "pluginkernel/repeatedaddition.h"

namespace {

// Serves as the reference: n separate additions, each rounded on its own. n = 0 returns the sum
// unchanged.
double singleAdditions(double sum, double step, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        sum += step;
    return sum;
}

// Bits are compared instead of using ==, so NaN matches NaN and -0.0 differs from +0.0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// addRepeatedly must give, bit for bit, what the one-at-a-time loop gives.
TEST(RepeatedAddition, EndsWhereSingleAdditionsEnd) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Hard cases for a multiply shortcut. 1.0 + 0x1p-53 is a tie that rounds to even 1.0, so the
    // loop never moves. Three half spacings round up to two spacings each time. 1e-7 is under half
    // the spacing at 1e10, so that sum never changes. 0xffffff is about 16.7 million frames.
    const struct {
        const char* what;
        double start;
        double step;
        uint32_t n;
    } cases[] = {
        {"from zero at 48 kHz", 0.0, 1.0 / 48000, 100000},
        {"from zero at 44.1 kHz", 0.0, 1.0 / 44100, 4096},
        {"an hour in at 44.1 kHz", 3600.0, 1.0 / 44100, 512},
        {"across a power of two", 8.0 - 100.0 / 96000, 1.0 / 96000, 4096},
        {"ending on a power of two", 16.0 - 512.0 / 64, 1.0 / 64, 512},
        {"no frames", 12.5, 1.0 / 48000, 0},
        {"a step halfway between two spacings", 1.0, 0x1p-53, 1000},
        {"a step one and a half spacings", 1.0, 3 * 0x1p-53, 1000},
        {"a step under half a spacing", 1e10, 1e-7, 1000},
        {"a step as large as the sum", 1.0, 1.0, 70},
        {"a step larger than the sum", 0.001, 3.0, 70},
        {"a negative step", 5.0, -1.0 / 48000, 512},
        {"a negative sum", -5.0, 1.0 / 48000, 512},
        {"a subnormal step", 1e-300, 4e-320, 512},
        {"near the top of the doubles", 0x1p1023, 0x1p990, 512},
        {"infinite step", 1.0, inf, 3},
        {"not a number", nan, 1.0 / 48000, 3},
        {"a long block", 1.0, 1.0 / 192000, 0xffffffu},
    };
    for (const auto& c : cases) {
        double sum = c.start;
        addRepeatedly(sum, c.step, c.n);
        const double expected = singleAdditions(c.start, c.step, c.n);
        EXPECT_TRUE(sameBits(sum, expected)) << c.what << ": " << sum << " instead of " << expected;
    }
}

// Clocks at the rates hosts use and at random steps, from random points of
// a session, in blocks of random lengths.
TEST(RepeatedAddition, RandomSessionsAgree) {
    // A fixed seed makes every run draw the same sessions.
    std::mt19937_64 random(20261214);
    // Rate 0 stands for a random step of 2 to a power from -40 to 2. Rate 7 gives a step that is
    // not a short binary fraction.
    const double rates[] = {8000, 22050, 44100, 48000, 88200, 96000, 176400, 192000, 384000, 7, 0};
    std::uniform_real_distribution<double> startSeconds(0.0, 100000.0);
    std::uniform_real_distribution<double> randomExponent(-40.0, 2.0);
    std::uniform_int_distribution<uint32_t> blockLength(0, 8192);
    for (double rate : rates) {
        for (int trial = 0; trial < 200; ++trial) {
            const double step = rate > 0 ? 1.0 / rate : std::exp2(randomExponent(random));
            // Every fourth trial starts at zero, and the rest start anywhere up to 100000 seconds
            // in.
            double sum = trial % 4 == 0 ? 0.0 : startSeconds(random);
            double expected = sum;
            // Eight blocks in a row carry the sum on, so any drift from one call would show in the
            // following ones. A block length can be 0.
            for (int block = 0; block < 8; ++block) {
                const uint32_t n = blockLength(random);
                addRepeatedly(sum, step, n);
                expected = singleAdditions(expected, step, n);
                ASSERT_TRUE(sameBits(sum, expected)) << "rate " << rate << ", trial " << trial << ", block " << block;
            }
        }
    }
}

// A stopped transport starts every block at the same time; a playing one
// moves on, and the rate or block length can change between blocks. The
// remembered end must only ever stand in for the very same sum.
TEST(RepeatedAddition, RememberedEndOnlyForTheSameStartStepAndCount) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Repeats of one call may reuse the remembered end. Changes of count, step or start must not.
    // +0.0 and -0.0 are equal under == but must each come back with their own sign. NaN never
    // equals itself. The two tiny steps differ in the step alone.
    const struct {
        double start;
        double step;
        uint32_t n;
    } calls[] = {
        {0.0, 1.0 / 48000, 64},  {0.0, 1.0 / 48000, 64},  {0.0, 1.0 / 48000, 32},
        {0.0, 1.0 / 44100, 32},  {0.0, 1.0 / 44100, 32},  {2.5, 1.0 / 44100, 32},
        {2.5, 1.0 / 44100, 32},  {0.0, 1.0 / 44100, 0},   {-0.0, 1.0 / 44100, 0},
        {-0.0, 1.0 / 44100, 0},  {0.0, 1.0 / 44100, 0},   {nan, 1.0 / 44100, 5},
        {nan, 1.0 / 44100, 5},   {1.0, 0x1p-53, 1000},    {1.0, 0x1p-53, 1000},
        {1.0, 3 * 0x1p-53, 1000},
    };
    // One object serves every call, so whatever it remembers from each call meets the next one.
    RememberedAddition clock;
    int index = 0;
    for (const auto& call : calls) {
        double sum = call.start;
        clock.add(sum, call.step, call.n);
        EXPECT_TRUE(sameBits(sum, singleAdditions(call.start, call.step, call.n))) << "call " << index;
        ++index;
    }
    // A playing transport: each block starts where the last one ended.
    double sum = 0.0;
    double expected = 0.0;
    // Each block starts where the last ended, so the start never repeats.
    for (int block = 0; block < 100; ++block) {
        clock.add(sum, 1.0 / 48000, 64);
        expected = singleAdditions(expected, 1.0 / 48000, 64);
        ASSERT_TRUE(sameBits(sum, expected)) << "block " << block;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/modulateddelayunit.h"

namespace {

// With depth zero the delay never moves from its minimum, so each output is 0.75 of the dry input
// plus 0.25 of the input five steps back. Before the line fills, that delayed part is zero.
TEST(ModulatedDelayUnit, ChorusWithoutDepthDelaysByFiveMilliseconds) {
    // 1000 Hz: 5 ms is 5 samples.
    ModulatedDelayUnit unit(1000, 1024, 2000, ModulatedDelayUnit::Chorus);
    unit.setDepth(0.0);
    unit.setMix(0.25);
    for (int n = 0; n < 20; ++n) {
        const double x = n + 1.0;
        // Inputs run 1, 2, 3, …, so the sample from five steps back is x - 5. At n = 7, x is 8 and
        // the delayed sample is 3, so the expected output is 0.75 * 8 + 0.25 * 3 = 6.75.
        const double delayed = n >= 5 ? x - 5.0 : 0.0;
        EXPECT_DOUBLE_EQ(unit.process(x), 0.75 * x + 0.25 * delayed) << "step " << n;
        EXPECT_DOUBLE_EQ(unit.currentDelayMs, 5.0);
    }
}

TEST(ModulatedDelayUnit, VibratoIgnoresFeedbackButTakesMix) {
    ModulatedDelayUnit unit(1000, 1024, 2000, ModulatedDelayUnit::Chorus);
    unit.setFeedback(0.3);
    unit.setMode(ModulatedDelayUnit::Vibrato);
    // Switching to vibrato zeroes the line's feedback and sets its mix to 1.0, while the unit
    // keeps the 0.3 it was given.
    EXPECT_DOUBLE_EQ(unit.getDelayLine().feedback, 0.0);
    EXPECT_DOUBLE_EQ(unit.getDelayLine().mix, 1.0);
    // In vibrato a new feedback value reaches neither the unit's stored value nor the line.
    unit.setFeedback(0.9);
    EXPECT_DOUBLE_EQ(unit.feedback, 0.3);
    EXPECT_DOUBLE_EQ(unit.getDelayLine().feedback, 0.0);
    unit.setMix(0.4);
    EXPECT_DOUBLE_EQ(unit.getDelayLine().mix, 0.4);
}

TEST(ModulatedDelayUnit, SetupClearsAndResizesOnlyForANewRate) {
    ModulatedDelayUnit unit(1000, 1024, 2000, ModulatedDelayUnit::Chorus);
    for (int n = 0; n < 50; ++n)
        unit.process(1.0);
    // Setup at the same rate keeps the 2000-sample buffer but empties it, so the 50 ones written
    // above no longer come back.
    unit.setup(1000, 0.18, 0.0, WavetableLfo::Sine, 0, 0.0, 0.5, ModulatedDelayUnit::Chorus);
    EXPECT_EQ(unit.getDelayLine().getBufferLength(), 2000);
    EXPECT_DOUBLE_EQ(unit.process(0.0), 0.0);  // contents cleared

    unit.setup(48000, 0.18, 0.5, WavetableLfo::Sine, 0, 0.0, 0.5, ModulatedDelayUnit::Chorus);
    // A new rate resizes the buffer to twice the rate in samples and hands the rate to the line.
    EXPECT_EQ(unit.delayBufferLength, 96000);
    EXPECT_EQ(unit.getDelayLine().getBufferLength(), 96000);
    EXPECT_EQ(unit.getDelayLine().getSampleRate(), 48000);
}

// The oscillator must count at the new rate too, so that the rate in hertz
// is what is heard at every sample rate.
TEST(ModulatedDelayUnit, SetupGivesTheOscillatorTheNewSampleRate) {
    ModulatedDelayUnit unit(44100, 1024, 88200, ModulatedDelayUnit::Chorus);
    for (int rate : {48000, 96000, 22050}) {
        unit.setup(rate, 0.5, 0.5, WavetableLfo::Sine, 0, 0.0, 0.5, ModulatedDelayUnit::Chorus);
        EXPECT_EQ(unit.getLfo().sampleRate, rate);
        // The step is table length times rate over sample rate. At 48000 Hz that is 1024 * 0.5 /
        // 48000, about 0.0107 table entries per sample.
        EXPECT_DOUBLE_EQ(unit.getLfo().getIncrement(), 1024.0 * 0.5 / rate);
    }
}

TEST(ModulatedDelayUnit, QuadratureOutputSweepsAQuarterCycleAhead) {
    ModulatedDelayUnit main(1000, 1024, 2000, ModulatedDelayUnit::Chorus);
    ModulatedDelayUnit ahead(1000, 1024, 2000, ModulatedDelayUnit::Chorus);
    ahead.outputSelect = 1;
    // 256 and 512 are a quarter of the 1024-entry table apart. The loop checks that the unit
    // reading outputSelect 1 gives the same delay as this one at every step.
    main.getLfo().setPhases(256.0, 512.0);  // main now where 'ahead' starts reading
    for (int n = 0; n < 10; ++n) {
        main.process(0.0);
        ahead.process(0.0);
        EXPECT_DOUBLE_EQ(main.currentDelayMs, ahead.currentDelayMs);
    }
}

TEST(ModulatedDelayUnit, SweepsWithASineUntilTheFirstSetup) {
    ModulatedDelayUnit unit(1000, 1024, 2000, ModulatedDelayUnit::Chorus);
    EXPECT_EQ(unit.waveform, WavetableLfo::Triangle);
    EXPECT_EQ(unit.getLfo().getWaveform(), WavetableLfo::Sine);
    unit.getLfo().setPhases(128.0, 384.0);  // an eighth of a cycle: sine and triangle differ
    unit.process(0.0);
    // 128 of 1024 entries is an eighth of a cycle, so the sine reads sin(pi/4), about 0.707,
    // mapped to 0..1 as about 0.854. The expected delay is then 5 + 0.5 * 0.854 * 25, about 10.67
    // ms.
    const double sweep = 0.5 * (std::sin(M_PI / 4.0) + 1.0);
    EXPECT_DOUBLE_EQ(unit.currentDelayMs, 0.5 * sweep * 25.0 + 5.0);

    // Only setup hands the unit's waveform to the oscillator.
    unit.setup(1000, 0.18, 0.5, WavetableLfo::Triangle, 0, 0.0, 0.5, ModulatedDelayUnit::Chorus);
    EXPECT_EQ(unit.getLfo().getWaveform(), WavetableLfo::Triangle);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dsp/forceinline.h"

// Low-frequency oscillator reading precomputed one-cycle tables with linear
// interpolation. Each step gives the main output and a quadrature output a
// quarter cycle ahead. All trigonometry happens at construction.
class WavetableLfo {
public:
    enum Waveform : int32_t { Sine = 0, Sawtooth = 1, Triangle = 2, Square = 3 };

    struct Outputs {
        double main;
        double quadrature;
    };

    WavetableLfo(int32_t tableLength, int32_t sampleRate, double frequency, int32_t polarity);
    ~WavetableLfo();
    WavetableLfo(const WavetableLfo&) = delete;
    WavetableLfo& operator=(const WavetableLfo&) = delete;

    // increment = N × frequency ÷ sampleRate; the phases keep their place.
    void recomputeIncrement();

    // Values at the current positions, then one step forward.
    Outputs readAndAdvance() {
        Outputs out{readAt(phase), readAt(quadPhase)};
        advance();
        out.main = shape(out.main);
        out.quadrature = shape(out.quadrature);
        return out;
    }

    // The main output alone, for owners that do not use the quadrature one;
    // both positions still advance, so the two calls stay interchangeable.
    BRISVAN_FORCE_INLINE double readMainAndAdvance() {
        const double main = readAt(phase);
        advance();
        return shape(main);
    }

    // The reading state, copied out for loops that step the oscillator
    // inline (kept in registers); restore() puts it back. next() is
    // readMainAndAdvance().
    struct Cursor {
        const double* table;
        double length;
        double step;
        double phase;
        double quadPhase;
        bool invert;
        bool unipolar;
        // The smallest and largest value in the table.
        double lowest;
        double highest;

        BRISVAN_FORCE_INLINE double next() {
            const int32_t base = static_cast<int32_t>(phase);
            const double weight = phase - base;
            double value = (1.0 - weight) * table[base] + weight * table[base + 1];
            phase += step;
            if (phase >= length)
                phase -= length;
            quadPhase += step;
            if (quadPhase >= length)
                quadPhase -= length;
            if (invert)
                value = -value;
            if (unipolar)
                value = (value + 1.0) * 0.5;
            return value;
        }
    };
    Cursor cursor() const {
        return Cursor{activeTable, lengthAsDouble, increment, phase, quadPhase, invert, polarity == 1,
                      lowestValues[activeIndex], highestValues[activeIndex]};
    }
    void restore(const Cursor& moved) {
        phase = moved.phase;
        quadPhase = moved.quadPhase;
    }

    // n steps at once: out[i] is what the i-th readMainAndAdvance() (or,
    // with quadrature set, the i-th readAndAdvance().quadrature) would give.
    void readBlock(double* out, uint32_t n, bool quadrature);

    int32_t getTableLength() const { return tableLength; }
    double getPhase() const { return phase; }
    double getQuadPhase() const { return quadPhase; }
    double getIncrement() const { return increment; }
    // Places the read positions (wrapped into the table); used by tests and
    // by owners that want a defined starting point.
    void setPhases(double mainPhase, double quadraturePhase);

    const double* sineTable() const { return sine; }
    const double* sawTable() const { return saw; }
    const double* triangleTable() const { return triangle; }
    const double* squareTable() const { return square; }
    const double* bandLimitedSawTable() const { return bandLimitedSaw; }
    const double* bandLimitedTriangleTable() const { return bandLimitedTriangle; }
    const double* bandLimitedSquareTable() const { return bandLimitedSquare; }

    // Shape: 0 sine, 1 sawtooth, 2 triangle, 3 square; any other value
    // reads the sine table.
    void setWaveform(int32_t value) {
        waveform = value;
        selectTable();
    }
    int32_t getWaveform() const { return waveform; }
    // Non-zero: the additive tables for saw, triangle and square.
    void setBandLimited(int32_t value) {
        bandLimited = value;
        selectTable();
    }
    int32_t getBandLimited() const { return bandLimited; }

    int32_t sampleRate;
    double frequency;  // after a change, call recomputeIncrement()
    bool invert = false;
    int32_t polarity;  // 1: unipolar 0..1, otherwise bipolar -1..1

private:
    // Every table carries one extra entry equal to its first, so the
    // interpolation never needs to wrap.
    double readAt(double position) const {
        const int32_t base = static_cast<int32_t>(position);
        const double weight = position - base;
        return (1.0 - weight) * activeTable[base] + weight * activeTable[base + 1];
    }
    void advance() {
        phase += increment;
        if (phase >= lengthAsDouble)
            phase -= lengthAsDouble;
        quadPhase += increment;
        if (quadPhase >= lengthAsDouble)
            quadPhase -= lengthAsDouble;
    }
    double shape(double value) const {
        if (invert)
            value = -value;
        if (polarity == 1)
            value = (value + 1.0) * 0.5;
        return value;
    }
    void selectTable();
    double wrapPhase(double position) const;

    int32_t waveform = Sine;
    int32_t bandLimited = 0;
    const double* activeTable = nullptr;  // allTables()[activeIndex]

    int32_t tableLength;
    double lengthAsDouble;
    double* sine = nullptr;
    double* saw = nullptr;
    double* triangle = nullptr;
    double* square = nullptr;
    double* bandLimitedSaw = nullptr;
    double* bandLimitedTriangle = nullptr;
    double* bandLimitedSquare = nullptr;
    // The tables by index, and each one's extremes.
    enum TableIndex : size_t {
        kSineTable,
        kSawTable,
        kTriangleTable,
        kSquareTable,
        kBandLimitedSawTable,
        kBandLimitedTriangleTable,
        kBandLimitedSquareTable,
        kTableCount
    };
    using Tables = std::array<double*, kTableCount>;
    Tables allTables() const {
        return {sine, saw, triangle, square, bandLimitedSaw, bandLimitedTriangle, bandLimitedSquare};
    }
    TableIndex activeIndex = kSineTable;
    double lowestValues[kTableCount] = {};
    double highestValues[kTableCount] = {};
    double phase = 0.0;
    double quadPhase = 0.0;
    double increment = 0.0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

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
        const double* table = selectedTable();
        const int32_t base = static_cast<int32_t>(phase);
        const double weight = phase - base;
        const int32_t next = base + 1 <= tableLength - 1 ? base + 1 : 0;
        const int32_t quadBase = static_cast<int32_t>(quadPhase);
        const double quadWeight = quadPhase - quadBase;
        const int32_t quadNext = quadBase + 1 <= tableLength - 1 ? quadBase + 1 : 0;

        Outputs out{(1.0 - weight) * table[base] + weight * table[next],
                    (1.0 - quadWeight) * table[quadBase] + quadWeight * table[quadNext]};

        phase += increment;
        if (phase >= lengthAsDouble)
            phase -= lengthAsDouble;
        quadPhase += increment;
        if (quadPhase >= lengthAsDouble)
            quadPhase -= lengthAsDouble;

        if (invert) {
            out.main = -out.main;
            out.quadrature = -out.quadrature;
        }
        if (polarity == 1) {
            out.main = (out.main + 1.0) * 0.5;
            out.quadrature = (out.quadrature + 1.0) * 0.5;
        }
        return out;
    }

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

    int32_t sampleRate;
    double frequency;
    bool invert = false;
    int32_t waveform = Sine;  // any value other than 0..3 reads the sine table
    int32_t bandLimited = 0;  // non-zero: additive tables for saw, triangle, square
    int32_t polarity;         // 1: unipolar 0..1, otherwise bipolar -1..1

private:
    const double* selectedTable() const {
        switch (waveform) {
        case Sawtooth: return bandLimited ? bandLimitedSaw : saw;
        case Triangle: return bandLimited ? bandLimitedTriangle : triangle;
        case Square: return bandLimited ? bandLimitedSquare : square;
        default: return sine;
        }
    }
    double wrapPhase(double position) const;

    int32_t tableLength;
    double lengthAsDouble;
    double* sine = nullptr;
    double* saw = nullptr;
    double* triangle = nullptr;
    double* square = nullptr;
    double* bandLimitedSaw = nullptr;
    double* bandLimitedTriangle = nullptr;
    double* bandLimitedSquare = nullptr;
    double phase = 0.0;
    double quadPhase = 0.0;
    double increment = 0.0;
};

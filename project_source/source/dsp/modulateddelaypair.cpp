// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/modulateddelaypair.h"

#include <algorithm>
#include <cmath>

#include "dsp/delayline.h"
#include "dsp/wavetablelfo.h"

namespace {

// Bounds in samples on the delays a unit can ask for; prepare() merges both units' bounds so that
// staysInside() can test one write position against them.
struct Reach {
    double least;
    double most;
};

// The shortest and longest delay, in samples, that a unit can ask for
// whatever its oscillator's position, with a sample of slack either way (the
// loop's rounding moves a delay by far less); no delay at all when a
// setting is not a number, which keeps the checks on.
// perMs: the line's samples per millisecond; longest: its longest delay.
Reach reachOf(const ModulatedDelayUnit& unit, const WavetableLfo::Cursor& sweep, double perMs, double longest) {
    // The loop maps the sweep from [-1, 1] to [0, 1] as (s + 1) * 0.5 and scales it by this swing,
    // so the table's extremes give the extremes of the delay. For example, depth 0.5, min 5 ms,
    // max 20 ms and offset 2 ms give a swing of 7.5 and a base of 7; at 48 samples per ms that is
    // a = 336 and b = 696.
    const double swing = unit.depth * (unit.maxDelayMs - unit.minDelayMs);
    const double atLowest = swing * ((sweep.lowest + 1.0) * 0.5);
    const double atHighest = swing * ((sweep.highest + 1.0) * 0.5);
    const double base = unit.minDelayMs + unit.offsetMs;
    // min and max are taken because the swing is negative when the depth is negative or maxDelayMs
    // is below minDelayMs.
    const double a = perMs * (std::min(atLowest, atHighest) + base);
    const double b = perMs * (std::max(atLowest, atHighest) + base);  // a > b when perMs < 0
    // One sample, plus a part in a billion of the largest sum the terms could reach, covers the
    // rounding in the loop's per-sample arithmetic.
    const double slack =
        1.0 + std::fabs(perMs) * (std::fabs(swing) + std::fabs(unit.minDelayMs) + std::fabs(unit.offsetMs)) * 1e-9;
    if (std::isnan(a) || std::isnan(b))
        return Reach{0.0, 0.0};
    // The loop clamps every delay to the buffer's length.
    const double least = std::min(std::min(a, b) - slack, longest);
    const double most = std::min(std::max(a, b) + slack, longest);
    // A second check is needed because an infinite bound minus an infinite slack gives NaN.
    if (std::isnan(least) || std::isnan(most))
        return Reach{0.0, 0.0};
    return Reach{least, most};
}

}  // namespace

void ModulatedDelayPair::prepare(const ModulatedDelayUnit& first, const ModulatedDelayUnit& second,
                                 Settings& settings) {
    // The cursors supply the table, step and flags; their phases are left out because they change
    // every frame.
    const WavetableLfo::Cursor sweep0 = first.getLfo().cursor();
    const WavetableLfo::Cursor sweep1 = second.getLfo().cursor();
    // The chorus core's set-up; the loop has these options built in.
    const auto fits = [](const ModulatedDelayUnit& unit, const WavetableLfo::Cursor& sweep) {
        return unit.outputSelect != 1 && unit.mode != ModulatedDelayUnit::Vibrato && !sweep.invert &&
               sweep.unipolar;
    };
    // One unit passed twice cannot fill two lanes: both lanes would start from the same state,
    // whereas stepping that unit twice feeds the first step into the second.
    settings.fits = &first != &second && fits(first, sweep0) && fits(second, sweep1);
    // When the units do not fit, the other fields stay unset; processFrames() then steps the units
    // one after the other and does not read them.
    if (!settings.fits)
        return;

    const DelayLine& line0 = first.getDelayLine();
    const DelayLine& line1 = second.getDelayLine();
    // These are raw pointers into the lines' buffers, so the settings go stale when a buffer
    // changes.
    settings.stored[0] = line0.buffer;
    settings.stored[1] = line1.buffer;
    settings.length[0] = line0.bufferLength;
    settings.length[1] = line1.bufferLength;
    SweepBatch::Voices& v = settings.sweep;
    // The initializer is positional, so it must follow the field order of SweepBatch::Voices. The
    // range is max minus min, as used in run()'s ms = depth * sweep * range + lowest + offset.
    v = SweepBatch::Voices{{sweep0.table, sweep1.table},
                           {sweep0.length, sweep1.length},
                           {sweep0.step, sweep1.step},
                           {},  // the phases move: each batch fills them in
                           {},
                           {first.depth, second.depth},
                           {first.maxDelayMs - first.minDelayMs, second.maxDelayMs - second.minDelayMs},
                           {first.minDelayMs, second.minDelayMs},
                           {first.offsetMs, second.offsetMs},
                           {line0.samplesPerMs, line1.samplesPerMs},
                           {line0.longestDelay, line1.longestDelay}};
    settings.feedback[0] = line0.feedback;
    settings.feedback[1] = line1.feedback;
    settings.wet[0] = line0.mix;
    settings.wet[1] = line1.mix;
    const Reach reach0 = reachOf(first, sweep0, line0.samplesPerMs, line0.longestDelay);
    const Reach reach1 = reachOf(second, sweep1, line1.samplesPerMs, line1.longestDelay);
    // Runs with a shared write position test both lanes against one pair of bounds, so the bounds
    // are the union of the two reaches.
    settings.leastDelay = std::min(reach0.least, reach1.least);
    settings.mostDelay = std::max(reach0.most, reach1.most);
}

void ModulatedDelayPair::load(const ModulatedDelayUnit& first, const ModulatedDelayUnit& second, State& s) {
    const WavetableLfo& lfo0 = first.getLfo();
    const WavetableLfo& lfo1 = second.getLfo();
    const DelayLine& line0 = first.getDelayLine();
    const DelayLine& line1 = second.getDelayLine();
    s.write[0] = line0.writeIndex;
    s.write[1] = line1.writeIndex;
    s.phase = DoublePair(lfo0.getPhase(), lfo1.getPhase());
    s.quadPhase = DoublePair(lfo0.getQuadPhase(), lfo1.getQuadPhase());
    s.ms = DoublePair(line0.delayMs, line1.delayMs);
    s.delay = DoublePair(line0.delaySamples, line1.delaySamples);
    s.result = DoublePair(line0.lastOutput, line1.lastOutput);
}

void ModulatedDelayPair::store(const State& s, ModulatedDelayUnit& first, ModulatedDelayUnit& second) {
    // The current cursor is copied so that only its phases are replaced before restore(); the
    // table, step and flags are kept.
    WavetableLfo::Cursor moved0 = first.getLfo().cursor();
    WavetableLfo::Cursor moved1 = second.getLfo().cursor();
    moved0.phase = s.phase.first();
    moved1.phase = s.phase.second();
    moved0.quadPhase = s.quadPhase.first();
    moved1.quadPhase = s.quadPhase.second();
    first.getLfo().restore(moved0);
    second.getLfo().restore(moved1);

    DelayLine& line0 = first.getDelayLine();
    DelayLine& line1 = second.getDelayLine();
    line0.delayMs = s.ms.first();
    line1.delayMs = s.ms.second();
    line0.delaySamples = s.delay.first();
    line1.delaySamples = s.delay.second();
    // The whole part of the delay is truncated again from the stored delay, as each lane's step
    // derived it.
    DoublePair::Int32s whole;
    s.delay.truncated(whole);
    line0.wholeDelaySamples = whole.first;
    line1.wholeDelaySamples = whole.second;
    line0.writeIndex = s.write[0];
    line1.writeIndex = s.write[1];
    line0.lastOutput = s.result.first();
    line1.lastOutput = s.result.second();

    // The unit keeps its own copies of the current delay and the last output, apart from the
    // line's, so both are set.
    first.currentDelayMs = s.ms.first();
    second.currentDelayMs = s.ms.second();
    first.lastOutput = s.result.first();
    second.lastOutput = s.result.second();
}

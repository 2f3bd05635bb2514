// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "dsp/doublepair.h"
#include "dsp/forceinline.h"
#include "dsp/modulateddelayunit.h"
#include "dsp/sweepbatch.h"

// Two modulated delay units stepped together, one per lane of a DoublePair:
// both oscillators, both delay computations and both delay-line steps run
// as one instruction stream. Each lane does the operations of
// ModulatedDelayUnit::process() in the same order, so the results, and the
// units' state afterwards, are bit for bit those of stepping each unit on
// its own.
class ModulatedDelayPair {
public:
    // Both units' settings as the lanes take them: what does not move from
    // frame to frame. Made by prepare() and good until a setting of either
    // unit (rate, depth, feedback, mix, offset, waveform, mode, sample rate,
    // buffer) changes, so that a caller running many short blocks reads
    // them once.
    struct Settings {
        // Whether the units fit the lanes: set up as the chorus core sets
        // them up (unipolar sweep, not inverted, from the main oscillator
        // output, offset added), and two of them. Units that do not are
        // stepped one after the other.
        bool fits = false;
        double* stored[2];
        int32_t length[2];
        // The oscillators and delays; its phases are filled in at each
        // batch of frames.
        SweepBatch::Voices sweep;
        double feedback[2];
        double wet[2];
        // Every delay either lane can ask for with these settings lies in
        // [leastDelay, mostDelay] samples (rounding allowed for).
        double leastDelay;
        double mostDelay;
    };

    static void prepare(const ModulatedDelayUnit& first, const ModulatedDelayUnit& second, Settings& settings);

    // Steps both units n times. Frame i takes the inputs from input(i), a
    // DoublePair with the first unit's input in its first lane, and hands
    // the results to output(i, results). `settings` come from prepare() on
    // these two units after their last change of settings.
    template <typename Input, typename Output>
    static void processFrames(ModulatedDelayUnit& first, ModulatedDelayUnit& second, Settings& settings,
                              uint32_t n, Input input, Output output);
    // The same with the settings read afresh.
    template <typename Input, typename Output>
    static void processFrames(ModulatedDelayUnit& first, ModulatedDelayUnit& second, uint32_t n,
                              Input input, Output output) {
        Settings settings;
        prepare(first, second, settings);
        processFrames(first, second, settings, n, input, output);
    }

private:
    // Both units' moving state, one lane each; loaded before a run, stored
    // after.
    struct State {
        explicit State(Settings& laneSettings) : settings(laneSettings) {}  // the rest: load()
        Settings& settings;
        int32_t write[2];
        DoublePair phase;
        DoublePair quadPhase;
        DoublePair ms;
        DoublePair delay;
        DoublePair result;
    };
    struct Taps {
        double newer;  // `whole` samples before the write position
        double older;  // one sample before that
    };

    static void load(const ModulatedDelayUnit& first, const ModulatedDelayUnit& second, State& state);
    static void store(const State& state, ModulatedDelayUnit& first, ModulatedDelayUnit& second);
    BRISVAN_FORCE_INLINE static Taps readTaps(const double* stored, int32_t length, int32_t write,
                                              int32_t whole) {
        int32_t read = write - whole;
        if (read < 0)
            read += length;
        int32_t previous = read - 1;
        if (previous < 0)
            previous += length;
        return Taps{stored[read], stored[previous]};
    }
    // kSameWrite: both lines have one length and write at the same slot,
    // as they do from the core's reset on; one index then serves both.
    // kInside (with kSameWrite): every delay of the run is at least one
    // sample, no read reaches back past the start of the buffer and no
    // write passes its end, so the reads and writes need no checks.
    template <bool kSameWrite, bool kInside, typename Input, typename Output>
    static void run(State& s, uint32_t n, Input& input, Output& output);
    // The kSameWrite case in spans that end where the write position
    // wraps, each without checks where the settings allow it.
    template <typename Input, typename Output>
    static void runInSpans(State& s, uint32_t n, Input& input, Output& output);
    // Whether a run from write position `write` may go without checks.
    static bool staysInside(const Settings& settings, int32_t write) {
        return settings.leastDelay >= 1.0 && static_cast<double>(write) >= settings.mostDelay + 1.0;
    }
    // The kSameWrite case in runs whose sweeps are computed ahead in vectors
    // wider than a pair (SweepBatch), each run within one pass of the write
    // position.
    template <typename Input, typename Output>
    static void runInBatches(State& s, uint32_t n, Input& input, Output& output);
    // One such run of n frames; false, with nothing done, when the run
    // needs what only run() handles: a delay under one sample, or reads
    // that wrap around the start of the buffer.
    template <typename Input, typename Output>
    static bool runBatch(State& s, uint32_t n, SweepBatch& batch, Input& input, Output& output);
};

template <typename Input, typename Output>
void ModulatedDelayPair::processFrames(ModulatedDelayUnit& first, ModulatedDelayUnit& second,
                                       Settings& settings, uint32_t n, Input input, Output output) {
    if (n == 0)
        return;
    if (!settings.fits) {
        for (uint32_t i = 0; i < n; ++i) {
            const DoublePair x = input(i);
            const double a = first.process(x.first());
            output(i, DoublePair(a, second.process(x.second())));
        }
        return;
    }
    State s(settings);
    load(first, second, s);
    const bool sameWrite = settings.length[0] == settings.length[1] && s.write[0] == s.write[1];
    if (sameWrite && SweepBatch::widerVectorsInUse())
        runInBatches(s, n, input, output);
    else if (sameWrite)
        runInSpans(s, n, input, output);
    else
        run<false, false>(s, n, input, output);
    store(s, first, second);
}

// The arithmetic is WavetableLfo::Cursor::next() (unipolar), the unit's
// delay and DelayLine::processBlock's step, in their order.
template <bool kSameWrite, bool kInside, typename Input, typename Output>
void ModulatedDelayPair::run(State& s, uint32_t n, Input& input, Output& output) {
    static_assert(kSameWrite || !kInside, "runs without checks share one write position");
    // Everything in locals, so that it stays in registers: the output's
    // stores could otherwise alias the state.
    const DoublePair zero = DoublePair::both(0.0);
    const DoublePair one = DoublePair::both(1.0);
    const DoublePair half = DoublePair::both(0.5);
    const Settings& settings = s.settings;
    const SweepBatch::Voices& voices = settings.sweep;
    const DoublePair tableLength = DoublePair::load(voices.tableLength);
    const DoublePair lfoStep = DoublePair::load(voices.step);
    const DoublePair depth = DoublePair::load(voices.depth);
    const DoublePair range = DoublePair::load(voices.range);
    const DoublePair lowest = DoublePair::load(voices.lowest);
    const DoublePair offset = DoublePair::load(voices.offset);
    const DoublePair perMs = DoublePair::load(voices.perMs);
    const DoublePair longest = DoublePair::load(voices.longest);
    const DoublePair feedback = DoublePair::load(settings.feedback);
    const DoublePair wet = DoublePair::load(settings.wet);
    const DoublePair dry = one - wet;
    const double* const table0 = voices.table[0];
    const double* const table1 = voices.table[1];
    double* const stored0 = settings.stored[0];
    double* const stored1 = settings.stored[1];
    const int32_t length0 = settings.length[0];
    const int32_t length1 = kSameWrite ? length0 : settings.length[1];
    int32_t write0 = s.write[0];
    int32_t write1 = s.write[1];
    DoublePair phase = s.phase;
    DoublePair quadPhase = s.quadPhase;
    DoublePair ms = s.ms;
    DoublePair delay = s.delay;
    DoublePair result = s.result;
    for (uint32_t i = 0; i < n; ++i) {
        const DoublePair x = input(i);

        DoublePair::Int32s base;
        const DoublePair weight = phase - phase.truncated(base);
        const DoublePair below(table0[base.first], table1[base.second]);
        const DoublePair above(table0[base.first + 1], table1[base.second + 1]);
        const DoublePair sweep = ((one - weight) * below + weight * above + one) * half;
        phase = phase + lfoStep;
        phase = DoublePair::subtractWhere(phase >= tableLength, phase, tableLength);
        quadPhase = quadPhase + lfoStep;
        quadPhase = DoublePair::subtractWhere(quadPhase >= tableLength, quadPhase, tableLength);

        ms = depth * sweep * range + lowest + offset;
        delay = DoublePair::greaterOr(perMs * ms, zero);
        delay = DoublePair::lessOr(delay, longest);
        DoublePair::Int32s whole;
        const DoublePair frac = delay - delay.truncated(whole);

        DoublePair delayed;
        if (kInside) {
            const double* const newer0 = stored0 + (write0 - whole.first);
            const double* const newer1 = stored1 + (write0 - whole.second);
            delayed = frac * DoublePair(newer0[-1], newer1[-1]) + (one - frac) * DoublePair(*newer0, *newer1);
            (x + feedback * delayed).store(&stored0[write0], &stored1[write0]);
            ++write0;
        } else {
            if (kSameWrite)
                write1 = write0;
            const Taps taps0 = readTaps(stored0, length0, write0, whole.first);
            const Taps taps1 = readTaps(stored1, length1, write1, whole.second);
            DoublePair newer(taps0.newer, taps1.newer);
            const DoublePair older(taps0.older, taps1.older);
            const DoublePair underOneSample = delay < one;
            const bool anyUnderOneSample = underOneSample.any();
            if (anyUnderOneSample) {
                // The read slot is the write slot, holding the oldest sample:
                // the current input stands in for it.
                newer = DoublePair::select(underOneSample, x, newer);
            }
            delayed = frac * older + (one - frac) * newer;
            if (anyUnderOneSample)
                delayed = DoublePair::select(delay == zero, x, delayed);

            (x + feedback * delayed).store(&stored0[write0], &stored1[write1]);
            write0 = write0 + 1 < length0 ? write0 + 1 : 0;
            if (!kSameWrite)
                write1 = write1 + 1 < length1 ? write1 + 1 : 0;
        }
        result = dry * x + wet * delayed;
        output(i, result);
    }
    if (kInside && write0 == length0)
        write0 = 0;
    s.write[0] = write0;
    s.write[1] = kSameWrite ? write0 : write1;
    s.phase = phase;
    s.quadPhase = quadPhase;
    s.ms = ms;
    s.delay = delay;
    s.result = result;
}

template <typename Input, typename Output>
void ModulatedDelayPair::runInSpans(State& s, uint32_t n, Input& input, Output& output) {
    uint32_t done = 0;
    while (done < n) {
        const int32_t write = s.write[0];
        const uint32_t untilWrap = static_cast<uint32_t>(s.settings.length[0] - write);
        const uint32_t count = n - done < untilWrap ? n - done : untilWrap;
        auto spanInput = [&](uint32_t i) BRISVAN_LAMBDA_FORCE_INLINE { return input(done + i); };
        auto spanOutput = [&](uint32_t i, DoublePair result) BRISVAN_LAMBDA_FORCE_INLINE {
            output(done + i, result);
        };
        if (staysInside(s.settings, write))
            run<true, true>(s, count, spanInput, spanOutput);
        else
            run<true, false>(s, count, spanInput, spanOutput);
        done += count;
    }
}

template <typename Input, typename Output>
void ModulatedDelayPair::runInBatches(State& s, uint32_t n, Input& input, Output& output) {
    SweepBatch batch;
    uint32_t done = 0;
    while (done < n) {
        const uint32_t untilWrap = static_cast<uint32_t>(s.settings.length[0] - s.write[0]);
        uint32_t count = n - done < SweepBatch::kMaxFrames ? n - done : SweepBatch::kMaxFrames;
        count = count < untilWrap ? count : untilWrap;
        auto runInput = [&](uint32_t i) BRISVAN_LAMBDA_FORCE_INLINE { return input(done + i); };
        auto runOutput = [&](uint32_t i, DoublePair result) BRISVAN_LAMBDA_FORCE_INLINE {
            output(done + i, result);
        };
        if (!runBatch(s, count, batch, runInput, runOutput))
            run<true, false>(s, count, runInput, runOutput);
        done += count;
    }
}

// The rest of run()'s step once the sweeps are known: read, interpolate,
// store with feedback, mix.
template <typename Input, typename Output>
bool ModulatedDelayPair::runBatch(State& s, uint32_t n, SweepBatch& batch, Input& input, Output& output) {
    Settings& settings = s.settings;
    s.phase.store(settings.sweep.phase);
    s.quadPhase.store(settings.sweep.quadPhase);
    SweepBatch::compute(settings.sweep, n, batch);

    const int32_t write = s.write[0];
    for (int v = 0; v < 2; ++v) {
        // At least one whole sample: the read slot is never the write slot.
        // And the older of the two read slots never lies before the start.
        if (!(batch.shortest[v] >= 1.0) || !(static_cast<double>(write) >= batch.longest[v] + 1.0))
            return false;
    }

    // Everything in locals, so that it stays in registers.
    const DoublePair one = DoublePair::both(1.0);
    const DoublePair feedback = DoublePair::load(settings.feedback);
    const DoublePair wet = DoublePair::load(settings.wet);
    const DoublePair dry = one - wet;
    const double* const frac = batch.frac;
    const double* const rest = batch.rest;
    const int32_t* const whole = batch.whole;
    double* const at0 = settings.stored[0] + write;
    double* const at1 = settings.stored[1] + write;
    DoublePair result = s.result;
    for (uint32_t i = 0; i < n; ++i) {
        const DoublePair x = input(i);
        const ptrdiff_t read0 = static_cast<ptrdiff_t>(i) - whole[2 * i];
        const ptrdiff_t read1 = static_cast<ptrdiff_t>(i) - whole[2 * i + 1];
        const DoublePair newer(at0[read0], at1[read1]);
        const DoublePair older(at0[read0 - 1], at1[read1 - 1]);
        const DoublePair delayed = DoublePair::load(frac + 2 * i) * older + DoublePair::load(rest + 2 * i) * newer;
        (x + feedback * delayed).store(&at0[i], &at1[i]);
        result = dry * x + wet * delayed;
        output(i, result);
    }

    const uint32_t last = 2 * (n - 1);
    const int32_t next = write + static_cast<int32_t>(n);
    s.write[0] = next < settings.length[0] ? next : 0;
    s.write[1] = s.write[0];
    s.phase = DoublePair::load(batch.phase);
    s.quadPhase = DoublePair::load(batch.quadPhase);
    s.ms = DoublePair::load(batch.ms + last);
    // Whole part plus fraction gives the clamped delay back exactly.
    s.delay = DoublePair(whole[last] + frac[last], whole[last + 1] + frac[last + 1]);
    s.result = result;
    return true;
}

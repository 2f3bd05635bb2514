// SPDX-License-Identifier: GPL-3.0-or-later
// PluginCore::renderBuffer at 48 kHz, stereo, 512-frame blocks, chorus on,
// against the hand-written floor loop of the same per-frame math.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "floorchorus.h"
#include "pluginkernel/plugincore.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr uint32_t kBlock = 512;
constexpr double kFeedbackPercent = 30.0;

struct Signal {
    Signal() : left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock) {
        for (uint32_t i = 0; i < kBlock; ++i) {
            left[i] = static_cast<float>(0.5 * std::sin(6.283185307179586 * 440.0 * i / kSampleRate));
            right[i] = static_cast<float>(0.4 * std::sin(6.283185307179586 * 660.0 * i / kSampleRate));
            // The kernel takes samples below 1e-12 as silence; the test
            // signal holds none, so that both cases hear the same input.
            for (float* sample : {&left[i], &right[i]})
                if (std::fabs(*sample) < 1e-12f)
                    *sample = 0.0f;
        }
    }
    std::vector<float> left, right, outLeft, outRight;
};

// A kernel as the shell drives it, chorus switched on and synced.
class KernelCase {
public:
    KernelCase() {
        ResetRequest request;
        request.sampleRate = kSampleRate;
        core.resetProcessing(request);
        core.setParameterValue(PluginCore::kOffOn, 1.0);
        core.setParameterValue(PluginCore::kFeedback, kFeedbackPercent);
        core.setParameterValue(PluginCore::kFeedbackR, kFeedbackPercent);
        // Into the units now rather than at the fourth call: both cases
        // then start from the same state.
        core.syncBoundVariables();
        inputs[0] = signal.left.data();
        inputs[1] = signal.right.data();
        outputs[0] = signal.outLeft.data();
        outputs[1] = signal.outRight.data();
        block.inputs = inputs;
        block.outputs = outputs;
        block.inputCount = block.outputCount = 2;
        block.frameCount = kBlock;
        block.hostTime = &time;
        // No MIDI queue: the shell hands none for a block without MIDI.
    }
    void renderBlock() { core.renderBuffer(block); }
    const Signal& output() const { return signal; }

private:
    PluginCore core;
    Signal signal;
    HostTimeInfo time;
    AudioBlockInfo block;
    const float* inputs[2] = {};
    float* outputs[2] = {};
};

// The floor with the kernel's settings as the units see them: the
// parameters' 32-bit values times the kernel's factors.
FloorChorus::Settings kernelSettings() {
    auto stored = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    return FloorChorus::Settings{kSampleRate,
                                 stored(0.18),
                                 stored(50.0) * PluginCore::kDepthFactor,
                                 stored(kFeedbackPercent) * PluginCore::kFeedbackFactor,
                                 stored(50.0) * PluginCore::kWetMixFactor,
                                 1.0};
}

class FloorCase {
public:
    FloorCase() : chorus(kernelSettings()) {}
    void renderBlock() {
        chorus.render(signal.left.data(), signal.right.data(), signal.outLeft.data(),
                      signal.outRight.data(), kBlock);
    }
    const Signal& output() const { return signal; }

private:
    FloorChorus chorus;
    Signal signal;
};

template <typename Case>
void renderBlocks(benchmark::State& state) {
    auto rendering = std::make_unique<Case>();
    for (auto _ : state) {
        rendering->renderBlock();
        benchmark::DoNotOptimize(rendering->output().outLeft.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBlock);
    // CPU seconds per stereo frame (the machine is shared: wall time
    // includes other work); printed with an SI prefix, "n" for nanoseconds.
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PluginCoreRenderBuffer(benchmark::State& state) { renderBlocks<KernelCase>(state); }
void BM_FloorLoop(benchmark::State& state) { renderBlocks<FloorCase>(state); }

BENCHMARK(BM_PluginCoreRenderBuffer);
BENCHMARK(BM_FloorLoop);

// --run kernel|floor FRAMES: renders that many frames (whole blocks) and
// prints a checksum; for instruction counts under callgrind.
template <typename Case>
int runFrames(long frames) {
    Case rendering;
    double checksum = 0.0;
    for (long done = 0; done < frames; done += kBlock) {
        rendering.renderBlock();
        checksum += rendering.output().outLeft[kBlock - 1];
    }
    std::printf("checksum %.9f\n", checksum);
    return 0;
}

// --check FRAMES: renders both and reports the largest output difference;
// the floor is the same math, so it is 0.
int checkSameOutput(long frames) {
    KernelCase kernel;
    FloorCase floor;
    double largest = 0.0;
    for (long done = 0; done < frames; done += kBlock) {
        kernel.renderBlock();
        floor.renderBlock();
        for (uint32_t i = 0; i < kBlock; ++i) {
            largest = std::max(largest, std::fabs(double(kernel.output().outLeft[i]) -
                                                  floor.output().outLeft[i]));
            largest = std::max(largest, std::fabs(double(kernel.output().outRight[i]) -
                                                  floor.output().outRight[i]));
        }
    }
    std::printf("largest difference kernel - floor over %ld frames: %g\n", frames, largest);
    return largest == 0.0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0)
        return checkSameOutput(std::atol(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0) {
        const long frames = std::atol(argv[3]);
        if (std::strcmp(argv[2], "kernel") == 0)
            return runFrames<KernelCase>(frames);
        if (std::strcmp(argv[2], "floor") == 0)
            return runFrames<FloorCase>(frames);
        std::fprintf(stderr, "usage: %s --run kernel|floor FRAMES\n", argv[0]);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

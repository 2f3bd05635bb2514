// SPDX-License-Identifier: GPL-3.0-or-later
// One stereo block at 48 kHz with the chorus on, processed through the
// built module's IAudioProcessor::process as a host calls it (empty
// parameter changes and event list, a process context), and through
// PluginCore::renderBuffer directly. The difference is the shell's cost.
// The counter instances_per_core says how many instances one core keeps up
// with in real time at that block size.
//   vst3_benchmark [Google Benchmark options]
//   vst3_benchmark --run vst3|kernel BLOCKS [FRAMES]   fixed work for callgrind
//   vst3_benchmark --memory RATE                       resident memory per instance
#include <benchmark/benchmark.h>

#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_data.h"
#include "pluginkernel/plugincore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Steinberg;

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32 kMaxBlock = 512;
constexpr double kFeedbackPercent = 30.0;

float testSample(int32 channel, int32 frame)
{
    const double frequency = channel == 0 ? 440.0 : 660.0;
    const double amplitude = channel == 0 ? 0.5 : 0.4;
    const float sample =
        static_cast<float>(amplitude * std::sin(6.283185307179586 * frequency * frame / kSampleRate));
    return std::fabs(sample) < 1e-12f ? 0.0f : sample;
}

// The module as a host drives it.
class Vst3Case
{
public:
    explicit Vst3Case(int32 blockFrames = kMaxBlock, double sampleRate = kSampleRate) : frames(blockFrames)
    {
        std::string error;
        module = vst3host::Module::load(BRISVAN_VST3_BUNDLE, error);
        vst3host::ClassEntry entry;
        if (!module || !module->findClass("Audio Module Class", entry))
            fail(error);
        plugin = vst3host::PluginInstance::create(module->factory(), entry.cid, &host, error);
        if (!plugin)
            fail(error);
        plugin->activateMainBuses();
        plugin->setNormalized(PluginCore::kOffOn, 1.0);
        for (Vst::ParamID id : {PluginCore::kFeedback, PluginCore::kFeedbackR})
            plugin->setNormalized(id, plugin->plainToNormalized(id, kFeedbackPercent));
        if (!plugin->startProcessing(sampleRate, kMaxBlock))
            fail("processing refused");
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < kMaxBlock; ++i)
                io.input(0, c)[i] = testSample(c, i);
        io.beginBlock(frames);
        left = io.output(0, 0);
        // Until the settings have been synced into the chorus units.
        for (int i = 0; i < 8; ++i)
            renderBlock();
    }

    ~Vst3Case() { plugin.reset(); }

    void renderBlock() { plugin->process(io.data()); }
    float lastLeft() { return left[frames - 1]; }

private:
    [[noreturn]] static void fail(const std::string& why)
    {
        std::fprintf(stderr, "cannot run the module: %s\n", why.c_str());
        std::exit(1);
    }

    vst3host::HostApplication host {"vst3_benchmark"};
    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::PluginInstance> plugin;
    int32 frames;
    vst3host::HostProcessData io {{2, 2}, {2}, kMaxBlock, kSampleRate};
    const float* left = nullptr;  // the output read after each block, as the kernel case reads its own
};

// The kernel alone, as the shell drives it.
class KernelCase
{
public:
    explicit KernelCase(int32 blockFrames = kMaxBlock) : frames(blockFrames)
    {
        ResetRequest request;
        request.sampleRate = kSampleRate;
        request.sampleSizeValue = 0;
        core.resetProcessing(request);
        core.setParameterValue(PluginCore::kOffOn, 1.0);
        core.setParameterValue(PluginCore::kFeedback, kFeedbackPercent);
        core.setParameterValue(PluginCore::kFeedbackR, kFeedbackPercent);
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < kMaxBlock; ++i)
                in[c][i] = testSample(c, i);
        inputs[0] = in[0];
        inputs[1] = in[1];
        outputs[0] = out[0];
        outputs[1] = out[1];
        block.inputs = inputs;
        block.outputs = outputs;
        block.inputCount = block.outputCount = 2;
        block.frameCount = static_cast<uint32_t>(frames);
        block.hostTime = &time;
        for (int i = 0; i < 8; ++i)
            renderBlock();
    }

    void renderBlock() { core.renderBuffer(block); }
    float lastLeft() { return out[0][frames - 1]; }

private:
    int32 frames;
    PluginCore core;
    HostTimeInfo time;
    AudioBlockInfo block;
    float in[2][kMaxBlock] = {};
    float out[2][kMaxBlock] = {};
    const float* inputs[2] = {};
    float* outputs[2] = {};
};

template <typename Case>
void processBlocks(benchmark::State& state)
{
    const auto frames = static_cast<int32>(state.range(0));
    auto rendering = std::make_unique<Case>(frames);
    for (auto _ : state)
    {
        rendering->renderBlock();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_block"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of audio rendered per second of CPU time.
    state.counters["instances_per_core"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frames / kSampleRate, benchmark::Counter::kIsRate);
}

void BM_Vst3Process(benchmark::State& state) { processBlocks<Vst3Case>(state); }
void BM_KernelRenderBuffer(benchmark::State& state) { processBlocks<KernelCase>(state); }

BENCHMARK(BM_Vst3Process)->Arg(64)->Arg(512);
BENCHMARK(BM_KernelRenderBuffer)->Arg(64)->Arg(512);

template <typename Case>
int runBlocks(long blocks, int32 frames)
{
    Case rendering(frames);
    double checksum = 0.0;
    for (long i = 0; i < blocks; ++i)
    {
        rendering.renderBlock();
        checksum += rendering.lastLeft();
    }
    std::printf("checksum %.9f\n", checksum);
    return 0;
}

// Resident memory of the process, in bytes.
double residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Growth of the resident memory per instance, each activated at the rate and
// run for a few blocks; the first instance (module loading) is left out. The
// host's small I/O buffers per instance are included.
int reportMemory(double sampleRate)
{
    constexpr int kInstances = 8;
    Vst3Case first(kMaxBlock, sampleRate);
    const double before = residentBytes();
    std::vector<std::unique_ptr<Vst3Case>> instances;
    for (int i = 0; i < kInstances; ++i)
        instances.push_back(std::make_unique<Vst3Case>(kMaxBlock, sampleRate));
    const double after = residentBytes();
    std::printf("%.0f Hz: %.0f KiB resident per activated instance\n", sampleRate,
                (after - before) / kInstances / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--run") == 0)
    {
        const long blocks = std::atol(argv[3]);
        const int32 frames = argc == 5 ? std::atoi(argv[4]) : kMaxBlock;
        if (frames >= 1 && frames <= kMaxBlock)
        {
            if (std::strcmp(argv[2], "vst3") == 0)
                return runBlocks<Vst3Case>(blocks, frames);
            if (std::strcmp(argv[2], "kernel") == 0)
                return runBlocks<KernelCase>(blocks, frames);
        }
        std::fprintf(stderr, "usage: %s --run vst3|kernel BLOCKS [FRAMES <= 512]\n", argv[0]);
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0)
        return reportMemory(std::atof(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// One 512-frame stereo block at 48 kHz with the chorus on, processed through
// the built module's IAudioProcessor::process as a host calls it (empty
// parameter changes and event list, a process context), and through
// PluginCore::renderBuffer directly. The difference is the shell's cost.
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

using namespace Steinberg;

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32 kBlock = 512;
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
    Vst3Case()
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
        if (!plugin->startProcessing(kSampleRate, kBlock))
            fail("processing refused");
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < kBlock; ++i)
                io.input(0, c)[i] = testSample(c, i);
        io.beginBlock(kBlock);
        // Until the settings have been synced into the chorus units.
        for (int i = 0; i < 8; ++i)
            renderBlock();
    }

    ~Vst3Case() { plugin.reset(); }

    void renderBlock() { plugin->process(io.data()); }
    float lastLeft() { return io.output(0, 0)[kBlock - 1]; }

private:
    [[noreturn]] static void fail(const std::string& why)
    {
        std::fprintf(stderr, "cannot run the module: %s\n", why.c_str());
        std::exit(1);
    }

    vst3host::HostApplication host {"vst3_benchmark"};
    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::PluginInstance> plugin;
    vst3host::HostProcessData io {{2, 2}, {2}, kBlock, kSampleRate};
};

// The kernel alone, as the shell drives it.
class KernelCase
{
public:
    KernelCase()
    {
        ResetRequest request;
        request.sampleRate = kSampleRate;
        request.sampleSizeValue = 0;
        core.resetProcessing(request);
        core.setParameterValue(PluginCore::kOffOn, 1.0);
        core.setParameterValue(PluginCore::kFeedback, kFeedbackPercent);
        core.setParameterValue(PluginCore::kFeedbackR, kFeedbackPercent);
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < kBlock; ++i)
                in[c][i] = testSample(c, i);
        inputs[0] = in[0];
        inputs[1] = in[1];
        outputs[0] = out[0];
        outputs[1] = out[1];
        block.inputs = inputs;
        block.outputs = outputs;
        block.inputCount = block.outputCount = 2;
        block.frameCount = kBlock;
        block.hostTime = &time;
        block.midiSource = &midi;
        for (int i = 0; i < 8; ++i)
            renderBlock();
    }

    void renderBlock() { core.renderBuffer(block); }
    float lastLeft() { return out[0][kBlock - 1]; }

private:
    class EmptyMidiQueue : public IMidiEventQueue
    {
    public:
        uint32_t getEventCount() override { return 0; }
        bool deliverMidiEvents(uint32_t) override { return false; }
    };

    PluginCore core;
    EmptyMidiQueue midi;
    HostTimeInfo time;
    AudioBlockInfo block;
    float in[2][kBlock] = {};
    float out[2][kBlock] = {};
    const float* inputs[2] = {};
    float* outputs[2] = {};
};

template <typename Case>
void processBlocks(benchmark::State& state)
{
    auto rendering = std::make_unique<Case>();
    for (auto _ : state)
    {
        rendering->renderBlock();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_block"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Vst3Process(benchmark::State& state) { processBlocks<Vst3Case>(state); }
void BM_KernelRenderBuffer(benchmark::State& state) { processBlocks<KernelCase>(state); }

BENCHMARK(BM_Vst3Process);
BENCHMARK(BM_KernelRenderBuffer);

template <typename Case>
int runBlocks(long blocks)
{
    Case rendering;
    double checksum = 0.0;
    for (long i = 0; i < blocks; ++i)
    {
        rendering.renderBlock();
        checksum += rendering.lastLeft();
    }
    std::printf("checksum %.9f\n", checksum);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
    {
        const long blocks = std::atol(argv[3]);
        if (std::strcmp(argv[2], "vst3") == 0)
            return runBlocks<Vst3Case>(blocks);
        if (std::strcmp(argv[2], "kernel") == 0)
            return runBlocks<KernelCase>(blocks);
        std::fprintf(stderr, "usage: %s --run vst3|kernel BLOCKS\n", argv[0]);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

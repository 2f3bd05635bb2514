// SPDX-License-Identifier: GPL-3.0-or-later
// One stereo block at 48 kHz with the chorus on, run through the built LV2
// plug-in as an LV2 host runs it (lilv, control ports read every block), with
// the settings of benchmarks/vst3 so that the two shells compare.
//   lv2_benchmark [Google Benchmark options]
//   lv2_benchmark --run lv2 BLOCKS [FRAMES]   fixed work for callgrind
#include <benchmark/benchmark.h>

#include "lv2ports.h"

#include "pluginkernel/plugincore.h"

#include <lilv/lilv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double kSampleRate = 48000.0;
constexpr uint32_t kMaxBlock = 512;
// Written straight into the feedback ports' values, in percent, as the kernel's parameters hold
// it.
constexpr float kFeedbackPercent = 30.0f;

// Left is 440 Hz at amplitude 0.5 and right is 660 Hz at 0.4. Magnitudes below 1e-12 are flushed
// to zero, as in the other benchmarks' signals.
float testSample(int channel, uint32_t frame) {
    const double frequency = channel == 0 ? 440.0 : 660.0;
    const double amplitude = channel == 0 ? 0.5 : 0.4;
    const float sample =
        static_cast<float>(amplitude * std::sin(6.283185307179586 * frequency * frame / kSampleRate));
    return std::fabs(sample) < 1e-12f ? 0.0f : sample;
}

// Exits with status 1, so no case ever runs with a null plug-in or instance.
[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "cannot run the LV2 plug-in: %s\n", why);
    std::exit(1);
}

// The stereo plug-in as a host drives it.
class Lv2Case {
public:
    explicit Lv2Case(uint32_t blockFrames = kMaxBlock) : frames(blockFrames) {
        // Set before lilv_world_load_all, so that discovery searches the build's bundle directory;
        // the third argument replaces any LV2_PATH already set.
        setenv("LV2_PATH", BRISVAN_LV2_PATH, 1);
        world = lilv_world_new();
        lilv_world_load_all(world);
        LilvNode* uri = lilv_new_uri(world, BrisvanLv2::kStereoUri);
        const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
        lilv_node_free(uri);
        if (!plugin)
            fail("no plug-in in the build's bundle");
        instance = lilv_plugin_instantiate(plugin, kSampleRate, nullptr);
        if (!instance)
            fail("instantiation refused");
        // Ports below kFirstAudioPort are control ports, one float each. Their values start from
        // the defaults that lilv writes into this array.
        controls.resize(BrisvanLv2::kFirstAudioPort);
        lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, controls.data());
        // A kernel is built only to read its registry, and port p is taken to carry the registry's
        // p-th parameter.
        const PluginCore kernel;
        for (uint32_t p = 0; p < BrisvanLv2::kParameterPortCount; ++p) {
            const uint32_t id = kernel.registry[p]->controlId;
            if (id == PluginCore::kOffOn)
                controls[p] = 1.0f;
            if (id == PluginCore::kFeedback || id == PluginCore::kFeedbackR)
                controls[p] = kFeedbackPercent;
        }
        // Each control port is bound to its own element, and the vector is never resized
        // afterwards, so these pointers stay valid.
        for (uint32_t p = 0; p < controls.size(); ++p)
            lilv_instance_connect_port(instance, p, &controls[p]);
        // Inputs are filled once for kMaxBlock frames, and every run reads the first `frames` of
        // the same buffers.
        for (int c = 0; c < 2; ++c) {
            for (uint32_t i = 0; i < kMaxBlock; ++i)
                in[c][i] = testSample(c, i);
            lilv_instance_connect_port(instance, BrisvanLv2::kFirstAudioPort + c, in[c]);
            lilv_instance_connect_port(instance, BrisvanLv2::kFirstAudioPort + 2 + c, out[c]);
        }
        lilv_instance_activate(instance);
        // Eight blocks before timing, so that the port values have been read and taken in by the
        // chorus before measurement starts.
        for (int i = 0; i < 8; ++i)
            renderBlock();
    }

    // The instance is deactivated and freed before the world that its plug-in came from.
    ~Lv2Case() {
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
        lilv_world_free(world);
    }

    void renderBlock() { lilv_instance_run(instance, frames); }
    float lastLeft() const { return out[0][frames - 1]; }

private:
    uint32_t frames;
    LilvWorld* world = nullptr;
    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    float in[2][kMaxBlock] = {};
    float out[2][kMaxBlock] = {};
};

void BM_Lv2Run(benchmark::State& state) {
    const auto frames = static_cast<uint32_t>(state.range(0));
    auto rendering = std::make_unique<Lv2Case>(frames);
    for (auto _ : state) {
        rendering->renderBlock();
        benchmark::ClobberMemory();
    }
    // Seconds of audio rendered per second of CPU time.
    state.counters["instances_per_core"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frames / kSampleRate, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Lv2Run)->Arg(64)->Arg(512);

} // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--run") == 0 && std::strcmp(argv[2], "lv2") == 0) {
        const long blocks = std::atol(argv[3]);
        const int frames = argc == 5 ? std::atoi(argv[4]) : static_cast<int>(kMaxBlock);
        // Frame counts are limited to 1..512 because the port buffers hold kMaxBlock frames. The
        // checksum sums each block's last left sample, so the work cannot be dropped and builds
        // can be compared.
        if (frames < 1 || frames > static_cast<int>(kMaxBlock)) {
            std::fprintf(stderr, "usage: %s --run lv2 BLOCKS [FRAMES <= 512]\n", argv[0]);
            return 2;
        }
        Lv2Case rendering(static_cast<uint32_t>(frames));
        double checksum = 0.0;
        for (long i = 0; i < blocks; ++i) {
            rendering.renderBlock();
            checksum += rendering.lastLeft();
        }
        std::printf("checksum %.9f\n", checksum);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the plug-in's editor as a Linux host does (a window on a private X
// server, the host's run loop offered by its IPlugFrame) and measures, from
// the call of createView to the first picture in the window (the view
// switch's light grey appears), the wall-clock time and the CPU time of the
// host's thread (which a busy machine stretches less), medians of:
//   - first openings: the module freshly loaded, its first editor;
//   - reopenings: the same instance's editor closed and opened again;
//   - openings in other instances while one instance's editor is open;
// the resident memory that ten instances' open editors add to the process
// (the ten instances made first, then their editors opened); and the CPU
// this process spends while an open editor sits idle, as a share of a core.
// editor_benchmark [ROUNDS [IDLE_SECONDS [BUNDLE [INSTANCES]]]]: ROUNDS
// module loads, each with one first opening and five reopenings (default
// 9); BUNDLE (default: this build's) lets two builds be compared on the
// same machine at the same time; INSTANCES (default 10, 0 for none) for
// the memory.
#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "pollrunloop.h"
#include "xvfbserver.h"

#include "pluginterfaces/gui/iplugview.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using VstguiTestSupport::PollRunLoop;

namespace {

constexpr int kReopenings = 5;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class BenchmarkFrame : public IPlugFrame
{
public:
    explicit BenchmarkFrame(PollRunLoop& hostLoop) : loop(hostLoop) {}
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        return view && newSize ? view->onSize(newSize) : kInvalidArgument;
    }
    tresult PLUGIN_API queryInterface(const TUID queried, void** obj) override
    {
        if (FUnknownPrivate::iidEqual(queried, Linux::IRunLoop::iid)) {
            loop.addRef();
            *obj = static_cast<Linux::IRunLoop*>(&loop);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    PollRunLoop& loop;
};
#pragma GCC diagnostic pop

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0.0, resident = 0.0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

bool lightGreyAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const auto near200 = [](unsigned long channel) { return channel >= 180 && channel <= 220; };
    return near200((pixel >> 16) & 0xFF) && near200((pixel >> 8) & 0xFF) && near200(pixel & 0xFF);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Timings
{
    std::vector<double> wall, cpu;
};

// The host's side: the private X server, a parent window per editor and the
// run loop they share.
class Host
{
public:
    bool start()
    {
        if (!server.start()) {
            std::fprintf(stderr, "%s\n", server.error().c_str());
            return false;
        }
        setenv("DISPLAY", server.displayName().c_str(), 1);
        display = XOpenDisplay(server.displayName().c_str());
        return display != nullptr;
    }
    ~Host()
    {
        for (Window window : windows)
            XDestroyWindow(display, window);
        if (display)
            XCloseDisplay(display);
    }
    Window window(size_t index)
    {
        while (windows.size() <= index) {
            windows.push_back(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 800, 0, 0, 0));
            XMapWindow(display, windows.back());
        }
        XSync(display, False);
        return windows[index];
    }

    // createView and attached into the window, timed up to its first
    // picture; null when the editor does not open.
    IPtr<IPlugView> open(Vst::IEditController* controller, Window parent, Timings* timings)
    {
        // On top, so that its pixels can be read back.
        XRaiseWindow(display, parent);
        XSync(display, False);
        const double start = seconds(CLOCK_MONOTONIC);
        const double cpuStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        IPtr<IPlugView> view = owned(controller->createView("editor"));
        if (!view)
            return nullptr;
        view->setFrame(&frame);
        if (view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID) != kResultOk)
            return nullptr;
        if (!loop.runUntil([&] { return lightGreyAt(display, parent, 300, 684); }, 5000))
            std::fprintf(stderr, "no picture within 5 s\n");
        if (timings) {
            timings->wall.push_back(seconds(CLOCK_MONOTONIC) - start);
            timings->cpu.push_back(seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart);
        }
        return view;
    }
    void close(IPtr<IPlugView>& view)
    {
        view->removed();
        view = nullptr;
        loop.runUntil([] { return false; }, 20);
    }

    PollRunLoop loop;

private:
    VstguiTestSupport::XvfbServer server;
    Display* display = nullptr;
    std::vector<Window> windows;
    BenchmarkFrame frame{loop};
};

// The module loaded with its plug-in class found.
struct LoadedModule
{
    std::unique_ptr<vst3host::Module> module;
    TUID classId{};

    bool load(const char* bundle)
    {
        std::string error;
        module = vst3host::Module::load(bundle, error);
        vst3host::ClassEntry entry;
        if (!module || !module->findClass(kVstAudioEffectClass, entry)) {
            std::fprintf(stderr, "cannot load the bundle: %s\n", error.c_str());
            return false;
        }
        std::memcpy(classId, entry.cid, sizeof(TUID));
        return true;
    }
    std::unique_ptr<vst3host::PluginInstance> instance(vst3host::HostApplication& host)
    {
        std::string error;
        auto plugin = vst3host::PluginInstance::create(module->factory(), classId, &host, error);
        if (!plugin || !plugin->controller())
            std::fprintf(stderr, "cannot create the plug-in: %s\n", error.c_str());
        return plugin && plugin->controller() ? std::move(plugin) : nullptr;
    }
};

void report(const char* what, const Timings& timings)
{
    std::printf("%-36s %2zu: %6.1f ms, host thread's CPU %6.1f ms\n", what, timings.cpu.size(),
                median(timings.wall) * 1000.0, median(timings.cpu) * 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const char* bundle = argc > 3 ? argv[3] : BRISVAN_VST3_BUNDLE;
    const int instances = argc > 4 ? std::atoi(argv[4]) : 10;

    Host host;
    if (!host.start())
        return 1;
    vst3host::HostApplication application("editor-benchmark");

    // The instances first, then an editor for each: what the editors add.
    Timings otherInstances;
    double editorsMemory = 0.0;
    if (instances > 0) {
        LoadedModule loaded;
        if (!loaded.load(bundle))
            return 1;
        std::vector<std::unique_ptr<vst3host::PluginInstance>> plugins;
        for (int i = 0; i < instances; ++i) {
            plugins.push_back(loaded.instance(application));
            if (!plugins.back())
                return 1;
        }
        std::vector<IPtr<IPlugView>> views;
        for (int i = 0; i < instances; ++i)
            host.window(static_cast<size_t>(i));
        host.loop.runUntil([] { return false; }, 100);
        const double before = residentBytes();
        for (int i = 0; i < instances; ++i) {
            views.push_back(host.open(plugins[static_cast<size_t>(i)]->controller(),
                                      host.window(static_cast<size_t>(i)), i > 0 ? &otherInstances : nullptr));
            if (!views.back())
                return 1;
        }
        host.loop.runUntil([] { return false; }, 200);
        editorsMemory = residentBytes() - before;
        for (auto& view : views)
            host.close(view);
    }

    Timings first, reopened;
    for (int round = 0; round < rounds; ++round) {
        LoadedModule loaded;
        if (!loaded.load(bundle))
            return 1;
        auto plugin = loaded.instance(application);
        if (!plugin)
            return 1;
        for (int i = 0; i <= kReopenings; ++i) {
            auto view = host.open(plugin->controller(), host.window(0), i == 0 ? &first : &reopened);
            if (!view) {
                std::fprintf(stderr, "the editor does not open\n");
                return 1;
            }
            host.close(view);
        }
    }

    std::printf("from createView to the first picture, medians:\n");
    report("  first opening after the module loads", first);
    report("  reopening in the same instance", reopened);
    if (instances > 0) {
        report("  opening beside other open editors", otherInstances);
        std::printf("resident memory of %d open editors: %.1f MB\n", instances, editorsMemory / 1e6);
    }

    // No idle measurement asked for: nothing more is opened, so that a
    // profile of "1 0" is one module load and its openings.
    if (idleSeconds > 0.0) {
        LoadedModule loaded;
        if (!loaded.load(bundle))
            return 1;
        auto plugin = loaded.instance(application);
        if (!plugin)
            return 1;
        auto view = host.open(plugin->controller(), host.window(0), nullptr);
        if (!view)
            return 1;
        host.loop.runUntil([] { return false; }, 1000); // settle: first picture, fades
        const double cpuStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wallStart = seconds(CLOCK_MONOTONIC);
        host.loop.runUntil([] { return false; }, static_cast<int>(idleSeconds * 1000.0));
        const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        const double wall = seconds(CLOCK_MONOTONIC) - wallStart;
        host.close(view);
        std::printf("idle editor over %.1f s: %.2f %% of one core (this process)\n", wall, 100.0 * cpu / wall);
    }
    return 0;
}

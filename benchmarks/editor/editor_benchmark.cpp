// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the plug-in's editor as a Linux host does (a top-level window on a
// private X server, the host's run loop offered by its IPlugFrame) and
// measures:
//   - the time from the call of attached to the first picture in the window
//     (the view switch's light grey appears), median over several openings,
//     and the CPU time the host's thread spent in it (which a busy machine
//     stretches less than the wall-clock time);
//   - the CPU time this process spends while the open editor sits idle, as a
//     share of one core.
// editor_benchmark [OPENINGS [IDLE_SECONDS [BUNDLE]]]: BUNDLE (default: this
// build's) lets two builds be compared on the same machine at the same time.
#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "pollrunloop.h"
#include "xvfbserver.h"

#include "pluginterfaces/gui/iplugview.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

using namespace Steinberg;
using VstguiTestSupport::PollRunLoop;

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    const int openings = argc > 1 ? std::atoi(argv[1]) : 15;
    const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const char* bundle = argc > 3 ? argv[3] : BRISVAN_VST3_BUNDLE;

    VstguiTestSupport::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", server.error().c_str());
        return 1;
    }
    setenv("DISPLAY", server.displayName().c_str(), 1);
    Display* display = XOpenDisplay(server.displayName().c_str());
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 800, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);

    std::string error;
    auto module = vst3host::Module::load(bundle, error);
    vst3host::ClassEntry entry;
    if (!module || !module->findClass(kVstAudioEffectClass, entry)) {
        std::fprintf(stderr, "cannot load the bundle: %s\n", error.c_str());
        return 1;
    }
    vst3host::HostApplication host("editor-benchmark");
    TUID classId;
    std::memcpy(classId, entry.cid, sizeof(TUID));
    auto plugin = vst3host::PluginInstance::create(module->factory(), classId, &host, error);
    if (!plugin || !plugin->controller()) {
        std::fprintf(stderr, "cannot create the plug-in: %s\n", error.c_str());
        return 1;
    }

    PollRunLoop loop;
    BenchmarkFrame frame(loop);
    std::vector<double> firstPicture, attachCall, firstPictureCpu;
    for (int i = 0; i < openings; ++i) {
        IPtr<IPlugView> view = owned(plugin->controller()->createView("editor"));
        view->setFrame(&frame);
        const double start = seconds(CLOCK_MONOTONIC);
        const double cpuStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        if (view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID) != kResultOk) {
            std::fprintf(stderr, "attached failed\n");
            return 1;
        }
        attachCall.push_back(seconds(CLOCK_MONOTONIC) - start);
        const bool drawn = loop.runUntil([&] { return lightGreyAt(display, parent, 300, 684); }, 5000);
        firstPicture.push_back(seconds(CLOCK_MONOTONIC) - start);
        firstPictureCpu.push_back(seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart);
        if (!drawn)
            std::fprintf(stderr, "opening %d: no picture within 5 s\n", i);
        view->removed();
        loop.runUntil([] { return false; }, 20);
    }
    std::printf("openings: %d\n", openings);
    std::printf("attached call, median:            %.1f ms\n", median(attachCall) * 1000.0);
    std::printf("attached to first picture, median: %.1f ms\n", median(firstPicture) * 1000.0);
    std::printf("  of it the host thread's CPU, median: %.1f ms\n", median(firstPictureCpu) * 1000.0);

    // No idle measurement asked for: nothing more is opened, so that a
    // profile of "1 0" is one opening.
    if (idleSeconds > 0.0) {
        IPtr<IPlugView> view = owned(plugin->controller()->createView("editor"));
        view->setFrame(&frame);
        view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID);
        loop.runUntil([] { return false; }, 1000); // settle: first picture, fades
        const double cpuStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wallStart = seconds(CLOCK_MONOTONIC);
        loop.runUntil([] { return false; }, static_cast<int>(idleSeconds * 1000.0));
        const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        const double wall = seconds(CLOCK_MONOTONIC) - wallStart;
        view->removed();
        view = nullptr;
        std::printf("idle editor over %.1f s: %.2f %% of one core (this process)\n", wall, 100.0 * cpu / wall);
    }

    plugin.reset();
    module.reset();
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
    return 0;
}

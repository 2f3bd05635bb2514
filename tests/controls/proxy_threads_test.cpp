// SPDX-License-Identifier: GPL-3.0-or-later
// The proxy between the kernel and a pushed-data view, with a real kernel
// thread pushing while the user-interface thread attaches, detaches and
// destroys views. Run under ThreadSanitizer too.
#include "controls/waveview.h"
#include "vst3/customviewproxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Steinberg::Vst::Oriel::CustomViewProxy;
using VSTGUI::CRect;
using VSTGUI::WaveView;

namespace {

// A view whose push holds on until it is let go, to catch a detach that
// returns while a push is still inside the view.
class HeldView : public ICustomView
{
public:
    void updateView() override {}
    void pushDataValue(double) override
    {
        inside.store(true);
        while (!mayLeave.load())
            std::this_thread::yield();
        inside.store(false);
    }
    void setProxy(ICustomViewProxy* p) override { proxy.store(p); }
    ICustomViewProxy* getProxy() const override { return proxy.load(); }

    std::atomic<bool> inside{false};
    std::atomic<bool> mayLeave{false};
    std::atomic<ICustomViewProxy*> proxy{nullptr};
};

} // namespace

TEST(ProxyThreads, DetachWaitsOutAPushInFlightAndLaterPushesAreDropped)
{
    HeldView view;
    CustomViewProxy proxy(&view);
    EXPECT_EQ(view.getProxy(), &proxy);

    std::thread kernel([&] { proxy.pushDataValue(0.5); });
    while (!view.inside.load())
        std::this_thread::yield();

    std::atomic<bool> detached{false};
    std::thread userInterface([&] {
        proxy.setCustomView(nullptr);
        detached.store(true);
    });
    // The detach has begun and must still be waiting for the push.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(detached.load());
    view.mayLeave.store(true);
    userInterface.join();
    kernel.join();
    EXPECT_TRUE(detached.load());
    EXPECT_EQ(proxy.getCustomView(), nullptr);
    EXPECT_EQ(view.getProxy(), nullptr);

    // Nothing reaches the view any more, and a push never waits.
    view.mayLeave.store(false);
    std::thread late([&] { proxy.pushDataValue(0.25); });
    late.join();
    EXPECT_FALSE(view.inside.load());
}

TEST(ProxyThreads, ViewsComeAndGoWhileTheKernelPushes)
{
    CustomViewProxy proxy;
    std::atomic<bool> stop{false};
    std::atomic<long> pushes{0};
    std::thread kernel([&] {
        while (!stop.load()) {
            proxy.pushDataValue(0.5);
            pushes.fetch_add(1);
        }
    });
    while (pushes.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 300; ++round) {
        auto* view = new WaveView(CRect(0, 0, 32, 10), nullptr, -1);
        proxy.setCustomView(view);
        for (int i = 0; i < 5; ++i)
            proxy.updateView();
        // Every other view leaves through the proxy; the rest are destroyed
        // while still attached, and their destructor detaches them.
        if (round % 2)
            proxy.setCustomView(nullptr);
        view->forget();
        EXPECT_EQ(proxy.getCustomView(), nullptr);
    }
    stop.store(true);
    kernel.join();
}

TEST(ProxyThreads, ReattachingMovesAViewFromItsOldProxy)
{
    CustomViewProxy first;
    CustomViewProxy second;
    auto* view = new WaveView(CRect(0, 0, 8, 8), nullptr, -1);
    std::atomic<bool> stop{false};
    std::thread kernel([&] {
        while (!stop.load()) {
            first.pushDataValue(0.1);
            second.pushDataValue(0.2);
        }
    });
    for (int i = 0; i < 200; ++i) {
        first.setCustomView(view);
        EXPECT_EQ(second.getCustomView(), nullptr);
        second.setCustomView(view);
        EXPECT_EQ(first.getCustomView(), nullptr);
        EXPECT_EQ(view->getProxy(), &second);
    }
    view->forget();
    EXPECT_EQ(second.getCustomView(), nullptr);
    stop.store(true);
    kernel.join();
}

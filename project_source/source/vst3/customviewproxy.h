// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/icustomview.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// What the kernel holds in place of a view that accepts pushed data: it
// forwards to the view while one is attached and does nothing otherwise, so
// the kernel never reaches a view the editor has destroyed.
//
// The kernel may call from its own thread (typically the audio thread)
// while the user-interface thread attaches and detaches views. A call never
// blocks: it finds the view attached or finds none and drops its data.
// Detaching waits until no call that found the view is still inside it; a
// call through the proxy is short (the views only queue), so the wait is
// too. A view must not detach itself from inside a call through its proxy.
class CustomViewProxy : public ICustomViewProxy
{
public:
    explicit CustomViewProxy(ICustomView* customView = nullptr) { setCustomView(customView); }
    ~CustomViewProxy() override { setCustomView(nullptr); }
    CustomViewProxy(const CustomViewProxy&) = delete;
    CustomViewProxy& operator=(const CustomViewProxy&) = delete;

    void updateView() override
    {
        forward([](ICustomView& target) { target.updateView(); });
    }
    void pushDataValue(double value) override
    {
        forward([value](ICustomView& target) { target.pushDataValue(value); });
    }
    void sendMessage(void* record) override
    {
        forward([record](ICustomView& target) { target.sendMessage(record); });
    }

    // User-interface thread.
    ICustomView* getCustomView() const { return view.load(); }
    // User-interface thread: lets go of the attached view (waiting out a call
    // in flight) and attaches `customView`, taking it from any other proxy.
    // Null only lets go.
    void setCustomView(ICustomView* customView)
    {
        if (customView == view.load())
            return;
        detachView(view.load());
        if (!customView)
            return;
        if (ICustomViewProxy* other = customView->getProxy())
            other->detachView(customView);
        // The view knows its proxy before any call can reach it.
        customView->setProxy(this);
        view.store(customView);
    }

    // User-interface thread; also called by a view's destructor.
    void detachView(ICustomView* customView) override
    {
        if (!customView || !view.compare_exchange_strong(customView, nullptr))
            return;
        // Every call that entered before the view was taken away is counted
        // here; later ones find no view.
        const uint64_t entered = callsEntered.load();
        while (callsLeft.load() < entered)
            std::this_thread::yield();
        if (customView->getProxy() == this)
            customView->setProxy(nullptr);
    }

private:
    template <class Call>
    void forward(Call call)
    {
        callsEntered.fetch_add(1);
        if (ICustomView* current = view.load())
            call(*current);
        callsLeft.fetch_add(1);
    }

    // Sequentially consistent throughout: a call's count before its look at
    // the view, and the detach's change of the view before its look at the
    // count, are what make the wait sufficient.
    std::atomic<ICustomView*> view{nullptr};
    std::atomic<uint64_t> callsEntered{0};
    std::atomic<uint64_t> callsLeft{0};
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

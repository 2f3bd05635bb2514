// SPDX-License-Identifier: GPL-3.0-or-later
// The proxy that stands for a pushed-data view: forwarding while attached,
// nothing after, and the presence handshake that hands out the proxy.
#include "controls/customknobview.h"
#include "controls/waveview.h"
#include "pluginkernel/viewmessage.h"
#include "vst3/customviewproxy.h"

#include <gtest/gtest.h>

#include <memory>

using Steinberg::Vst::Oriel::CustomViewProxy;
using namespace VSTGUI;

TEST(CustomViewProxy, ForwardsWhileAttachedAndNothingAfter)
{
    // The proxy attaches itself to the view it is built with. A pushed value therefore reaches the
    // view, and one proxy update writes it to the first history column.
    auto view = makeOwned<WaveView>(CRect(0, 0, 10, 10), nullptr, -1);
    CustomViewProxy proxy(view);
    proxy.pushDataValue(0.5);
    proxy.updateView();
    EXPECT_EQ(view->getWriteIndex(), 1);

    // After the detach the proxy drops pushes. Even the view's own update then finds nothing new,
    // and the view's pointer back to the proxy is cleared.
    proxy.setCustomView(nullptr);
    proxy.pushDataValue(0.7);
    proxy.updateView();
    view->updateView();
    EXPECT_EQ(view->getWriteIndex(), 1) << "the value pushed after the detach was dropped";
    EXPECT_EQ(view->getProxy(), nullptr);
}

TEST(CustomViewProxy, PresenceHandshakeHandsOutTheProxyNeverTheView)
{
    auto knob = makeOwned<CustomKnobView>(CRect(0, 0, 20, 20), nullptr, -1, 2, 20, nullptr);
    CustomViewProxy proxy(knob);
    ViewMessage message;
    message.messageCode = ViewMessage::PresenceQuery;
    message.queryString = kViewPresenceQuery;
    // The reply gives out the proxy rather than the knob, so later messages pass through the proxy
    // and stop once the view detaches.
    proxy.sendMessage(&message);
    EXPECT_EQ(message.replyString, kViewPresenceReply);
    EXPECT_EQ(message.replyView, static_cast<ICustomView*>(&proxy));
    EXPECT_NE(message.replyView, static_cast<ICustomView*>(knob.get()));
}

TEST(CustomViewProxy, ADestroyedViewLeavesItsProxyInert)
{
    CustomViewProxy proxy;
    {
        auto view = makeOwned<WaveView>(CRect(0, 0, 10, 10), nullptr, -1);
        // Destroying the attached view at the end of this scope clears the proxy's pointer. The
        // push and update after it then have no view to reach.
        proxy.setCustomView(view);
    }
    EXPECT_EQ(proxy.getCustomView(), nullptr);
    proxy.pushDataValue(1.0);
    proxy.updateView();

    // And a proxy that dies first leaves the view without one.
    auto view = makeOwned<WaveView>(CRect(0, 0, 10, 10), nullptr, -1);
    {
        CustomViewProxy shortLived(view);
        EXPECT_EQ(view->getProxy(), &shortLived);
    }
    EXPECT_EQ(view->getProxy(), nullptr);
}

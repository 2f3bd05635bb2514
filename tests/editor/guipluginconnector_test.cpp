// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's connector to the kernel: the messages it sends and the view
// proxies the kernel holds.
#include "guipluginconnector.h"

#include "pluginkernel/plugincore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg::Vst::Oriel;

namespace {

// Counts the calls a proxy forwards to it, so a test can tell whether a proxy still reaches this
// view.
class CountingView : public ICustomView
{
public:
    void updateView() override { ++updates; }
    void pushDataValue(double value) override { pushed.push_back(value); }
    int updates = 0;
    std::vector<double> pushed;
};

// Records each message with whether the proxies it was given reach a view.
class RecordingKernel : public PluginCore
{
public:
    // Builds one entry per message: the numeric kind, then "attached" or "detached" if inData
    // carries a proxy, then the text if there is any. On a closing message it adds
    // "still-attached" once for each proxy seen so far that still has a view.
    bool handleGuiMessage(GuiMessage& message) override
    {
        std::string entry = std::to_string(static_cast<int>(message.kind));
        // inData is a void pointer holding an ICustomView pointer, so it is cast back to that
        // first and then down to the proxy; a null inData skips the branch. The proxy is appended
        // every time it arrives, so one proxy can appear more than once.
        if (auto* proxy = static_cast<CustomViewProxy*>(static_cast<ICustomView*>(message.inData))) {
            proxies.push_back(proxy);
            entry += proxy->getCustomView() ? " attached" : " detached";
        }
        if (!message.inText.empty())
            entry += " " + message.inText;
        for (auto* proxy : proxies)
            if (message.kind == GuiMessageKind::GuiClosing && proxy->getCustomView())
                entry += " still-attached";
        log.push_back(entry);
        return true;
    }
    std::vector<std::string> log;
    std::vector<CustomViewProxy*> proxies;
};

TEST(GUIPluginConnector, ProxiesAreDetachedBeforeTheKernelHearsOfTheClosing)
{
    RecordingKernel kernel;
    CountingView meter, wave;
    GUIPluginConnector connector(&kernel, nullptr);
    EXPECT_TRUE(connector.notifyGuiOpened());
    EXPECT_TRUE(connector.addCustomView("Meter", &meter));
    EXPECT_TRUE(connector.addCustomView("Wave", &wave));
    EXPECT_TRUE(connector.notifyTimerTick());
    EXPECT_TRUE(connector.notifyGuiClosing());
    // The kinds in order: 0 for opening, 3 for each added view with its name, 2 for the tick, and
    // 1 for closing with no proxy still attached.
    EXPECT_EQ(kernel.log, (std::vector<std::string>{"0", "3 attached Meter", "3 attached Wave", "2", "1"}));

    // A proxy held by the kernel stays valid and inert.
    kernel.proxies[0]->updateView();
    kernel.proxies[0]->pushDataValue(1.0);
    EXPECT_EQ(meter.updates, 0);
    EXPECT_TRUE(meter.pushed.empty());
}

TEST(GUIPluginConnector, ALaterViewOfTheSameNameReachesTheSameProxy)
{
    RecordingKernel kernel;
    // The views outlive the connector, whose proxies let go of them.
    CountingView first, second;
    GUIPluginConnector connector(&kernel, nullptr);
    connector.addCustomView("Meter", &first);
    EXPECT_TRUE(connector.removeCustomView(&first));
    EXPECT_FALSE(connector.removeCustomView(&first)) << "no proxy holds it any more";
    connector.addCustomView("Meter", &second);
    // Three entries, from the add, the remove and the second add; the last one is the same proxy
    // as the first.
    ASSERT_EQ(kernel.proxies.size(), 3u);
    EXPECT_EQ(kernel.proxies[0], kernel.proxies[2]);
    // The removal arrives as kind 4 with no text, and its proxy has already let go of the view.
    EXPECT_EQ(kernel.log[1], "4 detached");
    kernel.proxies[0]->updateView();
    EXPECT_EQ(first.updates, 0);
    EXPECT_EQ(second.updates, 1);
}

TEST(GUIPluginConnector, WithoutAKernelNothingIsSentAndValuesReadAsZero)
{
    CountingView view;
    GUIPluginConnector connector(nullptr, nullptr);
    EXPECT_FALSE(connector.notifyGuiOpened());
    // Without a kernel even adding a view reports failure; the edit calls below carry no
    // expectation beyond returning.
    EXPECT_FALSE(connector.addCustomView("Meter", &view));
    EXPECT_FALSE(connector.notifyTimerTick());
    EXPECT_FALSE(connector.notifyGuiClosing());
    EXPECT_FALSE(connector.interceptValueChange(1, 0.5f));
    EXPECT_EQ(connector.readNormalizedValue(1), 0.0);
    EXPECT_EQ(connector.readActualValue(1), 0.0);
    connector.beginParameterEdit(1);
    connector.parameterEditedInGui(1, 0.5, 0.5);
    connector.endParameterEdit(1);
}

} // namespace

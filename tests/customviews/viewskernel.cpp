// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel of a test-only module whose layout asks for every control of
// the custom view factory. It has a parameter for each bound control, and
// while an editor is open it feeds the views that take pushed data: from a
// thread of its own it pushes levels into the two wave views and opacity
// messages into the custom knob, as an audio thread would; on the editor's
// ticks (the user-interface thread) it lets them update and sets the
// dynamic label's text and the dynamic menu's entries.
//
// With BRISVAN_VIEWS_LOG naming a file, it notes there, one line each, what
// it heard from the editor ("added NAME", "removed", "opened", "closing")
// and whether the custom knob answered the presence query ("presence ok").
#include "kernelfactory.h"

#include "pluginkernel/pluginbase.h"
#include "pluginkernel/icustomview.h"
#include "pluginkernel/viewmessage.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

class ViewsKernel : public PluginBase
{
public:
    ViewsKernel()
    {
        description.name = "BrisvanViews";
        description.hasSidechain = false;
        addChannelPair({2, 2});
        addParameter(new PluginParameter(0, "Switch", "A,B,C,D", "A"), 44100.0);
        for (uint32_t id : {1u, 3u, 4u, 5u, 6u, 7u, 8u, 11u, 12u})
            addParameter(new PluginParameter(id, "P" + std::to_string(id), "", kDoubleParameter, 0.0, 1.0, 0.0),
                         44100.0);
        addParameter(new PluginParameter(2, "KnobB", "", kDoubleParameter, 0.0, 10.0, 0.0), 44100.0);
        addParameter(new PluginParameter(9, "Level", 0.0, 0.0, kMeterPeak, false), 44100.0);
        addParameter(new PluginParameter(10, "Needle", 0.0, 0.0, kMeterPeak, false), 44100.0);
        finalizeParameters();
    }

    ~ViewsKernel() override { stopPushing(); }

    bool handleGuiMessage(GuiMessage& message) override
    {
        auto* proxy = static_cast<ICustomView*>(message.inData);
        switch (message.kind) {
        case GuiMessageKind::GuiOpened:
            note("opened");
            startPushing();
            break;
        case GuiMessageKind::GuiClosing:
            // The editor has already detached every proxy, pushing or not.
            note("closing");
            stopPushing();
            break;
        case GuiMessageKind::GuiTimerTick:
            tick();
            break;
        case GuiMessageKind::CustomViewAdded:
            note("added " + message.inText);
            adopt(message.inText, proxy);
            break;
        case GuiMessageKind::CustomViewRemoved:
            note("removed");
            break;
        default:
            return false;
        }
        return true;
    }

    bool renderFrame(AudioFrameInfo& frame) override
    {
        for (uint32_t channel = 0; channel < frame.outputCount; ++channel)
            frame.outputFrame[channel] = channel < frame.inputCount ? frame.inputFrame[channel] : 0.0f;
        return true;
    }
    bool applyParameterValue(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool applyParameterNormalized(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool onParameterApplied(uint32_t, double, ParameterUpdateFlags&) override { return true; }
    bool beginBuffer(AudioBlockInfo&) override { return true; }
    bool endBuffer(AudioBlockInfo&) override { return true; }

private:
    static bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

    void note(const std::string& line)
    {
        if (const char* log = std::getenv("BRISVAN_VIEWS_LOG"))
            std::ofstream(log, std::ios::app) << line << '\n';
    }

    // User-interface thread. Proxies stay valid until the module's
    // connector goes, after this kernel.
    void adopt(const std::string& name, ICustomView* proxy)
    {
        if (name == "CustomWaveView") {
            wave.store(proxy);
        } else if (name == "CustomSpectrumView") {
            spectrum.store(proxy);
        } else if (name == "CustomKnobView") {
            ViewMessage query;
            query.messageCode = ViewMessage::PresenceQuery;
            query.queryString = kViewPresenceQuery;
            proxy->sendMessage(&query);
            const bool answered = query.replyString == kViewPresenceReply && query.replyView == proxy;
            note(answered ? "presence ok" : "presence missing");
            knob.store(proxy);
        } else if (contains(name, "Oriel_DynamicLabel")) {
            label = proxy;
        } else if (contains(name, "Oriel_DynamicMenu")) {
            menu = proxy;
            DynamicViewMessage entries;
            entries.messageCode = DynamicViewMessage::SetEntries;
            entries.entries = {"Alpha", "Beta", "Gamma"};
            entries.entryCount = 5;
            proxy->sendMessage(&entries);
        }
    }

    void tick()
    {
        ++ticks;
        for (auto* proxy : {wave.load(), spectrum.load(), knob.load()})
            if (proxy)
                proxy->updateView();
        if (label) {
            DynamicViewMessage text;
            text.messageCode = DynamicViewMessage::SetText;
            text.text = "Tick " + std::to_string(ticks);
            label->sendMessage(&text);
        }
    }

    void startPushing()
    {
        stopPushing();
        pushing.store(true);
        pusher = std::thread([this] { push(); });
    }

    void stopPushing()
    {
        pushing.store(false);
        if (pusher.joinable())
            pusher.join();
    }

    // The kernel's own thread.
    void push()
    {
        for (uint64_t step = 0; pushing.load(); ++step) {
            const double level = 0.1 + 0.8 * std::fabs(std::sin(static_cast<double>(step) * 0.05));
            if (ICustomView* view = wave.load())
                view->pushDataValue(level);
            if (ICustomView* view = spectrum.load())
                view->pushDataValue(1.0 - level);
            if (ICustomView* view = knob.load()) {
                ViewMessage opacity;
                opacity.messageCode = ViewMessage::SetAlpha;
                opacity.messageValue = (step / 100) % 2 ? 0.2 : 1.0;
                view->sendMessage(&opacity);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<ICustomView*> wave{nullptr};
    std::atomic<ICustomView*> spectrum{nullptr};
    std::atomic<ICustomView*> knob{nullptr};
    ICustomView* label = nullptr;
    ICustomView* menu = nullptr;
    int ticks = 0;
    std::atomic<bool> pushing{false};
    std::thread pusher;
};

} // namespace

namespace Steinberg {
namespace Vst {
namespace Oriel {

PluginBase* createPluginKernel()
{
    return new ViewsKernel();
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

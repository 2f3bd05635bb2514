// SPDX-License-Identifier: GPL-3.0-or-later
// The factory of the framework's controls: which custom-view names make
// which control, the numbers it reads from the element and the name, what it
// refuses, and the registration of the views the kernel pushes data into.
#include "controls/canimknobex.h"
#include "controls/ckickbuttonex.h"
#include "controls/customknobview.h"
#include "controls/customoptionmenu.h"
#include "controls/customtextlabel.h"
#include "controls/cvumeterex.h"
#include "controls/cxypadex.h"
#include "controls/knoblinkcontroller.h"
#include "controls/sliderex.h"
#include "controls/textbuttonex.h"
#include "controls/waveview.h"
#include "pluginkernel/customviewfactory.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/iuidescription.h"
#include "vstgui/uidescription/uiattributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace VSTGUI;

namespace {

// Tags the fake description gives out by name. The fixture's findParameter knows only the knob,
// list and meter tags.
constexpr int32_t kKnobTag = 3;
constexpr int32_t kListTag = 7;   // a four-entry list parameter: maximum 3
constexpr int32_t kMeterTag = 9;  // a meter parameter
// Named "nothing" in the description but absent from the fixture's parameters, so findParameter
// returns nullptr for it. Knobs, sliders and meters with this tag are refused, yet the buttons
// further down are made with it.
constexpr int32_t kNoParameterTag = 40;

// The little a factory asks of a description: tags and listeners by name.
class FakeDescription : public IUIDescription
{
public:
    explicit FakeDescription(IControlListener* listener) : tagListener(listener) {}
    // No resource is ever found: every bitmap lookup gives nullptr. Even so, knobs are made
    // whenever the "bitmap" attribute is present and refused when it is removed.
    CBitmap* getBitmap(UTF8StringPtr) const override { return nullptr; }
    CFontDesc* getFont(UTF8StringPtr) const override { return nullptr; }
    bool getColor(UTF8StringPtr, CColor&) const override { return false; }
    CGradient* getGradient(UTF8StringPtr) const override { return nullptr; }
    // Unknown names give -1, the same as an element with no tag.
    int32 getTagForName(UTF8StringPtr name) const override
    {
        auto it = tags.find(name);
        return it == tags.end() ? -1 : it->second;
    }
    // Gives the same listener for every name, so a made view's listener shows whether it came from
    // the tag or from the context's controller.
    IControlListener* getControlListener(UTF8StringPtr) const override { return tagListener; }
    IController* getController() const override { return nullptr; }
    const UIAttributes* getCustomAttributes(UTF8StringPtr) const override { return nullptr; }
    bool getVariable(UTF8StringPtr, double&) const override { return false; }
    bool getVariable(UTF8StringPtr, std::string&) const override { return false; }

    std::map<std::string, int32> tags{{"knob", kKnobTag}, {"list", kListTag}, {"meter", kMeterTag},
                                      {"nothing", kNoParameterTag}};
    IControlListener* tagListener;
};

// A controller that ignores every change. The fixture holds two of them, one as the context's
// controller and one as the description's listener, so tests can tell them apart by address.
class NullController : public IController
{
public:
    void valueChanged(CControl*) override {}
};

struct FactoryFixture : ::testing::Test
{
    FactoryFixture()
    {
        parameters[kKnobTag] = std::make_unique<PluginParameter>(kKnobTag, "Depth", "%", kDoubleParameter, 0.0, 100.0, 50.0);
        parameters[kListTag] = std::make_unique<PluginParameter>(kListTag, "Mode", "", kDoubleParameter, 0.0, 3.0, 0.0);
        auto meter = std::make_unique<PluginParameter>(kMeterTag, "Level", 30.0, 300.0, kMeterMeanSquare, true);
        parameters[kMeterTag] = std::move(meter);
        context.controller = &controller;
        // Looks in the map at call time, so a test may change a parameter before calling make, as
        // the knob test does with maxValue.
        context.findParameter = [this](int32_t id) -> const PluginParameter* {
            auto it = parameters.find(id);
            return it == parameters.end() ? nullptr : it->second.get();
        };
        // Records each registration so tests can check its name and pointer. One test clears this
        // callback to show views are still made without it.
        context.registerView = [this](const std::string& name, ICustomView* view) {
            registered.emplace_back(name, view);
        };
    }

    // An element with a place, and the given attributes on top.
    SharedPointer<CView> make(const std::string& name, std::map<std::string, std::string> extra = {})
    {
        UIAttributes attributes;
        attributes.setAttribute("custom-view-name", name);
        attributes.setAttribute("origin", "10, 20");
        attributes.setAttribute("size", "30, 40");
        for (const auto& entry : extra) {
            // A value of "-" removes the attribute instead of setting it. This lets a case drop
            // the default size or a required attribute from a base map.
            if (entry.second == "-")
                attributes.removeAttribute(entry.first);
            else
                attributes.setAttribute(entry.first, entry.second);
        }
        // owned takes over the factory's reference; a null result reads as false in the tests'
        // EXPECT_FALSE.
        return owned(CustomViewFactory::createView(attributes, &description, context));
    }

    NullController controller;
    NullController tagListener;
    FakeDescription description{&tagListener};
    std::map<int32_t, std::unique_ptr<PluginParameter>> parameters;
    CustomViewFactory::Context context;
    // Raw pointers that are not owned here; the tests only compare them with views they hold
    // themselves.
    std::vector<std::pair<std::string, ICustomView*>> registered;
};

// The full set of attributes a knob needs. Tests change or remove one entry at a time through
// with() to find which ones are required.
const std::map<std::string, std::string> kKnob{{"control-tag", "knob"}, {"bitmap", "strip"},
                                               {"height-of-one-image", "40"}, {"sub-pixmaps", "31"}};
const std::map<std::string, std::string> kMeter{
    {"control-tag", "meter"}, {"bitmap", "lit"}, {"off-bitmap", "unlit"}, {"num-led", "80"}};

template <class T>
T* as(const SharedPointer<CView>& view)
{
    // Null for a missing view or one of another class, so ASSERT_TRUE on it checks that a view was
    // made and that it has the right type.
    return dynamic_cast<T*>(view.get());
}

// base is taken by value and entries of more overwrite it; a "-" passes through to make, which
// then removes that attribute.
std::map<std::string, std::string> with(std::map<std::string, std::string> base,
                                        const std::map<std::string, std::string>& more)
{
    for (const auto& entry : more)
        base[entry.first] = entry.second;
    return base;
}

} // namespace

TEST(CustomViewFactoryNumbers, ReadAsTheDescriptionWritesThemWhateverTheLocale)
{
    double x = -1.0, y = -1.0;
    // Spaces around the comma are allowed.
    CustomViewFactory::readPoint("216 ,375", x, y);
    EXPECT_EQ(x, 216.0);
    EXPECT_EQ(y, 375.0);
    CustomViewFactory::readPoint(" 7.9, 3.2", x, y);
    EXPECT_EQ(x, 7.0) << "whole parts only";
    EXPECT_EQ(y, 3.0);
    // x and y still hold 7 and 3 from the previous call, so reading 0 shows that input without a
    // comma resets both.
    for (const char* noComma : {"216 375", "", "12"}) {
        CustomViewFactory::readPoint(noComma, x, y);
        EXPECT_EQ(x, 0.0) << noComma;
        EXPECT_EQ(y, 0.0) << noComma;
    }
    double value = 0.0;
    // Reads the leading number and ignores the trailing unit; "+12abc" below likewise gives 12,
    // taking the sign and stopping at the first non-digit.
    EXPECT_TRUE(CustomViewFactory::readDouble(" 65.5px", value));
    EXPECT_EQ(value, 65.5);
    EXPECT_FALSE(CustomViewFactory::readDouble("abc", value));
    long whole = 0;
    EXPECT_TRUE(CustomViewFactory::readInteger("+12abc", whole));
    EXPECT_EQ(whole, 12);
}

TEST_F(FactoryFixture, NamesItDoesNotKnowMakeNothing)
{
    // Case changes, extra letters before or after a known name, and the empty name all give
    // nothing, even with a complete knob attribute set plus a title; nothing is registered either.
    for (const char* name : {"UnitsEdit", "UnitsLabel", "customwaveview", "CustomKickButtonUD",
                             "CustomTextButtonX", "XCustomKnobView", "MeterViews", ""})
        EXPECT_FALSE(make(name, with(kKnob, {{"title", "T"}}))) << name;
    EXPECT_TRUE(registered.empty());
}

TEST_F(FactoryFixture, PushedDataViewsAreMadeAndRegistered)
{
    struct Case {
        const char* name;
        bool (*isRightClass)(CView*);
    };
    // The menu and label names carry extra text around the key part and are still recognized. Each
    // view is registered under its full name.
    const Case cases[] = {
        {"CustomWaveView", [](CView* v) { return dynamic_cast<WaveView*>(v) != nullptr; }},
        {"CustomSpectrumView", [](CView* v) { return dynamic_cast<WaveView*>(v) != nullptr; }},
        {"My_Oriel_DynamicMenu_1", [](CView* v) { return dynamic_cast<CustomOptionMenu*>(v) != nullptr; }},
        {"Oriel_DynamicLabel", [](CView* v) { return dynamic_cast<CustomTextLabel*>(v) != nullptr; }}};
    for (const auto& c : cases) {
        // Cleared so that each case checks exactly one registration.
        registered.clear();
        auto view = make(c.name);
        ASSERT_TRUE(view) << c.name;
        EXPECT_TRUE(c.isRightClass(view)) << c.name;
        // Origin (10, 20) with size (30, 40) gives left 10, top 20, right 40, bottom 60.
        EXPECT_EQ(view->getViewSize(), CRect(10, 20, 40, 60));
        ASSERT_EQ(registered.size(), 1u) << c.name;
        EXPECT_EQ(registered[0].first, c.name);
        // Compared through dynamic_cast because the ICustomView interface pointer need not share
        // the CView pointer's address.
        EXPECT_EQ(registered[0].second, dynamic_cast<ICustomView*>(view.get()));
    }
    // Without a tag: tag −1 and the controller as listener.
    auto wave = make("CustomWaveView");
    EXPECT_EQ(as<WaveView>(wave)->getTag(), -1);
    EXPECT_EQ(as<WaveView>(wave)->getListener(), &controller);
    auto tagged = make("CustomWaveView", {{"control-tag", "knob"}});
    EXPECT_EQ(as<WaveView>(tagged)->getTag(), kKnobTag);
    EXPECT_EQ(as<WaveView>(tagged)->getListener(), &tagListener);
    // Without a place, no pushed-data view.
    EXPECT_FALSE(make("CustomWaveView", {{"size", "-"}}));
    // Without a registration callback the view is still made.
    context.registerView = nullptr;
    // Still made after registerView is cleared.
    EXPECT_TRUE(make("CustomWaveView"));
}

TEST_F(FactoryFixture, KnobsNeedTheirAttributesAParameterAndSensibleNumbers)
{
    auto knob = make("CustomKnobView", kKnob);
    ASSERT_TRUE(as<CustomKnobView>(knob));
    EXPECT_EQ(as<CustomKnobView>(knob)->getNumSubPixmaps(), 31);
    EXPECT_EQ(as<CustomKnobView>(knob)->getHeightOfOneImage(), 40.0);
    EXPECT_EQ(registered.size(), 1u);

    auto plain = make("UniversalAPIKnob", kKnob);
    ASSERT_TRUE(as<CAnimKnobEx>(plain));
    EXPECT_FALSE(as<CAnimKnobEx>(plain)->isSwitch());

    auto knobSwitch = make("KnobSwitchView", with(kKnob, {{"control-tag", "list"}}));
    ASSERT_TRUE(as<CAnimKnobEx>(knobSwitch));
    EXPECT_TRUE(as<CAnimKnobEx>(knobSwitch)->isSwitch());
    // The list parameter's maximum of 3 becomes 3 steps, one frame for each of its four entries.
    EXPECT_EQ(as<CAnimKnobEx>(knobSwitch)->getSwitchSteps(), 3.0f);

    // A switch on a parameter whose maximum is no positive number: one step.
    parameters[kListTag]->maxValue = 0.0;
    auto oneStep = make("KnobSwitchView", with(kKnob, {{"control-tag", "list"}}));
    ASSERT_TRUE(as<CAnimKnobEx>(oneStep));
    EXPECT_EQ(as<CAnimKnobEx>(oneStep)->getSwitchSteps(), 1.0f);

    // Each row changes one attribute from the full set. Heights below one, negative or NaN, and
    // sub-pixmap counts that are zero, negative or not a number, are refused under all three knob
    // names.
    const std::map<std::string, std::string> refused[] = {
        {{"control-tag", "nothing"}},          // no parameter behind the tag
        {{"control-tag", "-"}},                // no tag at all
        {{"bitmap", "-"}},
        {{"height-of-one-image", "0.5"}},
        {{"height-of-one-image", "-40"}},
        {{"height-of-one-image", "nan"}},
        {{"sub-pixmaps", "0"}},
        {{"sub-pixmaps", "-3"}},
        {{"sub-pixmaps", "many"}}};
    for (const char* name : {"CustomKnobView", "KnobSwitchView", "UniversalAPIKnob"})
        for (const auto& change : refused)
            EXPECT_FALSE(make(name, with(kKnob, change))) << name << " " << change.begin()->first << "="
                                                          << change.begin()->second;
}

TEST_F(FactoryFixture, ButtonModesFollowTheSuffix)
{
    struct Case {
        const char* name;
        int32 mode;
    };
    const Case cases[] = {{"CustomKickButtonDU", kNotifyPressAndRelease}, {"CustomKickButtonD", kNotifyPress},
                          {"CustomKickButtonU", kNotifyRelease}, {"CustomKickButton", kNotifyRelease},
                          {"CustomTextButtonDU", kNotifyPressAndRelease}, {"CustomTextButtonD", kNotifyPress},
                          {"CustomTextButtonU", kNotifyRelease}, {"CustomTextButton", kNotifyRelease}};
    // The buttons are made with the parameterless tag, so unlike knobs they need no parameter. A
    // kick button needs a bitmap and a text button a title.
    const std::map<std::string, std::string> needs{{"control-tag", "nothing"}, {"bitmap", "b"}, {"title", "Go"}};
    for (const auto& c : cases) {
        auto view = make(c.name, needs);
        // as() gives null for the other class, so this chain tells which kind of button was made.
        if (auto* kick = as<CKickButtonEx>(view))
            EXPECT_EQ(kick->getNotificationMode(), c.mode) << c.name;
        else if (auto* text = as<TextButtonEx>(view)) {
            EXPECT_EQ(text->getNotificationMode(), c.mode) << c.name;
            EXPECT_EQ(text->getTitle(), "Go");
            // Text buttons from the factory always get kick style here, whatever their suffix.
            EXPECT_EQ(text->getStyle(), CTextButton::kKickStyle);
        } else
            ADD_FAILURE() << c.name << " made nothing";
    }
    EXPECT_FALSE(make("CustomKickButtonDU", with(needs, {{"bitmap", "-"}})));
    EXPECT_FALSE(make("CustomTextButton", with(needs, {{"title", "-"}})));
    EXPECT_FALSE(make("CustomKickButtonUD", needs)) << "the suffix letters the other way round";
}

TEST_F(FactoryFixture, TrackPadIdsComeFromTheNameInOrder)
{
    struct Case {
        const char* name;
        bool made;
        int32 x, y;
    };
    // Digits are read after _X and then after _Y, stopping at the first non-digit ("X12abc" gives
    // 12). No digits at all gives 0 but still makes a pad. Y before X, or a missing Y, makes
    // nothing.
    const Case cases[] = {{"TrackPad_X7_Y9", true, 7, 9},          {"TrackPad_X0_Y1", true, 0, 1},
                          {"MyTrackPad_X12abc_Y3end", true, 12, 3}, {"TrackPad_Y4_X3", false, 0, 0},
                          {"TrackPad_X3", false, 0, 0},             {"TrackPad_", false, 0, 0},
                          {"TrackPad_X_Y", true, 0, 0}};
    for (const auto& c : cases) {
        auto view = make(c.name);
        auto* pad = as<CXYPadEx>(view);
        EXPECT_EQ(pad != nullptr, c.made) << c.name;
        if (pad) {
            EXPECT_EQ(pad->getXParameterId(), c.x) << c.name;
            EXPECT_EQ(pad->getYParameterId(), c.y) << c.name;
        }
    }
    EXPECT_TRUE(registered.empty()) << "a pad is not registered";
}

TEST_F(FactoryFixture, SliderOrientationIsExactlyVertical)
{
    // Only the exact lowercase "vertical" gives a vertical slider; "Vertical" and "horizontal"
    // both give the horizontal class. The handle bitmap and a parameter are both required.
    const std::map<std::string, std::string> slider{
        {"control-tag", "knob"}, {"bitmap", "track"}, {"handle-bitmap", "handle"}, {"orientation", "vertical"}};
    EXPECT_TRUE(as<CVerticalSliderEx>(make("UniversalAPISlider", slider)));
    EXPECT_TRUE(as<CHorizontalSliderEx>(make("UniversalAPISlider", with(slider, {{"orientation", "Vertical"}}))));
    EXPECT_TRUE(as<CHorizontalSliderEx>(make("UniversalAPISlider", with(slider, {{"orientation", "horizontal"}}))));
    EXPECT_FALSE(make("UniversalAPISlider", with(slider, {{"handle-bitmap", "-"}})));
    EXPECT_FALSE(make("UniversalAPISlider", with(slider, {{"control-tag", "nothing"}})));
}

TEST_F(FactoryFixture, MetersTakeTheirFormNumbersAndDetectorFromNameAndParameter)
{
    // The leading "Big_" is ignored. "Inverted" and "AnalogMeterView" set the meter's form, _H
    // sets the needle frame height and _Z the zero frames, while num-led 80 becomes the needle
    // frame count.
    auto needle = make("Big_InvertedAnalogMeterView_H65_Z52", kMeter);
    auto* meter = as<CVuMeterEx>(needle);
    ASSERT_TRUE(meter);
    EXPECT_TRUE(meter->isAnalogNeedle());
    EXPECT_TRUE(meter->isInverted());
    EXPECT_EQ(meter->getNeedleFrameHeight(), 65.0);
    EXPECT_EQ(meter->getNeedleFrameCount(), 80.0);
    EXPECT_EQ(meter->getNeedleZeroFrames(), 52.0);
    // 20 steps a second, 30 ms attack: k = exp(−1002.3934 / 600) = 0.188124;
    // mean square of 0.5 on the decibel scale: (20·log10(0.25·(1 − k)) + 60) / 60.
    EXPECT_NEAR(meter->getDetector().getAttackCoefficient(), 0.188124f, 1e-6);
    EXPECT_NEAR(meter->getDetector().process(0.5f), 0.769143f, 1e-5);

    auto plainNeedle = make("AnalogMeterView_H30_Z10", kMeter);
    ASSERT_TRUE(as<CVuMeterEx>(plainNeedle));
    EXPECT_FALSE(as<CVuMeterEx>(plainNeedle)->isInverted());
    EXPECT_EQ(as<CVuMeterEx>(plainNeedle)->getNeedleFrameHeight(), 30.0);

    // A needle name without its numbers keeps the meter's own.
    for (const char* name : {"AnalogMeterView", "AnalogMeterView_Z52_H65", "AnalogMeterView_H0_Z-3"}) {
        auto view = make(name, kMeter);
        ASSERT_TRUE(as<CVuMeterEx>(view)) << name;
        EXPECT_EQ(as<CVuMeterEx>(view)->getNeedleFrameHeight(), 65.0) << name;
        EXPECT_EQ(as<CVuMeterEx>(view)->getNeedleZeroFrames(), 52.0) << name;
    }

    // Without "Analog" the meter is an LED bar, drawn vertically, and "Inverted" still applies.
    auto leds = make("InvertedMeterView", kMeter);
    ASSERT_TRUE(as<CVuMeterEx>(leds));
    EXPECT_FALSE(as<CVuMeterEx>(leds)->isAnalogNeedle());
    EXPECT_TRUE(as<CVuMeterEx>(leds)->isInverted());
    EXPECT_EQ(as<CVuMeterEx>(leds)->getStyle(), CVuMeter::kVertical);
    EXPECT_FALSE(as<CVuMeterEx>(make("MeterView", kMeter))->isInverted());

    // num-led must be a positive whole number, the tag must have a parameter, and a needle meter
    // also needs its off bitmap.
    for (const char* count : {"0", "-2", "x"})
        EXPECT_FALSE(make("MeterView", with(kMeter, {{"num-led", count}}))) << count;
    EXPECT_FALSE(make("MeterView", with(kMeter, {{"control-tag", "nothing"}})));
    EXPECT_FALSE(make("AnalogMeterView_H65_Z52", with(kMeter, {{"off-bitmap", "-"}})));
}

TEST(CustomViewFactorySubControllers, KnobLinkControllerByContainedName)
{
    NullController parent;
    // The name must contain "KnobLinkController" with exactly that case, anywhere in it. The
    // caller owns what is returned, hence the unique_ptr.
    for (const char* name : {"KnobLinkController", "LeftKnobLinkController2"}) {
        std::unique_ptr<IController> made(CustomViewFactory::createSubController(name, &parent));
        EXPECT_NE(dynamic_cast<KnobLinkController*>(made.get()), nullptr) << name;
    }
    for (const char* name : {"KnobLink", "knoblinkcontroller", ""})
        EXPECT_EQ(CustomViewFactory::createSubController(name, &parent), nullptr) << name;
}

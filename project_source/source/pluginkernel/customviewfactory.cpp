// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/customviewfactory.h"

#include "controls/canimknobex.h"
#include "controls/ckickbuttonex.h"
#include "controls/customknobview.h"
#include "controls/customoptionmenu.h"
#include "controls/customtextlabel.h"
#include "controls/cvumeterex.h"
#include "controls/cxypadex.h"
#include "controls/knoblinkcontroller.h"
#include "controls/notificationmode.h"
#include "controls/sliderex.h"
#include "controls/textbuttonex.h"
#include "controls/waveview.h"

#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/iuidescription.h"
#include "vstgui/uidescription/uiattributes.h"

#include <charconv>
#include <cmath>
#include <map>

using namespace VSTGUI;

namespace {

// The update rate of the meters' detectors: one step per editor timer tick.
constexpr float kMeterUpdateRate = 20.0f;
// Any custom-view name containing this text asks for an XY pad, whose two parameter ids are read
// from the "_X" and "_Y" numbers later in the same name.
constexpr const char* kTrackPadName = "TrackPad_";

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Only spaces and tabs count as blanks, so " 12" reads as 12 but a text starting with a line break
// does not read as a number; a text of blanks alone gives its own length.
size_t skipBlanks(const std::string& text, size_t position)
{
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
    return position;
}

// The element's attributes, read once; missing ones are empty.
class Element {
public:
    // Holds a reference, not a copy, so an Element must not outlive the attributes it was made
    // from; createView keeps it local for that reason.
    explicit Element(const UIAttributes& elementAttributes) : attributes(elementAttributes) {}

    bool has(const char* name) const { return attributes.hasAttribute(name); }
    std::string text(const char* name) const
    {
        const std::string* value = attributes.getAttributeValue(name);
        return value ? *value : std::string();
    }
    // A missing attribute and one without a comma both give (0, 0), which the callers use as the
    // default background or handle offset.
    CPoint point(const char* name) const
    {
        CPoint p;
        if (has(name))
            CustomViewFactory::readPoint(text(name), p.x, p.y);
        return p;
    }
    // Missing and unreadable texts both give 0, so callers cannot tell them from a written "0";
    // the range checks in createView (frames <= 0, leds <= 0) therefore reject all three alike.
    long integer(const char* name) const
    {
        long value = 0;
        CustomViewFactory::readInteger(text(name), value);
        return value;
    }
    double number(const char* name) const
    {
        double value = 0.0;
        CustomViewFactory::readDouble(text(name), value);
        return value;
    }
    // Every name present.
    bool hasAll(std::initializer_list<const char*> names) const
    {
        for (const char* name : names)
            if (!has(name))
                return false;
        return true;
    }
    // A bitmap named by an attribute: the PNG resource name + ".png".
    SharedPointer<CBitmap> bitmap(const char* name) const
    {
        // The bitmap is built whether or not the attribute exists, so callers confirm the
        // attribute with has or hasAll before asking for it.
        return makeOwned<CBitmap>(CResourceDescription(text(name) + ".png"));
    }

private:
    const UIAttributes& attributes;
};

// The number starting at `position` (0 when there is none).
long integerAt(const std::string& text, size_t position)
{
    // The bound check keeps substr from throwing when a position lies past the end; a position
    // exactly at the end reads an empty text and gives 0.
    long value = 0;
    if (position <= text.size())
        CustomViewFactory::readInteger(text.substr(position), value);
    return value;
}

// long may be wider than int32_t, so out-of-range ids saturate instead of wrapping.
int32_t clampToInt32(long value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The wave and spectrum views match their whole name, the menu and label any name containing their
// text; null lets createView go on to the named controls.
CView* makePushedDataView(const std::string& name, const CRect& rect, IControlListener* listener, int32_t tag)
{
    if (name == "CustomWaveView" || name == "CustomSpectrumView")
        return new WaveView(rect, listener, tag);
    if (contains(name, "Oriel_DynamicMenu"))
        return new CustomOptionMenu(rect, listener, tag);
    if (contains(name, "Oriel_DynamicLabel"))
        return new CustomTextLabel(rect);
    return nullptr;
}

// Both finds return the first occurrence. For "TrackPad_X4_Y7", x is 8 and y is 11; the x id is
// read at 10 from "TrackPad_X4" (4) and the y id at 13 from the full name (7).
CView* makeTrackPad(const std::string& name, const CRect& rect)
{
    const size_t x = name.find("_X");
    const size_t y = name.find("_Y");
    if (y < x)
        return nullptr;
    auto* pad = new CXYPadEx(rect);
    pad->setParameterIds(clampToInt32(integerAt(name.substr(0, y), x + 2)), clampToInt32(integerAt(name, y + 2)));
    return pad;
}

CView* makeMeter(const std::string& name, const Element& element, const CRect& rect,
                 const PluginParameter& parameter, bool needle, bool inverted)
{
    // The LED count is checked before the narrowing cast to int32, so a huge or negative "num-led"
    // makes no meter.
    const long leds = element.integer("num-led");
    if (leds <= 0 || leds > INT32_MAX)
        return nullptr;
    auto* meter = new CVuMeterEx(rect, element.bitmap("bitmap"), element.bitmap("off-bitmap"),
                                 static_cast<int32>(leds), inverted, needle, CVuMeter::kVertical);
    if (needle) {
        // "_H<frame height>_Z<zero frames>" in the name; what is missing or
        // makes no sense keeps the meter's own numbers.
        const size_t h = name.find("_H");
        const size_t z = name.find("_Z");
        double height = 0.0;
        double zero = -1.0;
        if (h != std::string::npos && z != std::string::npos && h < z) {
            // For "AnalogMeterView_H40_Z3", h is 15 and z is 19; the height is read at 17 from the
            // text cut before "_Z" (40) and the zero frames at 21 (3).
            height = static_cast<double>(integerAt(name.substr(0, z), h + 2));
            zero = static_cast<double>(integerAt(name, z + 2));
        }
        // A needle meter takes its LED count as the number of needle frames.
        meter->setNeedleFrames(static_cast<double>(leds), height, zero);
    }
    // The detector steps once per editor tick, with the attack, release, detection mode and log
    // scaling of the bound parameter.
    meter->getDetector().initialise(kMeterUpdateRate, static_cast<float>(parameter.meterAttackMs),
                                    static_cast<float>(parameter.meterReleaseMs),
                                    static_cast<int32>(parameter.meterDetectMode), parameter.logMeter);
    return meter;
}

} // namespace

// std::from_chars rejects a leading '+', so it is skipped by hand first. On an empty text, a
// non-number or a value too large for long it reports an error, and value is left as the caller
// set it.
bool CustomViewFactory::readInteger(const std::string& text, long& value)
{
    size_t position = skipBlanks(text, 0);
    if (position < text.size() && text[position] == '+')
        ++position;
    const char* end = text.data() + text.size();
    long parsed = 0;
    const auto result = std::from_chars(text.data() + position, end, parsed);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

// std::from_chars never looks at the locale, so "0.5" reads the same everywhere; it also accepts
// "inf" and "nan", which the callers' checks must reject.
bool CustomViewFactory::readDouble(const std::string& text, double& value)
{
    size_t position = skipBlanks(text, 0);
    if (position < text.size() && text[position] == '+')
        ++position;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data() + position, text.data() + text.size(), parsed);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

// readInteger stops at the first character that is not a digit, so "10, 20" gives 10, then " 20"
// after the comma has its blank skipped and gives 20. An unreadable part stays 0.
void CustomViewFactory::readPoint(const std::string& text, double& x, double& y)
{
    x = y = 0.0;
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return;
    long first = 0;
    long second = 0;
    readInteger(text, first);
    readInteger(text.substr(comma + 1), second);
    x = static_cast<double>(first);
    y = static_cast<double>(second);
}

// Any name containing the text matches, not only the exact one.
IController* CustomViewFactory::createSubController(const std::string& name, IController* parent)
{
    if (contains(name, "KnobLinkController"))
        return new KnobLinkController(parent);
    return nullptr;
}

CView* CustomViewFactory::createView(const UIAttributes& attributes, const IUIDescription* description,
                                     const Context& context)
{
    const Element element(attributes);
    const std::string name = element.text("custom-view-name");
    if (name.empty())
        return nullptr;

    // Without both "size" and "origin" the rect stays empty, and every control that needs a place
    // answers null.
    const bool placed = element.hasAll({"size", "origin"});
    CRect rect;
    if (placed) {
        const CPoint origin = element.point("origin");
        const CPoint size = element.point("size");
        rect = CRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
    }
    // With a tag name and a description, the description's tag and listener replace the defaults
    // of -1 and the context's controller. Without a description the tag stays -1.
    int32_t tag = -1;
    IControlListener* listener = context.controller;
    if (element.has("control-tag") && description) {
        const std::string tagName = element.text("control-tag");
        tag = description->getTagForName(tagName.c_str());
        listener = description->getControlListener(tagName.c_str());
    }
    // The lookup also runs for tag -1; the controls that need a parameter refuse the element when
    // it answers null.
    const PluginParameter* parameter = context.findParameter ? context.findParameter(tag) : nullptr;
    // Only views that are ICustomView are registered, and only when registerView is set; the view
    // is returned either way.
    auto announce = [&](CView* view, ICustomView* pushed) {
        if (view && pushed && context.registerView)
            context.registerView(name, pushed);
        return view;
    };

    // Views the kernel pushes data into.
    if (placed) {
        if (CView* view = makePushedDataView(name, rect, listener, tag))
            return announce(view, dynamic_cast<ICustomView*>(view));
    }

    // Named controls: the first row whose name matches decides.
    const bool tagged = element.has("control-tag");
    if (name == "CustomKnobView") {
        if (!element.hasAll({"size", "origin", "control-tag", "bitmap", "height-of-one-image", "sub-pixmaps"}) ||
            !parameter)
            return nullptr;
        const double frameHeight = element.number("height-of-one-image");
        const long frames = element.integer("sub-pixmaps");
        // The negated comparison also rejects a NaN height, and the frame range is checked before
        // the cast to int32.
        if (!(frameHeight >= 1.0) || frames <= 0 || frames > INT32_MAX)
            return nullptr;
        auto* knob = new CustomKnobView(rect, listener, tag, static_cast<int32>(frames), frameHeight,
                                        element.bitmap("bitmap"), element.point("background-offset"));
        return announce(knob, knob);
    }
    // A pad gets neither listener nor tag: its parameter ids come only from its name.
    if (contains(name, kTrackPadName)) {
        if (!placed || !contains(name, "_X") || !contains(name, "_Y"))
            return nullptr;
        // "_Y" before "_X" makes no pad; the later rows are tried.
        if (CView* pad = makeTrackPad(name, rect))
            return pad;
    }
    // Only a mode of zero or more counts as a match for a kick-button name.
    const int32_t kickMode = notificationModeForName(name, "CustomKickButton");
    if (kickMode >= 0) {
        if (!placed || !tagged || !element.has("bitmap"))
            return nullptr;
        auto* button = new CKickButtonEx(rect, listener, tag, element.bitmap("bitmap"), element.point("background-offset"));
        button->setNotificationMode(kickMode);
        return button;
    }
    const int32_t textMode = notificationModeForName(name, "CustomTextButton");
    if (textMode >= 0) {
        if (!placed || !tagged || !element.has("title"))
            return nullptr;
        auto* button = new TextButtonEx(rect, listener, tag, element.text("title").c_str());
        button->setNotificationMode(textMode);
        return button;
    }
    if (name == "KnobSwitchView" || name == "UniversalAPIKnob") {
        if (!element.hasAll({"size", "origin", "bitmap", "control-tag", "height-of-one-image", "sub-pixmaps"}) ||
            !parameter)
            return nullptr;
        const double frameHeight = element.number("height-of-one-image");
        const long frames = element.integer("sub-pixmaps");
        if (!(frameHeight >= 1.0) || frames <= 0 || frames > INT32_MAX)
            return nullptr;
        const bool isSwitch = name == "KnobSwitchView";
        auto* knob = new CAnimKnobEx(rect, listener, tag, static_cast<int32>(frames), frameHeight,
                                     element.bitmap("bitmap"), element.point("background-offset"), isSwitch);
        // A maximum that is no positive number leaves the switch one step.
        if (isSwitch)
            knob->setSwitchSteps(static_cast<float>(parameter->maxValue));
        return knob;
    }
    if (name == "UniversalAPISlider") {
        if (!element.hasAll({"size", "origin", "bitmap", "handle-bitmap", "control-tag", "orientation"}) || !parameter)
            return nullptr;
        const auto handle = element.bitmap("handle-bitmap");
        const auto track = element.bitmap("bitmap");
        const CPoint offset = element.point("handle-offset");
        // Any orientation other than "vertical" makes a horizontal slider; both run over the
        // normalized range 0 to 1.
        if (element.text("orientation") == "vertical")
            return new CVerticalSliderEx(rect, listener, tag, 0, 1, handle, track, offset, CSliderBase::kBottom);
        return new CHorizontalSliderEx(rect, listener, tag, 0, 1, handle, track, offset, CSliderBase::kLeft);
    }
    // "InvertedAnalogMeterView" contains "AnalogMeterView", so both needle kinds take this branch
    // and are told apart below.
    const bool needle = contains(name, "AnalogMeterView");
    if (needle || name == "MeterView" || name == "InvertedMeterView") {
        if (!element.hasAll({"size", "origin", "bitmap", "off-bitmap", "num-led", "control-tag"}) || !parameter)
            return nullptr;
        const bool inverted = needle ? contains(name, "InvertedAnalogMeterView") : name == "InvertedMeterView";
        return makeMeter(name, element, rect, *parameter, needle, inverted);
    }
    // Unknown names fall through to null, and the description then makes the element's class as
    // usual.
    return nullptr;
}

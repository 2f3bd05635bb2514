// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugingui.h"

#include "editorresources.h"
#include "editor/editordocument.h"
#include "pluginkernel/customviewfactory.h"

#include "controls/cxypadex.h"

#include "vstgui/cframe.h"
#include "vstgui/cvstguitimer.h"
#include "vstgui/controls/ccontrol.h"
#include "vstgui/controls/ctextlabel.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/vstguiinit.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

using namespace VSTGUI;

namespace {

// Living PluginGUI objects of the module: the toolkit and the editor's
// resources are set up for the first and taken down after the last. Two
// hosts' user-interface threads may make and delete editors at once.
std::mutex livingGuisMutex;
// Only read or changed while livingGuisMutex is held; each PluginGUI adds one in its constructor
// and takes one away in its destructor.
int livingGuis = 0;

void enterToolkit()
{
    std::lock_guard<std::mutex> lock(livingGuisMutex);
    // The post-increment compares the count from before this editor: only the 0 to 1 step sets up
    // the toolkit and then the resources that need it.
    if (livingGuis++ == 0) {
        VSTGUI::init(nullptr);
        registerEditorResources();
    }
}

void leaveToolkit()
{
    std::lock_guard<std::mutex> lock(livingGuisMutex);
    // The guard keeps an unmatched leave from taking the count below zero; only the step to zero
    // tears down, in the reverse order of enterToolkit.
    if (livingGuis > 0 && --livingGuis == 0) {
        unregisterEditorResources();
        VSTGUI::exit();
    }
}

int32_t percentOfScaleIndex(int32_t index)
{
    static constexpr int32_t percents[] = {65, 75, 85, 100, 125, 150};
    // Indexes outside the table fall back to 100 percent: index 4 gives 125, while 6 or -1 give
    // 100.
    if (index < 0 || index >= static_cast<int32_t>(std::size(percents)))
        return 100;
    return percents[index];
}

// The editor-only parameter behind the preset-export switch.
std::unique_ptr<PluginParameter> makePresetParameter()
{
    // The switch's value list has two entries and starts at SWITCH_OFF; valueChanged resets it to
    // off after each export request.
    return std::make_unique<PluginParameter>(PluginGUI::kWritePresetFileId, "Preset",
                                             "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF");
}

bool isMeter(const PluginParameter* parameter)
{
    // A null pointer, which findGuiParameter returns for an unknown id, counts as no meter.
    return parameter && parameter->kind == kMeterParameter;
}

} // namespace

PluginGUI::PluginGUI(const std::string& name) : descriptionName(name)
{
    // Must come before the UIDescription and the timer are made, because VSTGUI objects need the
    // toolkit to be initialized.
    enterToolkit();
    // Read once for the module; this editor's views and bitmap objects are
    // its own.
    if (auto document = editorDocument(descriptionName))
        description = new UIDescription(std::move(document));
    // Made with doStart false and this object as its target; openGui sets the real period and
    // starts it, and notify receives its ticks.
    timer = new CVSTGUITimer(this, 100, false);
    // Hosts may ask for the size before the editor opens.
    readTemplateSize();
}

void PluginGUI::readTemplateSize()
{
    // With no description or no "size" attribute the previous template size is kept.
    const UIAttributes* attributes = description ? description->getViewAttributes("Editor") : nullptr;
    CPoint size;
    if (attributes && attributes->getPointAttribute("size", size)) {
        templateWidth = static_cast<float>(size.x);
        templateHeight = static_cast<float>(size.y);
    }
}

PluginGUI::~PluginGUI()
{
    // Teardown runs in this order: close any open editor, stop and release the timer, release the
    // description, and only then leave the toolkit, which may call VSTGUI::exit.
    if (frame)
        closeGui();
    timer->stop();
    timer->forget();
    if (description)
        description->forget();
    leaveToolkit();
}

bool PluginGUI::openGui(const std::string& name, void* parent,
                        const std::vector<std::unique_ptr<PluginParameter>>* parameters,
                        PlatformType platformType, IGUIPluginConnector* connector,
                        IPlatformFrameConfig* config)
{
    // The connector and template name are stored even when the open is refused below.
    guiConnector = connector;
    templateName = name;
    // Refuses a second open while a frame exists, and any open without parameters or a loaded
    // description.
    if (!parameters || !description || frame)
        return false;

    // The editor works on its own copies of the parameters, plus the preset switch, so bindings
    // never point into the caller's vector.
    guiParameters.clear();
    for (const auto& parameter : *parameters)
        if (parameter)
            guiParameters.push_back(std::make_unique<PluginParameter>(*parameter));
    guiParameters.push_back(makePresetParameter());

    int32_t mode = 0;
    // std::as_const selects the const overload. mode stays 0 when there is no "Settings" or
    // "KnobAction" entry.
    if (const UIAttributes* settings = std::as_const(*description).getCustomAttributes("Settings"))
        settings->getIntegerAttribute("KnobAction", mode);
    knobMode = mode;

    readTemplateSize();

    // The frame starts empty-sized; buildView and applyScaleToFrame give it its size.
    auto* newFrame = new CFrame(CRect(), this);
    if (!newFrame->open(parent, platformType, config)) {
        newFrame->forget();
        return false;
    }
    frame = newFrame;
    frame->setTransparency(true);
    frame->registerMouseObserver(this);
    frame->registerViewAddedRemovedObserver(this);
    frame->enableTooltips(true, 1000);

    // If the template cannot be built, the opened frame is closed again and the editor stays
    // closed.
    if (!buildView()) {
        releaseFrame();
        return false;
    }

    // The idle timer starts only after the view exists, and the connector hears of the open last,
    // once the editor is fully usable.
    timer->setFireTime(kTimerPeriodMs);
    startIdleTimer();
    if (guiConnector)
        guiConnector->notifyGuiOpened();
    return true;
}

bool PluginGUI::buildView()
{
    if (!frame)
        return false;
    // Passing true releases the old views, so a rebuild does not leak them.
    frame->removeAll(true);
    CView* view = description ? description->createView(templateName.c_str(), this) : nullptr;
    if (!view)
        return false;

    const CRect viewSize = view->getViewSize();
    // The built view's real size overrides the "size" attribute read earlier.
    templateWidth = static_cast<float>(viewSize.getWidth());
    templateHeight = static_cast<float>(viewSize.getHeight());
    frame->addView(view);
    applyScaleToFrame();
    frame->setFocusDrawingEnabled(false);
    return true;
}

void PluginGUI::closeGui()
{
    // An export in progress is dropped first, so no poll can run on a closing editor.
    presetExport.abandon();
    if (guiConnector)
        guiConnector->notifyGuiClosing();
    // If no frame is open, only the timer and the connector link are dropped.
    if (!frame) {
        stopIdleTimer();
        guiConnector = nullptr;
        return;
    }
    // The observers are removed before the frame closes, so onViewRemoved will not run for these
    // views; that is why bindings and meter references are cleared here by hand.
    frame->unregisterMouseObserver(this);
    frame->unregisterViewAddedRemovedObserver(this);
    bindings.clear();
    for (CControl* control : meterControls)
        control->forget();
    meterControls.clear();
    stopIdleTimer();
    releaseFrame();
    // Controls that left mid-gesture have ended it while the frame closed;
    // anything still open ends here.
    endOpenGestures();
    guiParameters.clear();
    // The connector may go before this object; a closed editor keeps no
    // way to it.
    guiConnector = nullptr;
}

void PluginGUI::releaseFrame()
{
    CFrame* closing = frame;
    // frame is cleared before close, so notify and onTimerIdle, which check frame, do nothing
    // while the frame is going away.
    frame = nullptr;
    closing->close();
}

void PluginGUI::startIdleTimer()
{
    timer->start();
}

void PluginGUI::stopIdleTimer()
{
    timer->stop();
}

CMessageResult PluginGUI::notify(CBaseObject*, IdStringPtr message)
{
    // Timer messages are ignored while no frame is open.
    if (message == CVSTGUITimer::kMsgTimer && frame)
        onTimerIdle();
    return kMessageNotified;
}

void PluginGUI::onTimerIdle()
{
    if (!frame)
        return;
    if (guiConnector)
        guiConnector->notifyTimerTick();
    // Meters are not pushed from the plug-in; each tick reads their normalized values again.
    // Non-finite readings are skipped, and a control is redrawn only when its float value actually
    // changes.
    for (CControl* control : meterControls) {
        const double value =
            guiConnector ? guiConnector->readNormalizedValue(static_cast<uint32_t>(control->getTag())) : 0.0;
        if (!std::isfinite(value))
            continue;
        if (control->getValue() != static_cast<float>(value)) {
            control->setValue(static_cast<float>(value));
            control->invalid();
        }
    }
    // The kernel may have closed the editor from inside the tick.
    if (!frame)
        return;
    // The settings are gathered through the lambda, only when presetExport calls it.
    presetExport.poll([this] { return presetSettings(); });
    frame->idle();
}

std::vector<PresetSourceText::ParameterLine> PluginGUI::presetSettings() const
{
    std::vector<PresetSourceText::ParameterLine> lines;
    for (const auto& parameter : guiParameters) {
        // The export switch is editor-only, so it is left out of the exported settings.
        if (static_cast<int32_t>(parameter->controlId) == kWritePresetFileId)
            continue;
        const double value = guiConnector ? guiConnector->readActualValue(parameter->controlId) : 0.0;
        lines.push_back({parameter->controlId, value, parameter->controlName});
    }
    return lines;
}

void PluginGUI::applyGuiScale(int32_t index)
{
    // The percent becomes a float factor before it is widened, e.g. index 4 gives 125 * 0.01f,
    // about 1.25.
    scaleFactor = static_cast<double>(static_cast<float>(percentOfScaleIndex(index)) * 0.01f);
    applyScaleToFrame();
}

void PluginGUI::setContentScale(double factor)
{
    // The negated comparison also rejects NaN; zero, negatives, infinity and an unchanged factor
    // all leave the scale as it is.
    if (!(factor > 0.0) || !std::isfinite(factor) || factor == contentScale)
        return;
    contentScale = factor;
    applyScaleToFrame();
}

double PluginGUI::scaledWidth() const
{
    // Rounded down to whole pixels, e.g. width 500 at 1.25 and content scale 1.5 gives 937.5, so
    // 937.
    return std::floor(templateWidth * scaleFactor * contentScale);
}

double PluginGUI::scaledHeight() const
{
    return std::floor(templateHeight * scaleFactor * contentScale);
}

void PluginGUI::applyScaleToFrame()
{
    // The layout stays in its own points: the frame draws it through one
    // scale, the user's GUI size times the display's, into whole pixels.
    const double total = scaleFactor * contentScale;
    if (frame) {
        frame->setSize(scaledWidth(), scaledHeight());
        frame->setTransform(CGraphicsTransform().scale(total, total));
        frame->invalid();
        // The frame is marked for a full redraw and then reset to not dirty.
        frame->setDirty(false);
    }
    // The host window is resized even when no frame is open, as long as windowFrame is set.
    if (windowFrame)
        windowFrame->resizeHostWindow(0, 0, scaledWidth(), scaledHeight());
}

int32 PluginGUI::getKnobMode() const
{
    // Only the mode values 0 and 1 from the template's settings are used as they are; any other
    // value falls back to kLinearMode.
    if (knobMode == 0 || knobMode == 1)
        return knobMode;
    return kLinearMode;
}

CView* PluginGUI::createView(const UIAttributes& attributes, const IUIDescription* uiDescription)
{
    CustomViewFactory::Context context;
    context.controller = this;
    // Custom views look parameters up in the editor's own copies, and are registered with
    // whichever connector is set when they are made.
    context.findParameter = [this](int32_t controlId) { return findGuiParameter(controlId); };
    context.registerView = [this](const std::string& name, ICustomView* view) {
        if (guiConnector)
            guiConnector->addCustomView(name, view);
    };
    return CustomViewFactory::createView(attributes, uiDescription, context);
}

IController* PluginGUI::createSubController(UTF8StringPtr name, const IUIDescription*)
{
    // A null name gets no sub-controller.
    return name ? CustomViewFactory::createSubController(name, this) : nullptr;
}

ControlBinding* PluginGUI::findBinding(int32_t controlId) const
{
    auto it = bindings.find(controlId);
    return it == bindings.end() ? nullptr : it->second.get();
}

const PluginParameter* PluginGUI::findGuiParameter(int32_t controlId) const
{
    for (const auto& parameter : guiParameters)
        if (static_cast<int32_t>(parameter->controlId) == controlId)
            return parameter.get();
    return nullptr;
}

// --- binding -------------------------------------------------------------

// The ids a control is bound under: an XY pad on the trackpad tag binds its
// two parameters, every other control its tag.
std::vector<int32_t> PluginGUI::boundIds(CControl* control)
{
    auto* pad = dynamic_cast<CXYPadEx*>(control);
    // An XY pad on any other tag is bound under its tag like a plain control. Axis ids below zero
    // are skipped, so a pad with no valid axes binds under no id.
    if (!pad || control->getTag() != kXYTrackpadId)
        return {control->getTag()};
    std::vector<int32_t> ids;
    for (int32_t id : {pad->getXParameterId(), pad->getYParameterId()})
        if (id >= 0)
            ids.push_back(id);
    return ids;
}

void PluginGUI::controlTagDidChange(CControl* control)
{
    // Tag -1 means unbound, and only controls that report to this editor are bound.
    if (!control || control->getTag() == -1 || control->getListener() != this)
        return;
    for (int32_t id : boundIds(control)) {
        bindControl(control, id);
        // Each new binding reads the plug-in's current value straight away, so the control shows
        // it before any edit.
        refreshFromPlugin(id);
    }
}

void PluginGUI::controlTagWillChange(CControl* control)
{
    if (!control || control->getTag() == -1 || control->getListener() != this)
        return;
    for (int32_t id : boundIds(control))
        unbindControl(control, id);
}

void PluginGUI::onViewRemoved(CFrame*, CView* view)
{
    // Custom views leave the connector's registry, and controls leave their bindings, as the frame
    // drops them.
    if (auto* custom = dynamic_cast<ICustomView*>(view); custom && guiConnector)
        guiConnector->removeCustomView(custom);
    auto* control = dynamic_cast<CControl*>(view);
    if (control && control->getTag() != -1)
        for (int32_t id : boundIds(control))
            unbindControl(control, id);
}

void PluginGUI::bindControl(CControl* control, int32_t id)
{
    const PluginParameter* parameter = findGuiParameter(id);
    // find keeps a control from being remembered twice when it is bound under more than one meter
    // id.
    if (isMeter(parameter) &&
        std::find(meterControls.begin(), meterControls.end(), control) == meterControls.end()) {
        control->remember();
        meterControls.push_back(control);
    }
    // operator[] adds the entry; a binding is made once per id, even if no parameter is found for
    // it.
    auto& binding = bindings[id];
    if (!binding)
        binding = std::make_unique<ControlBinding>(parameter);
    binding->addControl(control);
}

void PluginGUI::unbindControl(CControl* control, int32_t id)
{
    ControlBinding* binding = findBinding(id);
    if (!binding)
        return;
    binding->removeControl(control);
    auto it = std::find(meterControls.begin(), meterControls.end(), control);
    if (it != meterControls.end()) {
        meterControls.erase(it);
        control->forget();
    }
}

void PluginGUI::refreshFromPlugin(int32_t id)
{
    // Tag -1 is never looked up.
    ControlBinding* binding = id != -1 ? findBinding(id) : nullptr;
    if (guiConnector && binding) {
        const double normalized = guiConnector->readNormalizedValue(static_cast<uint32_t>(id));
        // A non-finite reading leaves the binding's value unchanged.
        if (std::isfinite(normalized))
            binding->setActualValue(binding->actualFromNormalized(static_cast<float>(normalized)), nullptr);
    }
    // The GUI size parameter also rescales the editor whenever it is read back from the plug-in.
    if (id == kScaleGuiSizeId && binding)
        applyGuiScale(PluginParameter::toInt32(binding->actualValue()));
}

// --- edits from the controls ---------------------------------------------

void PluginGUI::controlBeginEdit(CControl* control)
{
    if (!control || control->getTag() == -1)
        return;
    // Gestures are counted per id: with two controls on id 5, two begins send one
    // beginParameterEdit, and the matching end call goes only with the second end.
    for (int32_t id : boundIds(control))
        if (++openGestures[id] == 1 && guiConnector)
            guiConnector->beginParameterEdit(static_cast<uint32_t>(id));
}

void PluginGUI::controlEndEdit(CControl* control)
{
    if (!control || control->getTag() == -1)
        return;
    for (int32_t id : boundIds(control)) {
        auto it = openGestures.find(id);
        // An end with no open gesture is ignored; the entry goes only when its count reaches zero.
        if (it == openGestures.end() || --it->second > 0)
            continue;
        openGestures.erase(it);
        if (guiConnector)
            guiConnector->endParameterEdit(static_cast<uint32_t>(id));
    }
}

void PluginGUI::endOpenGestures()
{
    // The map is moved out and then cleared, so it is empty again for sure, and the loop runs over
    // the moved-out copy.
    auto open = std::move(openGestures);
    openGestures.clear();
    if (guiConnector)
        for (const auto& gesture : open)
            guiConnector->endParameterEdit(static_cast<uint32_t>(gesture.first));
}

void PluginGUI::sendParameterEdit(int32_t id, double actual, double normalized)
{
    if (!guiConnector)
        return;
    const auto controlId = static_cast<uint32_t>(id);
    // An edit outside an open gesture gets its own begin and end around it, so the connector
    // always sees it inside a gesture.
    const bool inGesture = openGestures.count(id) > 0;
    if (!inGesture)
        guiConnector->beginParameterEdit(controlId);
    guiConnector->parameterEditedInGui(controlId, actual, normalized);
    if (!inGesture)
        guiConnector->endParameterEdit(controlId);
}

void PluginGUI::valueChanged(CControl* control)
{
    if (!control)
        return;
    const int32_t id = control->getTag();
    const float normalized = control->getValueNormalized();
    // Non-finite control values go nowhere.
    if (!std::isfinite(normalized))
        return;
    // If the connector takes the change, the editor does nothing more with it.
    if (guiConnector && guiConnector->interceptValueChange(static_cast<uint32_t>(id), normalized))
        return;

    if (id == kWritePresetFileId) {
        // Switched on, it exports; it springs back at once (a kick button's
        // release is no second request). Nothing goes to the plug-in.
        if (normalized > 0.0f && guiConnector)
            presetExport.start();
        // The switch goes back to off even when no export started.
        control->setValue(0.0f);
        control->invalid();
        return;
    }

    // A pad carries both axes in one value; each axis goes out as its own parameter edit, and the
    // pad's own tag is not sent.
    if (auto* pad = dynamic_cast<CXYPadEx*>(control)) {
        float x = 0.0f;
        float y = 0.0f;
        CXYPadEx::parametersFromValue(pad->getValue(), x, y);
        editPadAxis(pad, pad->getXParameterId(), x);
        editPadAxis(pad, pad->getYParameterId(), y);
        return;
    }

    ControlBinding* binding = findBinding(id);
    if (id == kScaleGuiSizeId) {
        // The scale control does nothing unless a binding exists for it.
        if (!binding)
            return;
        binding->setFromNormalized(normalized, control);
        // The stored list index, not the control's raw value, picks the scale.
        applyGuiScale(PluginParameter::toInt32(binding->actualValue()));
        sendParameterEdit(id, binding->actualValue(), normalized);
        return;
    }

    double actual = 0.0;
    double sentNormalized = normalized;
    if (binding) {
        // A text label's typed text is parsed; if it cannot be read, the label shows the current
        // value again and nothing is sent.
        if (auto* label = dynamic_cast<CTextLabel*>(control)) {
            float typed = 0.0f;
            if (!binding->readTypedValue(label->getText(), typed)) {
                label->setText(binding->displayText());
                label->invalid();
                return;
            }
            binding->setActualValue(typed, label);
            label->setText(binding->displayText());
            label->invalid();
            actual = typed;
            // The normalized value is worked out again from the typed value, since the label's own
            // normalized value does not reflect the text.
            sentNormalized = binding->normalizedValue();
        } else {
            binding->setFromNormalized(normalized, control);
            actual = binding->actualValue();
        }
    }
    // With no binding, 0 is sent as the actual value, with the control's normalized value.
    sendParameterEdit(id, actual, sentNormalized);
}

void PluginGUI::editPadAxis(CControl* pad, int32_t id, float normalized)
{
    // A negative axis id means the pad has no parameter on that axis.
    if (id < 0)
        return;
    double actual = 0.0;
    if (ControlBinding* binding = findBinding(id)) {
        binding->setFromNormalized(normalized, pad);
        // The actual value is worked out from this axis's normalized value.
        actual = binding->actualFromNormalized(normalized);
    }
    sendParameterEdit(id, actual, normalized);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/controlbinding.h"
#include "pluginkernel/iguipluginconnector.h"
#include "pluginkernel/iguiview.h"
#include "pluginkernel/pluginparameter.h"
#include "pluginkernel/presetexport.h"

#include "vstgui/cbaseobject.h"
#include "vstgui/icommandmenuitemtarget.h"
#include "vstgui/ikeyboardhook.h"
#include "vstgui/imouseobserver.h"
#include "vstgui/iviewaddedremovedobserver.h"
#include "vstgui/platform/platformtype.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/vstguieditorinterface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {
class CVSTGUITimer;
class UIDescription;
}

// The editor's controller: builds the frame and the template "Editor" from
// the UI description, scales it, keeps every tagged control bound to its
// parameter (ControlBinding) and drives a 50 ms timer. Everything here runs
// on the user-interface thread.
class PluginGUI : public VSTGUI::IController,
                  public VSTGUI::IViewAddedRemovedObserver,
                  public VSTGUI::IMouseObserver,
                  public VSTGUI::IKeyboardHook,
                  public VSTGUI::VSTGUIEditorInterface,
                  public VSTGUI::CBaseObject,
                  public VSTGUI::ICommandMenuItemTarget,
                  public IGUIView {
public:
    // Control ids the layout reserves beside the audio parameters.
    static constexpr int32_t kXYTrackpadId = 131073;
    static constexpr int32_t kWritePresetFileId = 131076;
    static constexpr int32_t kScaleGuiSizeId = 131077;
    static constexpr uint32_t kTimerPeriodMs = 50;

    explicit PluginGUI(const std::string& descriptionName);
    ~PluginGUI() override;
    PluginGUI(const PluginGUI&) = delete;
    PluginGUI& operator=(const PluginGUI&) = delete;

    // Opens a frame in the parent window and builds the template in it.
    // The parameter list stays the caller's. `config` is the platform's frame
    // options (may be null).
    bool openGui(const std::string& templateName, void* parent,
                 const std::vector<std::unique_ptr<PluginParameter>>* parameters,
                 VSTGUI::PlatformType platformType, IGUIPluginConnector* connector,
                 VSTGUI::IPlatformFrameConfig* config = nullptr);
    void closeGui();
    bool isOpen() const { return frame != nullptr; }
    bool buildView();
    void applyGuiScale(int32_t index);
    virtual void onTimerIdle();

    ControlBinding* findBinding(int32_t controlId) const;
    // Shows the plug-in's current value in the controls of this id.
    void refreshFromPlugin(int32_t controlId);
    // The user's GUI size (1 at 100 %).
    double getScaleFactor() const { return scaleFactor; }
    // Device pixels per pixel of the user's GUI size (the host's or the
    // desktop's content scale; 1 on an ordinary display). Anything but a
    // positive finite factor is ignored. An open editor resizes at once.
    void setContentScale(double factor);
    double getContentScale() const { return contentScale; }
    // The template's size at the current scale, in whole device pixels.
    double scaledWidth() const;
    double scaledHeight() const;
    const std::vector<std::unique_ptr<PluginParameter>>& getGuiParameters() const { return guiParameters; }

    // IController / IControlListener
    void valueChanged(VSTGUI::CControl* control) override;
    VSTGUI::int32 controlModifierClicked(VSTGUI::CControl*, VSTGUI::CButtonState) override { return 0; }
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;
    void controlTagWillChange(VSTGUI::CControl* control) override;
    void controlTagDidChange(VSTGUI::CControl* control) override;
    VSTGUI::CView* createView(const VSTGUI::UIAttributes& attributes,
                              const VSTGUI::IUIDescription* description) override;
    VSTGUI::IController* createSubController(VSTGUI::UTF8StringPtr name,
                                             const VSTGUI::IUIDescription* description) override;

    // VSTGUIEditorInterface
    VSTGUI::int32 getKnobMode() const override;

    // CBaseObject: the timer's message.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    // IViewAddedRemovedObserver
    void onViewAdded(VSTGUI::CFrame*, VSTGUI::CView*) override {}
    void onViewRemoved(VSTGUI::CFrame* frame, VSTGUI::CView* view) override;

    // ICommandMenuItemTarget
    bool validateCommandMenuItem(VSTGUI::CCommandMenuItem*) override { return false; }
    bool onCommandMenuItemSelected(VSTGUI::CCommandMenuItem*) override { return false; }

    // IGUIView
    void setWindowFrame(IGUIWindowFrame* newFrame) override { windowFrame = newFrame; }

    // Which program shows the preset export's dialogs (the desktop's own
    // by default).
    void setDialogOptions(const DesktopDialog::Options& options) { presetExport.setDialogOptions(options); }
    bool isAskingForPresetFile() const { return presetExport.isAsking(); }

protected:
    // The periodic tick; the default runs the toolkit's timer. An editor
    // embedded in a host may run it on the host's own loop instead.
    virtual void startIdleTimer();
    virtual void stopIdleTimer();

private:
    static std::vector<int32_t> boundIds(VSTGUI::CControl* control);
    void bindControl(VSTGUI::CControl* control, int32_t controlId);
    void unbindControl(VSTGUI::CControl* control, int32_t controlId);
    const PluginParameter* findGuiParameter(int32_t controlId) const;
    // Sends an edit; one that arrives outside a gesture gets its own
    // begin and end, so the host always sees them paired.
    void sendParameterEdit(int32_t controlId, double actual, double normalized);
    // One axis of an XY pad (the vertical one counts upward).
    void editPadAxis(VSTGUI::CControl* pad, int32_t controlId, float normalized);
    void endOpenGestures();
    void releaseFrame();
    void readTemplateSize();
    // Every parameter of the editor but the export switch, with its value now.
    std::vector<PresetSourceText::ParameterLine> presetSettings() const;
    // Sizes the frame (and asks the host window for that size).
    void applyScaleToFrame();

    std::string descriptionName;
    VSTGUI::UIDescription* description = nullptr;
    IGUIPluginConnector* guiConnector = nullptr;
    std::string templateName = "Editor";
    double scaleFactor = 1.0;
    double contentScale = 1.0;
    float templateWidth = 400.0f;
    float templateHeight = 200.0f;
    VSTGUI::CVSTGUITimer* timer = nullptr;
    IGUIWindowFrame* windowFrame = nullptr;
    int32_t knobMode = 2;
    std::map<int32_t, std::unique_ptr<ControlBinding>> bindings;
    std::vector<VSTGUI::CControl*> meterControls;
    std::vector<std::unique_ptr<PluginParameter>> guiParameters;
    // Open user gestures per control id (nested begins counted).
    std::map<int32_t, int> openGestures;
    PresetExport presetExport;
};

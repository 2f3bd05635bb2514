// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/editorhostloop.h"
#include "pluginkernel/iguiview.h"
#include "pluginkernel/plugingui.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/common/pluginview.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace Steinberg {
namespace Vst {

class Parameter;

namespace Oriel {

class VST3Plugin;
class VST3UpdateHandler;

// The editor view the host embeds: the IPlugView side of the GUI
// controller, and the host window as the GUI controller sees it. While
// attached it hooks every host parameter so that changes made by the host
// reach the controls.
//
// One reference count serves both the SDK and the toolkit, so the toolkit
// never deletes the editor behind the host's back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class PluginEditor : public CPluginView,
                     public IPlugViewContentScaleSupport,
                     public PluginGUI,
                     public IGUIWindowFrame
{
public:
    PluginEditor(const std::string& resourceName, VST3Plugin* controller);
    ~PluginEditor() override;

    //--- IPlugView
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API attached(void* parent, FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API removed() SMTG_OVERRIDE;
    tresult PLUGIN_API getSize(ViewRect* size) SMTG_OVERRIDE;
    tresult PLUGIN_API onSize(ViewRect* newSize) SMTG_OVERRIDE;
    tresult PLUGIN_API setFrame(IPlugFrame* frame) SMTG_OVERRIDE;
    tresult PLUGIN_API canResize() SMTG_OVERRIDE { return kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) SMTG_OVERRIDE;

    //--- IPlugViewContentScaleSupport: device pixels per pixel of the GUI
    // size; sizes told to the host are device pixels.
    tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) SMTG_OVERRIDE;

    //--- IGUIWindowFrame
    bool resizeHostWindow(double left, double top, double right, double bottom) override;
    bool queryHostWindowSize(double& left, double& top, double& right, double& bottom) override;

    //--- the toolkit's reference count is the SDK's
    void remember() override { addRef(); }
    void forget() override { release(); }
    VSTGUI::int32 getNbReference() const override
    {
        return const_cast<PluginEditor*>(this)->getRefCount();
    }

    OBJ_METHODS(PluginEditor, CPluginView)
    DEFINE_INTERFACES
        DEF_INTERFACE(IPlugViewContentScaleSupport)
    END_DEFINE_INTERFACES(CPluginView)
    REFCOUNT_METHODS(CPluginView)

protected:
    void startIdleTimer() override;
    void stopIdleTimer() override;
    void onTimerIdle() override;

private:
    void hookParameters();
    void unhookParameters();

    struct Hook
    {
        IPtr<Parameter> parameter;
        IPtr<VST3UpdateHandler> handler;
    };
    std::map<ParamID, Hook> updateHandlers;
    IPtr<VST3Plugin> editController;
    std::unique_ptr<EditorHostLoop> hostLoop;
    std::thread::id uiThread;
    // Whether the host told a factor; until it does, the desktop's applies.
    bool hostToldContentScale = false;
};
#pragma GCC diagnostic pop

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

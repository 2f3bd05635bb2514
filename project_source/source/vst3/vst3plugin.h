// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <vector>
#include "singlecomponenteffect.h"
#include "pluginkernel/channelformat.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

class PluginBase;
struct AudioBlockInfo;
struct HostTimeInfo;

namespace Steinberg {
namespace Vst {
namespace Oriel {

class GUIPluginConnector;
class PluginEditor;
class PluginHostConnector;
class VSTMIDIEventQueue;
class VSTParamUpdateQueue;

// The plug-in class: audio processor and edit controller in one object. It
// owns one kernel from initialize to terminate and turns host calls into
// kernel calls.
//
// The operations are spread over several files, one concern each:
//   vst3plugin.cpp             construction, interfaces, initialize, terminate
//   vst3plugin_buses.cpp       bus negotiation
//   vst3plugin_process.cpp     setup, activation, process, latency and tail
//   vst3plugin_parameters.cpp  export of parameters, units and programs
//   vst3plugin_state.cpp       component state
//   vst3plugin_controller.cpp  controller services and MIDI mapping
//   vst3plugin_editor.cpp      editor view and GUI connector
//   vst3plugin_hostconnector.cpp  the kernel's host connector
// The SDK interfaces have no virtual destructors by design: objects are
// destroyed through release(), never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class VST3Plugin : public SingleComponentEffect, public IMidiMapping
{
public:
    VST3Plugin();
    ~VST3Plugin() override;

    // Factory create function: a new instance as its IAudioProcessor.
    static FUnknown* createInstance(void* context);
    // The class id, parsed from the kernel's registry-form text.
    static const FUID& classId();

    //--- FObject (vst3plugin_controller.cpp)
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;

    //--- ComponentBase
    tresult receiveText(const char8* text) SMTG_OVERRIDE;

    //--- IPluginBase
    tresult PLUGIN_API initialize(FUnknown* context) SMTG_OVERRIDE;
    tresult PLUGIN_API terminate() SMTG_OVERRIDE;

    //--- IEditController (setComponentState: vst3plugin_state.cpp;
    //    setParamNormalized: vst3plugin_controller.cpp; createView: vst3plugin_editor.cpp)
    tresult PLUGIN_API setComponentState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) SMTG_OVERRIDE;
    //    Parameter queries that keep stray indices and values away from the
    //    SDK's parameter classes (vst3plugin_controller.cpp)
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) SMTG_OVERRIDE;
    tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                             String128 string) SMTG_OVERRIDE;
    tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                             ParamValue& valueNormalized) SMTG_OVERRIDE;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag,
                                                 ParamValue valueNormalized) SMTG_OVERRIDE;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) SMTG_OVERRIDE;
    IPlugView* PLUGIN_API createView(FIDString name) SMTG_OVERRIDE;

    //--- IEditController2 (vst3plugin_controller.cpp)
    tresult PLUGIN_API setKnobMode(KnobMode mode) SMTG_OVERRIDE;
    tresult PLUGIN_API openHelp(TBool onlyCheck) SMTG_OVERRIDE;
    tresult PLUGIN_API openAboutBox(TBool onlyCheck) SMTG_OVERRIDE;

    //--- IUnitInfo (vst3plugin_controller.cpp)
    tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) SMTG_OVERRIDE;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex,
                                      String128 name) SMTG_OVERRIDE;

    //--- IComponent (setActive: vst3plugin_process.cpp; states: vst3plugin_state.cpp;
    //    activateBus: vst3plugin_buses.cpp)
    tresult PLUGIN_API setActive(TBool state) SMTG_OVERRIDE;
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index,
                                   TBool state) SMTG_OVERRIDE;
    tresult PLUGIN_API setState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API getState(IBStream* state) SMTG_OVERRIDE;

    //--- IAudioProcessor (setBusArrangements: vst3plugin_buses.cpp; rest: vst3plugin_process.cpp)
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) SMTG_OVERRIDE;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) SMTG_OVERRIDE;
    uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) SMTG_OVERRIDE;
    tresult PLUGIN_API setProcessing(TBool state) SMTG_OVERRIDE;
    tresult PLUGIN_API process(ProcessData& data) SMTG_OVERRIDE;
    uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;

    //--- IProcessContextRequirements (vst3plugin_process.cpp)
    uint32 PLUGIN_API getProcessContextRequirements() SMTG_OVERRIDE;

    //--- IMidiMapping (vst3plugin_controller.cpp)
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                   CtrlNumber midiControllerNumber,
                                                   ParamID& id) SMTG_OVERRIDE;

    OBJ_METHODS(VST3Plugin, SingleComponentEffect)
    DEFINE_INTERFACES
        DEF_INTERFACE(IMidiMapping)
        DEF_INTERFACE(IUnitInfo)
    END_DEFINE_INTERFACES(SingleComponentEffect)
    REFCOUNT_METHODS(SingleComponentEffect)

    // For the connectors and the editor: the kernel (null outside
    // initialize..terminate) and the plug-in-side bypass.
    PluginBase* getKernel() const { return kernel; }
    GUIPluginConnector* getGuiConnector() const { return guiConnector; }
    // Editors made by createView sign in and out, so that terminate can
    // close one that a host left open (vst3plugin_editor.cpp).
    void editorOpened(PluginEditor* editor);
    void editorClosed(PluginEditor* editor);
    bool isBypassed() const { return bypassed; }

    // Ids of the shell's own host parameters.
    static constexpr ParamID kMidiControllerFirstId = 1000;
    static constexpr ParamID kMidiControllerLastId = 1129;
    static constexpr ParamID kBypassId = 0x20000;
    static constexpr ParamID kProgramChangeId = 0x70727374;
    static constexpr ProgramListID kFactoryProgramListId = 0x20003;

protected:
    // Per-block parameter changes (vst3plugin_process.cpp); true when some
    // parameter changed.
    bool applyParameterChanges(ProcessData& data);
    bool applyParameterQueues(IParameterChanges& changes, int32 queueCount, int32 numSamples);
    void writeMeterOutputs(ProcessData& data, bool forceOff);
    void writeMeters(IParameterChanges& outputs, bool forceOff);
    // The steps of process (vst3plugin_process.cpp).
    void fillSidechain(ProcessData& data, AudioBlockInfo& block);
    void fillHostTime(ProcessData& data, HostTimeInfo& hostTime);
    // Lets go of the sample-accurate queues attached for the last block: the
    // host's value queues they read die with the process call.
    void releaseUpdateQueues();
    // For a block the kernel does not render (flush, bypass, no buffers):
    // the attached queues' last values are stored directly, as without
    // sample-accurate automation, so that no change is lost.
    void applyUnrenderedUpdateQueues();
    // Whether the kernel takes this layout on its side-chain input.
    bool supportsSidechainFormat(uint32 format) const;
    // Registry index of a kernel parameter id, or -1.
    int32 registryIndexOf(uint32 controlId) const;

    // Keeps the audio thread's copy of the bus layout current.
    void busesChanged() SMTG_OVERRIDE;

    // Second half of initialize: host parameters, units, programs
    // (vst3plugin_parameters.cpp).
    void exportParameters();

    // The editor's connector to the kernel (vst3plugin_editor.cpp).
    void createGuiConnector();
    void deleteGuiConnector();
    void removeEditors();

    // The kernel's connector to the host side, made after the kernel and
    // installed in it (vst3plugin_hostconnector.cpp).
    void createHostConnector();
    void deleteHostConnector();

    // Fields, in the order the design lists them.
    uint32 latencySamples = 0;
    PluginBase* kernel = nullptr;
    GUIPluginConnector* guiConnector = nullptr;
    PluginHostConnector* hostConnector = nullptr;
    std::vector<PluginEditor*> editors;
    VSTMIDIEventQueue* midiQueue = nullptr;
    // Written by state calls on the main thread, read by process.
    std::atomic<bool> bypassed{false};
    bool hasSidechain = false;
    VSTParamUpdateQueue** updateQueues = nullptr;
    uint32 updateQueueCount = 0;
    uint32 automationGranularity = 1;
    bool sampleAccurateAutomation = false;

    // Between setActive(true) and setActive(false).
    bool active = false;
    // Whether process passed the last block by in bypass; the audio
    // thread's own.
    bool bypassedLastBlock = false;

    // The bus layout as process reads it, refreshed on the main thread
    // whenever the buses change, so that process never walks the bus lists.
    struct BusLayout
    {
        int32 mainInputChannels = 0;
        int32 mainOutputChannels = 0;
        ChannelPair mainPair {0, 0};  // the main buses' channel formats
        bool sidechainActive = false;
    };
    BusLayout busLayout;
};
#pragma GCC diagnostic pop

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

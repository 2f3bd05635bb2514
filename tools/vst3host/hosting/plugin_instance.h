// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vst3host {

class MemoryStream;

// One plug-in instance as a host drives it: the component made from the
// factory and initialized with the host context, its edit controller (the
// same object for a single-component plug-in, otherwise a separate class
// connected through IConnectionPoint and given the component's state), bus
// set-up, the processing life cycle and the controller's parameter
// services. The destructor stops processing, deactivates, disconnects,
// terminates and releases in the order hosts use. The factory's module must
// outlive the instance.
class PluginInstance
{
public:
    // Creates the class with this id, or null with a reason in error.
    static std::unique_ptr<PluginInstance> create (Steinberg::IPluginFactory* factory,
                                                   const Steinberg::TUID classId,
                                                   Steinberg::FUnknown* hostContext,
                                                   std::string& error);
    ~PluginInstance ();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    Steinberg::Vst::IComponent* component () const { return component_; }
    Steinberg::Vst::IAudioProcessor* processor () const { return processor_; }
    // Null when the plug-in has no edit controller.
    Steinberg::Vst::IEditController* controller () const { return controller_; }
    bool singleComponent () const { return singleComponent_; }
    const Steinberg::TUID& classId () const { return classId_; }

    // An interface of the component, else of the controller (null if neither).
    template <class Interface>
    Steinberg::IPtr<Interface> query () const
    {
        Interface* result = nullptr;
        if (component_ && component_->queryInterface (Interface::iid, reinterpret_cast<void**> (&result)) == Steinberg::kResultOk && result)
            return Steinberg::owned (result);
        if (controller_ && controller_->queryInterface (Interface::iid, reinterpret_cast<void**> (&result)) == Steinberg::kResultOk && result)
            return Steinberg::owned (result);
        return nullptr;
    }

    // --- Buses
    Steinberg::int32 busCount (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction) const;
    bool busInfo (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
                  Steinberg::int32 index, Steinberg::Vst::BusInfo& info) const;
    // The current arrangement of every audio bus of one direction.
    std::vector<Steinberg::Vst::SpeakerArrangement> arrangements (Steinberg::Vst::BusDirection direction) const;
    // Channel counts of every audio bus of one direction (for HostProcessData).
    std::vector<Steinberg::int32> channelCounts (Steinberg::Vst::BusDirection direction) const;
    // Proposes the main buses' arrangements, keeping the other buses' current
    // ones; the plug-in's answer (kResultTrue when accepted).
    Steinberg::tresult setMainArrangements (Steinberg::Vst::SpeakerArrangement input,
                                            Steinberg::Vst::SpeakerArrangement output);
    // Activates the main audio and event buses and deactivates the others.
    void activateMainBuses ();

    // --- Processing life cycle
    // setupProcessing, setActive(true), then setProcessing(true) (whose
    // kNotImplemented answer counts as success). False when one refuses.
    bool startProcessing (double sampleRate, Steinberg::int32 maxBlockSize,
                          Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
    // setProcessing(false) and setActive(false), each when it is in force.
    void stopProcessing ();
    bool processing () const { return active_; }
    Steinberg::tresult process (Steinberg::Vst::ProcessData& data);

    // --- Parameters (through the controller; empty answers without one)
    Steinberg::int32 parameterCount () const;
    bool parameterInfo (Steinberg::int32 index, Steinberg::Vst::ParameterInfo& info) const;
    std::vector<Steinberg::Vst::ParameterInfo> parameters () const;
    // By exact title, then by title ignoring case, then by decimal or 0x id.
    std::optional<Steinberg::Vst::ParameterInfo> findParameter (const std::string& titleOrId) const;
    // The first parameter carrying this flag (kIsBypass, kIsProgramChange).
    std::optional<Steinberg::Vst::ParameterInfo> findParameterWithFlag (Steinberg::int32 flag) const;
    Steinberg::Vst::ParamValue plainToNormalized (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue plain) const;
    Steinberg::Vst::ParamValue normalizedToPlain (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized) const;
    std::string valueText (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized) const;
    bool textToNormalized (Steinberg::Vst::ParamID id, const std::string& text,
                           Steinberg::Vst::ParamValue& normalized) const;
    Steinberg::Vst::ParamValue normalized (Steinberg::Vst::ParamID id) const;
    Steinberg::tresult setNormalized (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

    // --- Editor
    // The controller's view of this name ("editor"), or null.
    Steinberg::IPtr<Steinberg::IPlugView> createView (const char* name) const;
    // Where the controller reports edits and restarts (null: nowhere). The
    // handler must outlive the instance or be replaced first.
    Steinberg::tresult setComponentHandler (Steinberg::Vst::IComponentHandler* handler);

    // --- State
    // The component's state.
    bool getState (MemoryStream& stream) const;
    // Loads a component state into the component, then the same bytes into
    // the controller (setComponentState), as a host restoring a project does.
    bool setState (MemoryStream& stream);

private:
    PluginInstance () = default;
    bool initialize (Steinberg::IPluginFactory* factory, const Steinberg::TUID classId,
                     Steinberg::FUnknown* hostContext, std::string& error);
    void connect ();
    void disconnect ();

    alignas (8) Steinberg::TUID classId_ {};
    Steinberg::IPtr<Steinberg::Vst::IComponent> component_;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor_;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller_;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection_;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection_;
    bool singleComponent_ = false;
    bool componentInitialized_ = false;
    bool controllerInitialized_ = false;
    bool active_ = false;
    bool processingOn_ = false;
};

} // namespace vst3host

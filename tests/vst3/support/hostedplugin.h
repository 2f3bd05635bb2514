// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hosting/host_application.h"
#include "hosting/memory_stream.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_data.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <memory>
#include <string>
#include <vector>

// One instance of a built plug-in (the shipped bundle unless another is
// given), loaded from its bundle and initialized as a host does, reached only
// through the VST3 interfaces.
class HostedPlugin
{
public:
    explicit HostedPlugin(const std::string& bundle = BRISVAN_VST3_BUNDLE);
    ~HostedPlugin();

    // False, with the reason in error(), when loading or creating failed.
    bool ready() const { return instance_ != nullptr; }
    const std::string& error() const { return error_; }

    vst3host::PluginInstance& instance() { return *instance_; }
    Steinberg::Vst::IComponent* component() { return instance_->component(); }
    Steinberg::Vst::IEditController* controller() { return instance_->controller(); }
    Steinberg::IPluginFactory* factory() { return module_->factory(); }
    const Steinberg::TUID& classId() const { return classId_; }

    template <class Interface> Steinberg::IPtr<Interface> query()
    {
        return instance_->query<Interface>();
    }

    // The component state, or empty when getState failed.
    std::vector<char> saveState();
    // setState alone (component side); its result code.
    Steinberg::tresult loadState(const std::vector<char>& bytes);
    // setComponentState alone (controller side); its result code.
    Steinberg::tresult loadComponentState(const std::vector<char>& bytes);

    // Starts processing at 48 kHz and renders blocks of 256 frames of a
    // fixed two-tone stereo signal; the left then right output of every
    // block, one after the other. Empty when processing could not start.
    std::vector<float> render(int blocks);

    // The text of a parameter at a normalized value, as UTF-16.
    std::u16string text(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized);

private:
    vst3host::HostApplication host_;
    std::unique_ptr<vst3host::Module> module_;
    std::unique_ptr<vst3host::PluginInstance> instance_;
    Steinberg::TUID classId_{};
    std::string error_;
};

// A host string as UTF-16 text.
std::u16string u16(const Steinberg::Vst::TChar* text);

// A state of double values in the plug-in's layout: version, values, bypass.
std::vector<char> makeState(const std::vector<double>& values, Steinberg::int16 bypass);
// The parameter values of a state in that layout (none if too short).
std::vector<double> stateValues(const std::vector<char>& bytes, size_t count);

namespace vst3test {

// The component state's kernel values (the doubles after the version word).
std::vector<double> stateValues(vst3host::PluginInstance& plugin);

// Sets a plain value through the controller, as a host's generic editor does.
void setPlain(vst3host::PluginInstance& plugin, Steinberg::Vst::ParamID id, double plain);

} // namespace vst3test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <functional>
#include <vector>

namespace vst3host {

// The host's IComponentHandler: records what the edit controller reports
// (the begin, perform and end of each edit, restart requests) and passes
// each record to an optional callback as it arrives.
//
// The owner decides its lifetime: addRef and release count but never
// delete. Give the controller null (PluginInstance::setComponentHandler)
// before the handler goes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ComponentHandler : public Steinberg::Vst::IComponentHandler
{
public:
    struct Record
    {
        enum Kind { begin, perform, end, restart } kind;
        Steinberg::Vst::ParamID id;         // begin, perform, end
        Steinberg::Vst::ParamValue value;   // perform
        Steinberg::int32 flags;             // restart
    };

    ComponentHandler () = default;
    ComponentHandler (const ComponentHandler&) = delete;
    ComponentHandler& operator= (const ComponentHandler&) = delete;

    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
                                               Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef () override { return ++references_; }
    Steinberg::uint32 PLUGIN_API release () override { return --references_; }

    const std::vector<Record>& records () const { return records_; }
    void clear () { records_.clear (); }
    // Parameters with a beginEdit not yet ended.
    const std::vector<Steinberg::Vst::ParamID>& openEdits () const { return open_; }

    std::function<void (const Record&)> onRecord;

private:
    void add (const Record& record);

    std::vector<Record> records_;
    std::vector<Steinberg::Vst::ParamID> open_;
    Steinberg::uint32 references_ = 1;
};
#pragma GCC diagnostic pop

} // namespace vst3host

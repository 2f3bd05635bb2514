// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hosting/param_value_queue.h"

#include <memory>
#include <vector>

namespace vst3host {

// COM-style objects: released through release(), never deleted through an
// interface pointer, so the interfaces' non-virtual destructors are safe.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The parameter changes of one block: one queue per parameter id, in the
// order the ids were first added. clear() keeps the queues' memory, so a
// host that reuses one object allocates only when a block needs more queues
// or points than any block before it.
class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    explicit ParameterChanges (size_t reservedQueues = 16);
    virtual ~ParameterChanges () = default;

    ParameterChanges (const ParameterChanges&) = delete;
    ParameterChanges& operator= (const ParameterChanges&) = delete;

    void clear ();

    // Adds one point for a parameter (creating its queue when needed).
    bool addPoint (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
                   Steinberg::Vst::ParamValue value);
    // The queue of a parameter id, or null.
    ParamValueQueue* find (Steinberg::Vst::ParamID id) const;

    Steinberg::int32 PLUGIN_API getParameterCount () override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    // An id that has a queue already gets that queue back, with its index.
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    DECLARE_FUNKNOWN_METHODS

private:
    std::vector<std::unique_ptr<ParamValueQueue>> queues_;
    size_t used_ = 0;
};
#pragma GCC diagnostic pop

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace vst3host {

// COM-style objects: released through release(), never deleted through an
// interface pointer, so the interfaces' non-virtual destructors are safe.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The automation points of one parameter within one block, kept in
// ascending sample-offset order. A point at an offset that already holds one
// replaces its value. Values are passed on as given (a host may send values
// outside [0, 1]; the plug-in has to cope).
class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    explicit ParamValueQueue (Steinberg::Vst::ParamID id = 0, size_t reservedPoints = 16);
    virtual ~ParamValueQueue () = default;

    ParamValueQueue (const ParamValueQueue&) = delete;
    ParamValueQueue& operator= (const ParamValueQueue&) = delete;

    // Empties the queue and gives it a new parameter id; keeps its memory.
    void reset (Steinberg::Vst::ParamID id);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId () override { return id_; }
    Steinberg::int32 PLUGIN_API getPointCount () override;
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    // Negative offsets are refused with kInvalidArgument.
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset,
                                            Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override;

    DECLARE_FUNKNOWN_METHODS

private:
    struct Point
    {
        Steinberg::int32 offset;
        Steinberg::Vst::ParamValue value;
    };
    Steinberg::Vst::ParamID id_;
    std::vector<Point> points_;
};
#pragma GCC diagnostic pop

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/param_value_queue.h"

namespace vst3host {

using namespace Steinberg;

IMPLEMENT_FUNKNOWN_METHODS (ParamValueQueue, Vst::IParamValueQueue, Vst::IParamValueQueue::iid)

ParamValueQueue::ParamValueQueue (Vst::ParamID id, size_t reservedPoints) : id_ (id)
{
    FUNKNOWN_CTOR
    points_.reserve (reservedPoints);
}

void ParamValueQueue::reset (Vst::ParamID id)
{
    id_ = id;
    points_.clear ();
}

int32 PLUGIN_API ParamValueQueue::getPointCount ()
{
    return static_cast<int32> (points_.size ());
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    // Valid indexes run from 0 to getPointCount() - 1 in ascending offset order, so index 0 is the
    // earliest point of the block.
    if (index < 0 || index >= getPointCount ())
        return kInvalidArgument;
    sampleOffset = points_[static_cast<size_t> (index)].offset;
    value = points_[static_cast<size_t> (index)].value;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    if (sampleOffset < 0)
        return kInvalidArgument;
    // Linear search for the first point at or after the offset; e.g. with offsets {0, 64, 128}, a
    // point at 100 stops at position 2, is inserted before 128, and index reports 2.
    size_t position = 0;
    while (position < points_.size () && points_[position].offset < sampleOffset)
        ++position;
    // Overwriting in place keeps offsets unique and reports the existing point's index.
    if (position < points_.size () && points_[position].offset == sampleOffset)
    {
        points_[position].value = value;
        index = static_cast<int32> (position);
        return kResultOk;
    }
    // insert may throw std::bad_alloc; catching it keeps the exception from crossing the interface
    // into the plug-in, which gets kOutOfMemory instead.
    try
    {
        points_.insert (points_.begin () + static_cast<std::ptrdiff_t> (position), Point {sampleOffset, value});
    }
    catch (...)
    {
        return kOutOfMemory;
    }
    index = static_cast<int32> (position);
    return kResultOk;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/parameter_changes.h"

namespace vst3host {

using namespace Steinberg;

IMPLEMENT_FUNKNOWN_METHODS (ParameterChanges, Vst::IParameterChanges, Vst::IParameterChanges::iid)

ParameterChanges::ParameterChanges (size_t reservedQueues)
{
    FUNKNOWN_CTOR
    try
    {
        // Builds queues ahead so early blocks add parameters without allocating; if this throws,
        // the queues already built stay and addParameterData makes the rest one at a time.
        queues_.reserve (reservedQueues);
        for (size_t i = 0; i < reservedQueues; ++i)
            queues_.push_back (std::make_unique<ParamValueQueue> ());
    }
    catch (...)
    {
        // Queues are made on demand then.
    }
}

void ParameterChanges::clear ()
{
    // Only the in-use count drops; queues and their point storage stay allocated and each is reset
    // with its new id when addParameterData hands it out again.
    used_ = 0;
}

bool ParameterChanges::addPoint (Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 index = 0;
    Vst::IParamValueQueue* queue = addParameterData (id, index);
    int32 pointIndex = 0;
    // False when no queue could be had or the queue refused the point, e.g. for a negative offset.
    return queue && queue->addPoint (sampleOffset, value, pointIndex) == kResultOk;
}

ParamValueQueue* ParameterChanges::find (Vst::ParamID id) const
{
    for (size_t i = 0; i < used_; ++i)
        if (queues_[i]->getParameterId () == id)
            return queues_[i].get ();
    return nullptr;
}

int32 PLUGIN_API ParameterChanges::getParameterCount ()
{
    return static_cast<int32> (used_);
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || static_cast<size_t> (index) >= used_)
        return nullptr;
    return queues_[static_cast<size_t> (index)].get ();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    // Scanning only the used queues ensures one queue per id within a block.
    for (size_t i = 0; i < used_; ++i)
    {
        if (queues_[i]->getParameterId () == id)
        {
            index = static_cast<int32> (i);
            return queues_[i].get ();
        }
    }
    // Every built queue is in use, so one more is made; if that fails, null is returned and used_
    // stays as it was.
    if (used_ == queues_.size ())
    {
        try
        {
            queues_.push_back (std::make_unique<ParamValueQueue> ());
        }
        catch (...)
        {
            return nullptr;
        }
    }
    // The next spare queue is reused; reset drops points left from an earlier block before it
    // takes the new id.
    ParamValueQueue* queue = queues_[used_].get ();
    queue->reset (id);
    index = static_cast<int32> (used_);
    ++used_;
    return queue;
}

} // namespace vst3host

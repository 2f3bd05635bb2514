// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/component_handler.h"

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

void ComponentHandler::add (const Record& record)
{
    // The record is stored before the callback runs, so onRecord already finds it in records().
    records_.push_back (record);
    if (onRecord)
        onRecord (record);
}

tresult PLUGIN_API ComponentHandler::beginEdit (ParamID id)
{
    // A second beginEdit for the same id adds a second entry; each endEdit removes one.
    open_.push_back (id);
    add ({Record::begin, id, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit (ParamID id, ParamValue valueNormalized)
{
    add ({Record::perform, id, valueNormalized, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (ParamID id)
{
    // Only the first match goes; an endEdit with no begin is still recorded.
    auto it = std::find (open_.begin (), open_.end (), id);
    if (it != open_.end ())
        open_.erase (it);
    add ({Record::end, id, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 flags)
{
    // Restart records carry kNoParamId as their id.
    add ({Record::restart, kNoParamId, 0.0, flags});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::queryInterface (const TUID queried, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // Only FUnknown and IComponentHandler are answered; a success adds a reference for the caller
    // to release.
    if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, IComponentHandler::iid))
    {
        addRef ();
        *obj = static_cast<IComponentHandler*> (this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host

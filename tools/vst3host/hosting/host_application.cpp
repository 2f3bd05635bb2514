// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/host_application.h"

#include "hosting/string_conversion.h"

namespace vst3host {

using namespace Steinberg;

HostApplication::HostApplication (std::string name) : name_ (std::move (name)) {}

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    // A null buffer is refused; otherwise the stored name is copied into it.
    if (!name)
        return kInvalidArgument;
    copyToString128 (name_, name);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::queryInterface (const TUID queryIid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual (queryIid, FUnknown::iid) ||
        FUnknownPrivate::iidEqual (queryIid, Vst::IHostApplication::iid))
    {
        // The host answers FUnknown and IHostApplication itself, adding the reference the caller
        // will release.
        addRef ();
        *obj = static_cast<Vst::IHostApplication*> (this);
        return kResultOk;
    }
    // Any other id goes to mPlugInterfaceSupport when there is one, so a query for
    // IPlugInterfaceSupport reaches it; that object's own queryInterface fills obj and adds the
    // reference.
    if (mPlugInterfaceSupport && mPlugInterfaceSupport->queryInterface (queryIid, obj) == kResultOk)
        return kResultOk;
    *obj = nullptr;
    // On every refusal obj is left null.
    return kNoInterface;
}

} // namespace vst3host

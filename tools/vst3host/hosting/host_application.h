// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <string>

namespace vst3host {

// The host context handed to a plug-in's initialize: names the host,
// creates IMessage and IAttributeList objects and answers
// IPlugInterfaceSupport. Lives as long as every instance that uses it;
// addRef and release do not count (the owner decides its lifetime).
class HostApplication : public Steinberg::Vst::HostApplication
{
public:
    explicit HostApplication (std::string name = "vst3host");

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    // The SDK's version asks its interface-support object for the wrong id,
    // so plug-ins could never reach IPlugInterfaceSupport.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queryIid, void** obj) override;

private:
    std::string name_;
};

} // namespace vst3host

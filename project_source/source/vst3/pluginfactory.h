// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Steinberg {
namespace Vst {
namespace Oriel {

class PluginFactory;

// Where a module keeps its one factory: the pointer and the lock that
// guards it. GetPluginFactory and the factory's last release both go
// through it, from any thread.
struct FactorySlot
{
    std::mutex mutex;
    PluginFactory* factory = nullptr;
};

// The module's class factory: the factory information and a list of classes,
// each with the function that makes its instances.
// The SDK interfaces have no virtual destructors by design: objects are
// destroyed through release(), never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class PluginFactory : public IPluginFactory3
{
public:
    using CreateFunction = FUnknown* (*)(void* context);

    // slot, when given, is where the module keeps this factory; it is
    // cleared, under its lock, when the last reference goes.
    PluginFactory(const PFactoryInfo& info, FactorySlot* slot);
    virtual ~PluginFactory();

    void registerClass(const PClassInfo2& info, CreateFunction create);

    //--- IPluginFactory
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) SMTG_OVERRIDE;
    int32 PLUGIN_API countClasses() SMTG_OVERRIDE;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) SMTG_OVERRIDE;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString interfaceId, void** obj) SMTG_OVERRIDE;

    //--- IPluginFactory2
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) SMTG_OVERRIDE;

    //--- IPluginFactory3
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) SMTG_OVERRIDE;
    tresult PLUGIN_API setHostContext(FUnknown* context) SMTG_OVERRIDE;

    //--- FUnknown
    tresult PLUGIN_API queryInterface(const TUID interfaceId, void** obj) SMTG_OVERRIDE;
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE;
    uint32 PLUGIN_API release() SMTG_OVERRIDE;

    // A new reference, unless the last one is already gone (the factory is
    // then on its way out): for the module, under the slot's lock.
    bool addRefIfAlive();

private:
    struct ClassEntry
    {
        PClassInfo2 info;
        CreateFunction create;
    };

    std::atomic<int32> refCount {1};
    FactorySlot* slot;
    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
};
#pragma GCC diagnostic pop

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

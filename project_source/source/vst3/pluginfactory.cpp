// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginfactory.h"

#include "pluginterfaces/base/ustring.h"

#include <cstring>
#include <new>

namespace Steinberg {
namespace Vst {
namespace Oriel {

PluginFactory::PluginFactory(const PFactoryInfo& info, FactorySlot* ownerSlot)
: slot(ownerSlot), factoryInfo(info)
{
}

PluginFactory::~PluginFactory() = default;

// Classes are kept in the order they are registered, and that order is the index used by the
// getClassInfo calls. If two entries share a cid, createInstance uses the first.
void PluginFactory::registerClass(const PClassInfo2& info, CreateFunction create)
{
    classes.push_back({info, create});
}

tresult PLUGIN_API PluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API PluginFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

tresult PLUGIN_API PluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    if (!info || index < 0 || index >= countClasses())
        return kInvalidArgument;
    const PClassInfo2& source = classes[static_cast<size_t>(index)].info;
    // PClassInfo has only some of PClassInfo2's fields, so just those are copied over, each at its
    // full array size.
    std::memcpy(info->cid, source.cid, sizeof(TUID));
    info->cardinality = source.cardinality;
    std::memcpy(info->category, source.category, sizeof(info->category));
    std::memcpy(info->name, source.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API PluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    if (!info || index < 0 || index >= countClasses())
        return kInvalidArgument;
    *info = classes[static_cast<size_t>(index)].info;
    return kResultOk;
}

tresult PLUGIN_API PluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    if (!info || index < 0 || index >= countClasses())
        return kInvalidArgument;
    // Builds the wide-string info from the stored ASCII info.
    info->fromAscii(classes[static_cast<size_t>(index)].info);
    return kResultOk;
}

tresult PLUGIN_API PluginFactory::createInstance(FIDString cid, FIDString interfaceId, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !interfaceId)
        return kInvalidArgument;
    for (const ClassEntry& entry : classes)
    {
        if (!FUnknownPrivate::iidEqual(entry.info.cid, cid))
            continue;
        FUnknown* instance = nullptr;
        try
        {
            // No context is passed to the create function. A throwing create function is reported
            // as kOutOfMemory, and so is a null result.
            instance = entry.create(nullptr);
        }
        catch (...)
        {
            return kOutOfMemory;
        }
        if (!instance)
            return kOutOfMemory;
        tresult result = instance->queryInterface(interfaceId, obj);
        // The creation reference is dropped. On success, the caller keeps the reference
        // queryInterface added.
        instance->release();
        if (result != kResultOk)
            *obj = nullptr;
        // Any failed query is reported as kNoInterface, whatever queryInterface returned.
        return result == kResultOk ? kResultOk : kNoInterface;
    }
    return kNoInterface;
}

tresult PLUGIN_API PluginFactory::setHostContext(FUnknown*)
{
    // The host context is accepted and ignored.
    return kResultOk;
}

tresult PLUGIN_API PluginFactory::queryInterface(const TUID interfaceId, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // All four ids reach the same object through one inheritance chain, so this pointer serves
    // each of them.
    if (FUnknownPrivate::iidEqual(interfaceId, FUnknown::iid) ||
        FUnknownPrivate::iidEqual(interfaceId, IPluginFactory::iid) ||
        FUnknownPrivate::iidEqual(interfaceId, IPluginFactory2::iid) ||
        FUnknownPrivate::iidEqual(interfaceId, IPluginFactory3::iid))
    {
        addRef();
        *obj = this;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API PluginFactory::addRef()
{
    return static_cast<uint32>(++refCount);
}

uint32 PLUGIN_API PluginFactory::release()
{
    // The decremented value is read once and used for both the test and the return value, so a
    // concurrent change cannot be seen twice.
    const int32 remaining = --refCount;
    if (remaining == 0)
    {
        if (slot)
        {
            // Once the count is 0 no caller of GetPluginFactory takes this
            // factory again (addRefIfAlive); it may already have made the
            // next one, which must stay in the slot.
            std::lock_guard<std::mutex> lock(slot->mutex);
            if (slot->factory == this)
                slot->factory = nullptr;
        }
        // The lock is released when its block ends, before the object is deleted.
        delete this;
    }
    return static_cast<uint32>(remaining);
}

bool PluginFactory::addRefIfAlive()
{
    int32 count = refCount.load();
    while (count > 0)
    {
        // On failure, compare_exchange_weak reloads count. The loop therefore ends either when an
        // increment lands or when the count reaches 0; a count of 0 returns false without any
        // change.
        if (refCount.compare_exchange_weak(count, count + 1))
            return true;
    }
    return false;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

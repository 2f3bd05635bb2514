// SPDX-License-Identifier: GPL-3.0-or-later
// GetPluginFactory: the one process-wide factory, made on the first call.
#include "pluginfactory.h"
#include "moduledescription.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

Oriel::FactorySlot factorySlot;

Oriel::PluginFactory* makeFactory()
{
    const Oriel::ModuleDescription& description = Oriel::moduleDescription();
    PFactoryInfo factoryInfo(description.vendor, description.url, description.email,
                             PFactoryInfo::kUnicode);
    auto* made = new (std::nothrow) Oriel::PluginFactory(factoryInfo, &factorySlot);
    if (!made)
        return nullptr;
    TUID cid;
    Oriel::VST3Plugin::classId().toTUID(cid);
    PClassInfo2 classInfo(cid, PClassInfo::kManyInstances, kVstAudioEffectClass,
                          description.pluginName, 0, PlugType::kFx, "", description.version,
                          kVstVersionString);
    made->registerClass(classInfo, &Oriel::VST3Plugin::createInstance);
    return made;
}

} // namespace

SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    std::lock_guard<std::mutex> lock(factorySlot.mutex);
    // A factory whose last reference is being released is not handed out
    // again; a new one takes its place.
    if (factorySlot.factory && factorySlot.factory->addRefIfAlive())
        return factorySlot.factory;
    try
    {
        factorySlot.factory = makeFactory();
    }
    catch (...)
    {
        factorySlot.factory = nullptr;
    }
    return factorySlot.factory;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "kernelfactory.h"
#include "moduledescription.h"
#include "modulepath.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "pluginkernel/pluginbase.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Oriel {

VST3Plugin::VST3Plugin()
{
    // Only tempo is requested from the host's process context; no other context field is asked
    // for.
    processContextRequirements = IProcessContextRequirements::kNeedTempo;
}

VST3Plugin::~VST3Plugin()
{
    // A host that releases the object without terminate must not leak the
    // kernel; terminate is idempotent.
    if (kernel)
        terminate();
}

FUnknown* VST3Plugin::createInstance(void*)
{
    // The class reaches FUnknown through several interface bases, so a direct conversion would be
    // ambiguous; going through IAudioProcessor picks one path.
    return static_cast<IAudioProcessor*>(new VST3Plugin());
}

const FUID& VST3Plugin::classId()
{
    // Parsed once, on the first call, by a thread-safe static initialiser; every later call
    // returns the same object.
    static const FUID id = [] {
        FUID parsed;
        parsed.fromRegistryString(moduleDescription().classIdText);
        return parsed;
    }();
    return id;
}

tresult VST3Plugin::receiveText(const char8*)
{
    // Text messages are accepted and ignored.
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context)
{
    // A second initialize without terminate would orphan the kernel the
    // audio thread may still be using.
    if (kernel)
        return kResultFalse;
    try
    {
        // These are reset before the kernel exists, so a second initialize after terminate starts
        // from the same defaults as the first.
        bypassed = false;
        hasSidechain = false;
        sampleAccurateAutomation = false;
        automationGranularity = 1;
        updateQueues = nullptr;
        updateQueueCount = 0;

        kernel = createPluginKernel();
        // With no kernel, nothing else has been created yet, so the failure leaves nothing to tear
        // down.
        if (!kernel)
            return kResultFalse;

        // The kernel copies the folder if it keeps it: ours lives only
        // until initialize returns.
        const std::string folder = pluginFolderPath(moduleDescription().bundleName);
        InitContext initContext;
        initContext.pluginFolderPath = folder.c_str();
        kernel->initializeContext(initContext);

        // Both connectors must follow the kernel: the GUI connector is given the kernel pointer,
        // and the host connector is installed into the kernel only when one exists.
        createGuiConnector();
        createHostConnector();
        midiQueue = new VSTMIDIEventQueue(kernel);

        // The kernel's description is copied into fields here, before the buses are built from
        // hasSidechain.
        latencySamples = kernel->description.latencySamples;
        hasSidechain = kernel->description.hasSidechain;
        sampleAccurateAutomation = kernel->apiIdentity.sampleAccurateAutomation;
        automationGranularity = kernel->apiIdentity.automationGranularity;

        // If the base initialize fails, the kernel and connectors stay allocated until terminate
        // or the destructor frees them.
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk)
            return result;

        // The default layout is stereo in and out, a stereo aux side-chain input only when the
        // kernel has one, and one event input with 16 channels.
        removeAllBusses();
        addAudioInput(STR16("Stereo Input"), SpeakerArr::kStereo);
        addAudioOutput(STR16("Stereo Output"), SpeakerArr::kStereo);
        if (hasSidechain)
            addAudioInput(STR16("AuxInput"), SpeakerArr::kStereo, kAux);
        addEventInput(STR16("Event Input"), 16);

        if (sampleAccurateAutomation)
        {
            updateQueueCount = static_cast<uint32>(kernel->registry.size());
            // The trailing () zero-fills the array, so registry slots that are null keep a null
            // queue, and terminate's delete of them does nothing.
            updateQueues = new VSTParamUpdateQueue*[updateQueueCount]();
            for (uint32 i = 0; i < updateQueueCount; ++i)
            {
                // Queue i belongs to registry entry i, which is the pairing terminate relies on
                // when it detaches queues.
                const PluginParameter* parameter = kernel->registry[i];
                if (parameter)
                    updateQueues[i] = new VSTParamUpdateQueue(
                        parameter->minValue, parameter->maxValue, automationGranularity);
            }
        }

        // Host parameters are exported last, once the kernel's registry and presets can be read.
        exportParameters();
        return kResultOk;
    }
    catch (...)
    {
        // What was made stays until terminate.
        return kResultFalse;
    }
}

tresult PLUGIN_API VST3Plugin::terminate()
{
    try
    {
        // Editors are told to let go while the kernel still exists.
        removeEditors();
        if (updateQueues)
        {
            for (uint32 i = 0; i < updateQueueCount; ++i)
            {
                // A kernel parameter is detached only while it still points at this very queue;
                // the size check covers a registry shorter than the array.
                if (kernel && i < kernel->registry.size() && kernel->registry[i] &&
                    kernel->registry[i]->updateQueue == updateQueues[i])
                    kernel->registry[i]->updateQueue = nullptr;
                delete updateQueues[i];
            }
            delete[] updateQueues;
            updateQueues = nullptr;
            updateQueueCount = 0;
        }
        delete kernel;
        kernel = nullptr;
        deleteGuiConnector();
        delete midiQueue;
        midiQueue = nullptr;
        deleteHostConnector();
        bypassed = false;
        // The base terminate runs last, after every object this class made is gone.
        return SingleComponentEffect::terminate();
    }
    catch (...)
    {
        // An exception leaves teardown partway through; the fields not yet cleared keep their
        // objects.
        return kInternalError;
    }
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg

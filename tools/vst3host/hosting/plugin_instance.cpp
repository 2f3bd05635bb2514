// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/plugin_instance.h"

#include "hosting/memory_stream.h"
#include "hosting/string_conversion.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<PluginInstance> PluginInstance::create (IPluginFactory* factory, const TUID classId,
                                                        FUnknown* hostContext, std::string& error)
{
    if (!factory)
    {
        error = "no factory";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it; the raw object is wrapped at
    // once so a failed initialize still runs the destructor.
    std::unique_ptr<PluginInstance> instance (new PluginInstance ());
    if (!instance->initialize (factory, classId, hostContext, error))
        return nullptr; // the destructor undoes what was done
    return instance;
}

bool PluginInstance::initialize (IPluginFactory* factory, const TUID classId, FUnknown* hostContext,
                                 std::string& error)
{
    // Copied into the aligned member first, since the id passed in may lack 8-byte alignment.
    std::memcpy (classId_, classId, sizeof (TUID));
    IComponent* component = nullptr;
    // classId_ is 8-byte aligned; plug-ins compare ids with 64-bit loads.
    if (factory->createInstance (classId_, IComponent::iid, reinterpret_cast<void**> (&component)) != kResultOk ||
        !component)
    {
        error = "the factory did not create the component";
        return false;
    }
    // owned() adopts the reference createInstance returned, so no extra addRef is taken.
    component_ = owned (component);
    if (component_->initialize (hostContext) != kResultOk)
    {
        error = "the component's initialize failed";
        return false;
    }
    // Set only after success, so the destructor calls terminate only on a component that was
    // initialized.
    componentInitialized_ = true;

    IAudioProcessor* processor = nullptr;
    if (component_->queryInterface (IAudioProcessor::iid, reinterpret_cast<void**> (&processor)) != kResultOk ||
        !processor)
    {
        error = "the component is no audio processor";
        return false;
    }
    // Without IAudioProcessor nothing can be rendered, so this fails the load, unlike a missing
    // controller.
    processor_ = owned (processor);

    IEditController* controller = nullptr;
    if (component_->queryInterface (IEditController::iid, reinterpret_cast<void**> (&controller)) == kResultOk &&
        controller)
    {
        controller_ = owned (controller);
        // The component doubles as controller and is already initialized, so it is neither
        // initialized nor terminated a second time and needs no connection.
        singleComponent_ = true;
    }
    else
    {
        // No controller class id, or a factory that cannot make that class, leaves controller_
        // null; the instance then works without parameters or editor.
        alignas (8) TUID controllerId {};
        if (component_->getControllerClassId (controllerId) == kResultOk &&
            factory->createInstance (controllerId, IEditController::iid, reinterpret_cast<void**> (&controller)) ==
                kResultOk &&
            controller)
        {
            controller_ = owned (controller);
            if (controller_->initialize (hostContext) != kResultOk)
            {
                error = "the edit controller's initialize failed";
                return false;
            }
            controllerInitialized_ = true;
            // Reached only after initialize succeeded; a failed initialize returns first, leaving
            // nothing for the destructor to disconnect.
            connect ();
        }
    }

    // Bring the controller in line with the component, as hosts do on load.
    if (controller_)
    {
        MemoryStream state;
        if (component_->getState (&state) == kResultOk)
        {
            // Rewound so the controller reads the bytes the component just wrote; a failing
            // getState or setComponentState here does not fail the load.
            state.rewind ();
            controller_->setComponentState (&state);
        }
    }
    return true;
}

void PluginInstance::connect ()
{
    IConnectionPoint* a = nullptr;
    IConnectionPoint* b = nullptr;
    if (component_->queryInterface (IConnectionPoint::iid, reinterpret_cast<void**> (&a)) == kResultOk && a)
        componentConnection_ = owned (a);
    if (controller_->queryInterface (IConnectionPoint::iid, reinterpret_cast<void**> (&b)) == kResultOk && b)
        controllerConnection_ = owned (b);
    // Both sides must offer IConnectionPoint; with only one, that pointer is dropped so
    // disconnect() sees both or neither.
    if (componentConnection_ && controllerConnection_)
    {
        // Connected in both directions so messages can go from component to controller and back.
        componentConnection_->connect (controllerConnection_);
        controllerConnection_->connect (componentConnection_);
    }
    else
    {
        componentConnection_ = nullptr;
        controllerConnection_ = nullptr;
    }
}

void PluginInstance::disconnect ()
{
    if (componentConnection_ && controllerConnection_)
    {
        componentConnection_->disconnect (controllerConnection_);
        controllerConnection_->disconnect (componentConnection_);
    }
    componentConnection_ = nullptr;
    controllerConnection_ = nullptr;
}

PluginInstance::~PluginInstance ()
{
    // Teardown reverses set-up: stop and deactivate, break the connection, terminate and release
    // the controller, drop the processor reference, and terminate the component last.
    stopProcessing ();
    disconnect ();
    if (controllerInitialized_)
        controller_->terminate ();
    controller_ = nullptr;
    processor_ = nullptr;
    if (componentInitialized_)
        component_->terminate ();
    component_ = nullptr;
}

int32 PluginInstance::busCount (MediaType type, BusDirection direction) const
{
    // A negative count from the plug-in is clamped to 0, so loops over it simply do not run.
    return component_ ? std::max<int32> (component_->getBusCount (type, direction), 0) : 0;
}

bool PluginInstance::busInfo (MediaType type, BusDirection direction, int32 index, BusInfo& info) const
{
    return component_ && component_->getBusInfo (type, direction, index, info) == kResultOk;
}

std::vector<SpeakerArrangement> PluginInstance::arrangements (BusDirection direction) const
{
    std::vector<SpeakerArrangement> result;
    int32 count = busCount (kAudio, direction);
    for (int32 i = 0; i < count; ++i)
    {
        SpeakerArrangement arrangement = 0;
        if (processor_->getBusArrangement (direction, i, arrangement) != kResultOk)
        {
            // Fall back on the bus's channel count when the arrangement is not told.
            BusInfo info {};
            arrangement = 0;
            // E.g. a 2-channel bus gives bits 0 and 1, arrangement 3; c < 64 keeps the shift
            // inside 64 bits, and a bus whose info cannot be read gets 0.
            if (busInfo (kAudio, direction, i, info))
                for (int32 c = 0; c < info.channelCount && c < 64; ++c)
                    arrangement |= SpeakerArrangement (1) << c;
        }
        result.push_back (arrangement);
    }
    return result;
}

std::vector<int32> PluginInstance::channelCounts (BusDirection direction) const
{
    // Counts come from arrangements(), so they include its channel-count fallback.
    std::vector<int32> result;
    for (SpeakerArrangement arrangement : arrangements (direction))
        result.push_back (SpeakerArr::getChannelCount (arrangement));
    return result;
}

tresult PluginInstance::setMainArrangements (SpeakerArrangement input, SpeakerArrangement output)
{
    std::vector<SpeakerArrangement> inputs = arrangements (kInput);
    std::vector<SpeakerArrangement> outputs = arrangements (kOutput);
    // Only the first bus of each direction changes; a direction with no audio buses is passed as a
    // null pointer and count 0.
    if (!inputs.empty ())
        inputs[0] = input;
    if (!outputs.empty ())
        outputs[0] = output;
    return processor_->setBusArrangements (inputs.empty () ? nullptr : inputs.data (),
                                           static_cast<int32> (inputs.size ()),
                                           outputs.empty () ? nullptr : outputs.data (),
                                           static_cast<int32> (outputs.size ()));
}

void PluginInstance::activateMainBuses ()
{
    for (MediaType type : {MediaType (kAudio), MediaType (kEvent)})
    {
        for (BusDirection direction : {BusDirection (kInput), BusDirection (kOutput)})
        {
            int32 count = busCount (type, direction);
            for (int32 i = 0; i < count; ++i)
            {
                BusInfo info {};
                bool main = busInfo (type, direction, i, info) && info.busType == kMain;
                // Every bus gets an explicit call: only bus 0 of each media type and direction is
                // activated, and only if it is a main bus; side-chains and further buses are
                // switched off.
                component_->activateBus (type, direction, i, main && i == 0);
            }
        }
    }
}

bool PluginInstance::startProcessing (double sampleRate, int32 maxBlockSize, int32 processMode)
{
    // A second call restarts: a running instance is first stopped and deactivated, so
    // setupProcessing is never sent to an active component.
    stopProcessing ();
    // Fields in order: process mode, 32-bit float samples, largest block size, sample rate.
    ProcessSetup setup {processMode, kSample32, maxBlockSize, sampleRate};
    if (processor_->setupProcessing (setup) != kResultOk)
        return false;
    if (component_->setActive (true) != kResultOk)
        return false;
    // Set before setProcessing so that if it refuses, stopProcessing or the destructor still
    // deactivates the component.
    active_ = true;
    tresult result = processor_->setProcessing (true);
    if (result != kResultOk && result != kResultTrue && result != kNotImplemented)
        return false;
    processingOn_ = true;
    return true;
}

void PluginInstance::stopProcessing ()
{
    // Each undo runs only for a step that was done, so a repeated call or one after a failed start
    // makes no extra plug-in calls.
    if (processingOn_)
        processor_->setProcessing (false);
    processingOn_ = false;
    if (active_)
        component_->setActive (false);
    active_ = false;
}

tresult PluginInstance::process (ProcessData& data)
{
    return processor_->process (data);
}

int32 PluginInstance::parameterCount () const
{
    return controller_ ? std::max<int32> (controller_->getParameterCount (), 0) : 0;
}

bool PluginInstance::parameterInfo (int32 index, ParameterInfo& info) const
{
    return controller_ && controller_->getParameterInfo (index, info) == kResultOk;
}

std::vector<ParameterInfo> PluginInstance::parameters () const
{
    std::vector<ParameterInfo> result;
    int32 count = parameterCount ();
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info {};
        // A parameter whose info cannot be read is skipped, so positions in the result may differ
        // from the controller's indexes.
        if (parameterInfo (i, info))
            result.push_back (info);
    }
    return result;
}

namespace {

std::string lowerCase (std::string text)
{
    // Each byte goes through unsigned char before tolower, so the bytes above 127 in UTF-8 titles
    // are valid arguments.
    std::transform (text.begin (), text.end (), text.begin (),
                    [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
    return text;
}

bool parseId (const std::string& text, ParamID& id)
{
    // Decimal, so "010" is ten as a user reads it; hexadecimal only with
    // "0x" in front.
    const bool hex = text.size () > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr (2) : text;
    // At most 10 digits keeps stoull from overflowing, and signs or spaces fail the digit test;
    // e.g. "0x1F" gives 31, "4294967296" passes here but fails the range check, and "0x" alone is
    // read as decimal and fails.
    if (digits.empty () || digits.size () > 10 ||
        !std::all_of (digits.begin (), digits.end (),
                      [hex] (unsigned char c) { return hex ? std::isxdigit (c) != 0 : std::isdigit (c) != 0; }))
        return false;
    const unsigned long long value = std::stoull (digits, nullptr, hex ? 16 : 10);
    if (value > 0xFFFFFFFFull)
        return false;
    id = static_cast<ParamID> (value);
    return true;
}

} // namespace

std::optional<ParameterInfo> PluginInstance::findParameter (const std::string& titleOrId) const
{
    std::vector<ParameterInfo> all = parameters ();
    // The exact match comes first, so titles differing only in case both stay reachable; ids come
    // last, so a title that looks like a number wins over an id.
    for (const auto& info : all)
        if (toUtf8 (info.title) == titleOrId)
            return info;
    std::string wanted = lowerCase (titleOrId);
    for (const auto& info : all)
        if (lowerCase (toUtf8 (info.title)) == wanted)
            return info;
    ParamID id = 0;
    if (parseId (titleOrId, id))
        for (const auto& info : all)
            if (info.id == id)
                return info;
    return std::nullopt;
}

std::optional<ParameterInfo> PluginInstance::findParameterWithFlag (int32 flag) const
{
    // Searched in controller order, so with several flagged parameters the lowest readable index
    // wins.
    for (const auto& info : parameters ())
        if (info.flags & flag)
            return info;
    return std::nullopt;
}

ParamValue PluginInstance::plainToNormalized (ParamID id, ParamValue plain) const
{
    return controller_ ? controller_->plainParamToNormalized (id, plain) : 0.0;
}

ParamValue PluginInstance::normalizedToPlain (ParamID id, ParamValue normalized) const
{
    return controller_ ? controller_->normalizedParamToPlain (id, normalized) : 0.0;
}

std::string PluginInstance::valueText (ParamID id, ParamValue normalized) const
{
    String128 text {};
    if (!controller_ || controller_->getParamStringByValue (id, normalized, text) != kResultOk)
        return {};
    // Forces a terminator in case the plug-in filled all 128 characters of the String128.
    text[127] = 0;
    return toUtf8 (text);
}

bool PluginInstance::textToNormalized (ParamID id, const std::string& text, ParamValue& normalized) const
{
    if (!controller_)
        return false;
    std::u16string wide = toUtf16 (text);
    // Copied into TChar units with a trailing zero, since the interface takes a terminated TChar
    // string rather than a u16string.
    std::vector<TChar> buffer (wide.begin (), wide.end ());
    buffer.push_back (0);
    return controller_->getParamValueByString (id, buffer.data (), normalized) == kResultOk;
}

ParamValue PluginInstance::normalized (ParamID id) const
{
    return controller_ ? controller_->getParamNormalized (id) : 0.0;
}

tresult PluginInstance::setNormalized (ParamID id, ParamValue value)
{
    return controller_ ? controller_->setParamNormalized (id, value) : kNotInitialized;
}

IPtr<IPlugView> PluginInstance::createView (const char* name) const
{
    if (!controller_ || !name)
        return nullptr;
    // owned() adopts the reference createView returns; a null view stays null.
    return owned (controller_->createView (name));
}

tresult PluginInstance::setComponentHandler (IComponentHandler* handler)
{
    return controller_ ? controller_->setComponentHandler (handler) : kNotInitialized;
}

bool PluginInstance::getState (MemoryStream& stream) const
{
    // Only the component's bytes are written; the controller's own state is not included.
    return component_->getState (&stream) == kResultOk;
}

bool PluginInstance::setState (MemoryStream& stream)
{
    // Remembered so the controller reads the very same bytes after the component's setState has
    // moved past them.
    int64 start = stream.position ();
    if (component_->setState (&stream) != kResultOk)
        return false;
    if (controller_)
    {
        stream.seek (start, IBStream::kIBSeekSet);
        // A controller failure makes the load fail even though the component has already taken the
        // state.
        if (controller_->setComponentState (&stream) != kResultOk)
            return false;
    }
    return true;
}

} // namespace vst3host

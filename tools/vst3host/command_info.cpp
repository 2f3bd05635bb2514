// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host info BUNDLE: what the module and its effect classes tell a host.
#include "cli.h"
#include "commands.h"
#include "session.h"

#include "hosting/string_conversion.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Usage text for info; its one option, --class, is the only option that runInfo accepts, and any
// other option is rejected as a usage error.
const char* const kInfoUsage =
    "vst3host info BUNDLE [--class NAME]\n"
    "  Prints the factory, its classes, and for each audio effect class its buses,\n"
    "  latency, tail, units, programs and every parameter.\n";

namespace {

// Cap on the step count for which printValues spells out every list entry. A list with 128 steps
// has 129 entries (0 through 128) and is still listed; one with 129 steps is not.
constexpr int32 kMaxListedEntries = 128;

// Gives the flag word in hex, then the names of the known bits it has set, joined by commas. With
// only kCanAutomate and kIsBypass set, the result is the hex word, a space, and "automate,bypass".
// With no known bit set, it is the hex word alone, such as "0x0".
std::string flagText (int32 flags)
{
    struct Flag
    {
        int32 bit;
        const char* name;
    };
    // The order of this table, not the bit values, sets the order of the names in the output.
    static const Flag names[] = {
        {ParameterInfo::kCanAutomate, "automate"},      {ParameterInfo::kIsReadOnly, "read-only"},
        {ParameterInfo::kIsWrapAround, "wrap"},         {ParameterInfo::kIsList, "list"},
        {ParameterInfo::kIsHidden, "hidden"},           {ParameterInfo::kIsProgramChange, "program-change"},
        {ParameterInfo::kIsBypass, "bypass"},
    };
    std::string text;
    for (const Flag& flag : names)
        if (flags & flag.bit)
            text += (text.empty () ? "" : ",") + std::string (flag.name);
    char hex[16];
    std::snprintf (hex, sizeof hex, "0x%x", static_cast<unsigned> (flags));
    return text.empty () ? std::string (hex) : std::string (hex) + " " + text;
}

// The SDK's name for the arrangement, when it has one, then the raw bitmask and the channel count,
// as "NAME (0xHEX, N ch)". When there is no name or it is empty, only the parenthesised part is
// returned.
std::string arrangementText (SpeakerArrangement arrangement)
{
    const char* name = SpeakerArr::getSpeakerArrangementString (arrangement, false);
    char hex[32];
    std::snprintf (hex, sizeof hex, "0x%llx", static_cast<unsigned long long> (arrangement));
    return (name && *name ? std::string (name) + " " : std::string ()) + "(" + hex + ", " +
           std::to_string (SpeakerArr::getChannelCount (arrangement)) + " ch)";
}

// Walks audio, then event buses, and for each the inputs, then the outputs, printing one line per
// index below busCount. A bus whose busInfo fails still gets a line, so the indices in the output
// stay contiguous.
void printBuses (const PluginInstance& instance)
{
    std::printf ("  buses:\n");
    for (MediaType type : {MediaType (kAudio), MediaType (kEvent)})
    {
        for (BusDirection direction : {BusDirection (kInput), BusDirection (kOutput)})
        {
            int32 count = instance.busCount (type, direction);
            // Only audio buses have arrangements; event buses get an empty list, and the guard
            // below then skips the arrangement text.
            auto arrangements = type == kAudio ? instance.arrangements (direction) : std::vector<SpeakerArrangement> ();
            for (int32 i = 0; i < count; ++i)
            {
                BusInfo info {};
                if (!instance.busInfo (type, direction, i, info))
                {
                    std::printf ("    %s %s %d: no information\n", type == kAudio ? "audio" : "event",
                                 direction == kInput ? "input" : "output", i);
                    continue;
                }
                std::printf ("    %s %s %d: \"%s\" %s, %d channels%s", type == kAudio ? "audio" : "event",
                             direction == kInput ? "input" : "output", i, toUtf8 (info.name).c_str (),
                             info.busType == kMain ? "main" : "aux", info.channelCount,
                             (info.flags & BusInfo::kDefaultActive) ? ", default-active" : "");
                // The arrangement list may be shorter than the bus count, so the index is checked
                // before it is used.
                if (type == kAudio && static_cast<size_t> (i) < arrangements.size ())
                    std::printf (", arrangement %s", arrangementText (arrangements[static_cast<size_t> (i)]).c_str ());
                std::printf ("\n");
            }
        }
    }
}

void printUnits (const PluginInstance& instance)
{
    // A plug-in without IUnitInfo prints no units section at all, not even a count.
    auto units = instance.query<IUnitInfo> ();
    if (!units)
        return;
    std::printf ("  units: %d\n", units->getUnitCount ());
    for (int32 i = 0; i < units->getUnitCount (); ++i)
    {
        UnitInfo info {};
        if (units->getUnitInfo (i, info) == kResultOk)
            std::printf ("    unit %d: \"%s\", parent %d, program list %d\n", info.id, toUtf8 (info.name).c_str (),
                         info.parentUnitId, info.programListId);
    }
    for (int32 i = 0; i < units->getProgramListCount (); ++i)
    {
        ProgramListInfo list {};
        if (units->getProgramListInfo (i, list) != kResultOk)
            continue;
        std::printf ("    program list %d: \"%s\", %d programs\n", list.id, toUtf8 (list.name).c_str (),
                     list.programCount);
        // Program names are read for at most 1000 programs per list, whatever programCount claims.
        for (int32 p = 0; p < list.programCount && p < 1000; ++p)
        {
            String128 name {};
            if (units->getProgramName (list.id, p, name) == kResultOk)
                std::printf ("      %d: \"%s\"\n", p, toUtf8 (name).c_str ());
        }
    }
}

void printMidiMapping (const PluginInstance& instance)
{
    auto mapping = instance.query<IMidiMapping> ();
    if (!mapping)
    {
        std::printf ("  MIDI mapping: none\n");
        return;
    }
    int mapped = 0;
    // Only bus 0 and channel 0 are asked, for each controller number from 0 up to kCountCtrlNumber
    // - 1. The count says how many have an assignment; the parameter ids it returns are not
    // printed.
    for (int16 controller = 0; controller < kCountCtrlNumber; ++controller)
    {
        ParamID id = kNoParamId;
        if (mapping->getMidiControllerAssignment (0, 0, controller, id) == kResultOk)
            ++mapped;
    }
    std::printf ("  MIDI mapping: %d of %d controllers on bus 0, channel 0 mapped to parameters\n", mapped,
                 static_cast<int> (kCountCtrlNumber));
}

// The parameter's values as the user sees them: its plain range and default,
// and for a list the text of every entry.
void printValues (const PluginInstance& instance, const ParameterInfo& info)
{
    // The plain range comes from converting normalized 0 and 1, and the default, through the
    // instance. For a list, entry k is the text of normalized k / stepCount; with stepCount 2 that
    // is 0, 0.5 and 1, which gives three entries.
    std::printf ("      values %.6g to %.6g, default %.6g", instance.normalizedToPlain (info.id, 0.0),
                 instance.normalizedToPlain (info.id, 1.0),
                 instance.normalizedToPlain (info.id, info.defaultNormalizedValue));
    // Non-list parameters, and lists with no steps or more than kMaxListedEntries steps, get only
    // the range line.
    if ((info.flags & ParameterInfo::kIsList) && info.stepCount > 0 && info.stepCount <= kMaxListedEntries)
    {
        std::printf (", entries");
        for (int32 step = 0; step <= info.stepCount; ++step)
            std::printf ("%s \"%s\"", step ? "," : "",
                         instance.valueText (info.id, static_cast<double> (step) / info.stepCount).c_str ());
    }
    std::printf ("\n");
}

void printParameters (const PluginInstance& instance)
{
    auto parameters = instance.parameters ();
    std::printf ("  parameters: %zu\n", parameters.size ());
    for (const ParameterInfo& info : parameters)
    {
        // Each parameter takes two lines: this header with its metadata and the default's text,
        // then the values line from printValues.
        std::printf ("    id %u \"%s\"", info.id, toUtf8 (info.title).c_str ());
        std::string shortTitle = toUtf8 (info.shortTitle);
        if (!shortTitle.empty ())
            std::printf (" short \"%s\"", shortTitle.c_str ());
        std::printf (" units \"%s\" flags %s steps %d default %.6g \"%s\" unit %d\n", toUtf8 (info.units).c_str (),
                     flagText (info.flags).c_str (), info.stepCount, info.defaultNormalizedValue,
                     instance.valueText (info.id, info.defaultNormalizedValue).c_str (), info.unitId);
        printValues (instance, info);
    }
}

void printInstance (const PluginInstance& instance)
{
    // singleComponent is tested first, so a combined object is reported as single even if
    // controller() also returns something.
    std::printf ("  component: %s\n", instance.singleComponent () ? "single (processor and controller in one object)"
                                    : instance.controller ()       ? "processor with a separate edit controller"
                                                                   : "processor without an edit controller");
    printBuses (instance);
    std::printf ("  32-bit samples: %s, 64-bit samples: %s\n",
                 instance.processor ()->canProcessSampleSize (kSample32) == kResultTrue ? "yes" : "no",
                 instance.processor ()->canProcessSampleSize (kSample64) == kResultTrue ? "yes" : "no");
    std::printf ("  latency: %u samples\n", instance.processor ()->getLatencySamples ());
    // The tail is read before the processor has been set up with a sample rate or block size, so
    // it can differ from what render sees after the input. The output says so.
    uint32 tail = instance.processor ()->getTailSamples ();
    if (tail == kInfiniteTail)
        std::printf ("  tail: infinite\n");
    else
        std::printf ("  tail: %u samples (before set-up)\n", tail);
    printUnits (instance);
    printMidiMapping (instance);
    printParameters (instance);
}

} // namespace

// Reads one BUNDLE and an optional --class; a second positional is a usage error. It prints the
// module path, the factory, and every class, then creates and describes instances. Without
// --class, every class in the audio-effect category is instantiated; with it, each class whose
// name or cid text equals NAME is.
int runInfo (const std::vector<std::string>& args)
{
    ArgumentReader reader (args);
    std::string bundle, className;
    while (!reader.done ())
    {
        if (reader.atOption ())
        {
            std::string option = reader.takeOption ();
            if (option == "class")
                className = reader.takeValue (option);
            else
                throw UsageError ("unknown option --" + option);
        }
        else if (bundle.empty ())
            bundle = reader.takePositional ();
        else
            throw UsageError ("too many arguments");
    }
    if (bundle.empty ())
        throw UsageError ("missing BUNDLE");

    std::string error;
    auto module = Module::load (bundle, error);
    if (!module)
        throw CommandError (error);
    std::printf ("module: %s\n", module->binaryPath ().c_str ());
    PFactoryInfo factoryInfo {};
    // The factory strings are fixed-size arrays that need not end in a zero, so strnlen bounds
    // each one and the %.*s precision limits what is printed.
    if (module->factory ()->getFactoryInfo (&factoryInfo) == kResultOk)
        std::printf ("factory: vendor \"%.*s\" url \"%.*s\" email \"%.*s\" flags 0x%x\n",
                     static_cast<int> (strnlen (factoryInfo.vendor, PFactoryInfo::kNameSize)), factoryInfo.vendor,
                     static_cast<int> (strnlen (factoryInfo.url, PFactoryInfo::kURLSize)), factoryInfo.url,
                     static_cast<int> (strnlen (factoryInfo.email, PFactoryInfo::kEmailSize)), factoryInfo.email,
                     static_cast<unsigned> (factoryInfo.flags));
    auto classes = module->classes ();
    std::printf ("classes: %zu\n", classes.size ());
    for (const ClassEntry& entry : classes)
    {
        std::printf ("class %d: \"%s\" category \"%s\" cid %s cardinality %d\n", entry.index, entry.name.c_str (),
                     entry.category.c_str (), entry.cidText.c_str (), entry.cardinality);
        if (entry.hasInfo2)
            std::printf ("  sub-categories \"%s\" vendor \"%s\" version \"%s\" sdk \"%s\" class flags 0x%x\n",
                         entry.subCategories.c_str (), entry.vendor.c_str (), entry.version.c_str (),
                         entry.sdkVersion.c_str (), entry.classFlags);
    }

    // A class that cannot be created is reported on stderr and turns the exit status to failure.
    // The loop still goes on to the remaining classes.
    int status = kExitOk;
    bool shown = false;
    for (const ClassEntry& entry : classes)
    {
        bool wanted = className.empty () ? entry.category == kVstAudioEffectClass
                                         : entry.name == className || entry.cidText == className;
        if (!wanted)
            continue;
        shown = true;
        // The host is declared before the instance so that it outlives it, since locals are
        // destroyed in reverse order of declaration.
        HostApplication host;
        auto instance = PluginInstance::create (module->factory (), entry.cid, &host, error);
        // The header is printed before the creation check, so a failed class still appears in
        // stdout next to its error.
        std::printf ("instance of \"%s\":\n", entry.name.c_str ());
        if (!instance)
        {
            std::fprintf (stderr, "vst3host: error: cannot create %s: %s\n", entry.name.c_str (), error.c_str ());
            status = kExitFailure;
            continue;
        }
        printInstance (*instance);
    }
    // Only an explicit --class that matched nothing is an error. A module with no effect classes,
    // asked without --class, just lists its classes and returns success.
    if (!shown && !className.empty ())
        throw CommandError ("the module has no class \"" + className + "\"");
    std::fflush (stdout);
    return status;
}

} // namespace vst3host

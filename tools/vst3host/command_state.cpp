// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host state save|load: the plug-in's state as a .vstpreset file.
#include "cli.h"
#include "commands.h"
#include "interruption.h"
#include "parameter_values.h"
#include "session.h"

#include "hosting/memory_stream.h"
#include "hosting/preset.h"
#include "hosting/process_data.h"
#include "hosting/string_conversion.h"

#include <cstdio>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

const char* const kStateUsage =
    "vst3host state save BUNDLE OUT.vstpreset [--set NAME=VALUE]... [--set-normalized NAME=V]... [--class NAME]\n"
    "  Saves a fresh instance's state, after the given parameter values, as a .vstpreset.\n"
    "vst3host state load BUNDLE IN.vstpreset [--class NAME]\n"
    "  Loads a .vstpreset into a fresh instance and prints every parameter's value.\n";

namespace {

void printParameters (const PluginInstance& instance)
{
    for (const ParameterInfo& info : instance.parameters ())
    {
        ParamValue value = instance.normalized (info.id);
        std::string units = toUtf8 (info.units);
        std::printf ("%u \"%s\" = %s%s%s (normalized %.6g)\n", info.id, toUtf8 (info.title).c_str (),
                     instance.valueText (info.id, value).c_str (), units.empty () ? "" : " ", units.c_str (), value);
    }
    std::fflush (stdout);
}

int save (const std::vector<std::string>& args)
{
    ArgumentReader reader (args);
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> sets, normalizedSets;
    std::string className;
    while (!reader.done ())
    {
        if (!reader.atOption ())
        {
            positional.push_back (reader.takePositional ());
            continue;
        }
        std::string option = reader.takeOption ();
        if (option == "set")
            sets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "set-normalized")
            normalizedSets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "class")
            className = reader.takeValue (option);
        else
            throw UsageError ("unknown option --" + option);
    }
    if (positional.size () != 2)
        throw UsageError ("state save needs BUNDLE OUT.vstpreset");

    Session session;
    session.open (positional[0], className);
    PluginInstance& instance = *session.instance;
    std::vector<std::pair<ParamID, ParamValue>> values;
    for (const auto& [name, value] : sets)
    {
        ParamID id = resolveParameter (instance, name);
        values.emplace_back (id, resolveValue (instance, id, value, false));
    }
    for (const auto& [name, value] : normalizedSets)
    {
        ParamID id = resolveParameter (instance, name);
        values.emplace_back (id, resolveValue (instance, id, value, true));
    }
    if (!values.empty ())
    {
        // The processor hears the values through a parameter flush (a block
        // of no frames), the controller through setParamNormalized.
        instance.activateMainBuses ();
        if (!instance.startProcessing (48000.0, 512))
            throw CommandError ("the plug-in refuses to start processing");
        HostProcessData process (instance.channelCounts (kInput), instance.channelCounts (kOutput), 512);
        process.beginBlock (0);
        for (const auto& [id, value] : values)
        {
            process.inputChanges ().addPoint (id, 0, value);
            instance.setNormalized (id, value);
        }
        if (instance.process (process.data ()) != kResultOk)
            throw CommandError ("the plug-in's process refused the parameter values");
        instance.stopProcessing ();
    }
    if (interrupted ())
        throw Interrupted (positional[1] + " was not written");
    MemoryStream preset;
    std::string error;
    if (!savePreset (instance, preset, error) || !writeFile (positional[1], preset, error))
        throw CommandError (positional[1] + ": " + error);
    std::fprintf (stderr, "vst3host: saved the state of %s to %s (%zu bytes)\n", session.entry.name.c_str (),
                  positional[1].c_str (), preset.bytes ().size ());
    return kExitOk;
}

int load (const std::vector<std::string>& args)
{
    ArgumentReader reader (args);
    std::vector<std::string> positional;
    std::string className;
    while (!reader.done ())
    {
        if (!reader.atOption ())
        {
            positional.push_back (reader.takePositional ());
            continue;
        }
        std::string option = reader.takeOption ();
        if (option == "class")
            className = reader.takeValue (option);
        else
            throw UsageError ("unknown option --" + option);
    }
    if (positional.size () != 2)
        throw UsageError ("state load needs BUNDLE IN.vstpreset");

    MemoryStream preset;
    std::string error;
    if (!readFile (positional[1], preset, error))
        throw CommandError (error);
    Session session;
    session.open (positional[0], className);
    if (!loadPreset (*session.instance, preset, error))
        throw CommandError (positional[1] + ": " + error);
    printParameters (*session.instance);
    return kExitOk;
}

} // namespace

int runState (const std::vector<std::string>& args)
{
    if (args.empty ())
        throw UsageError ("state needs save or load");
    std::vector<std::string> rest (args.begin () + 1, args.end ());
    if (args[0] == "save")
        return save (rest);
    if (args[0] == "load")
        return load (rest);
    throw UsageError ("unknown state command \"" + args[0] + "\" (save or load)");
}

} // namespace vst3host

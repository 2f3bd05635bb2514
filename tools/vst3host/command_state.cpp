// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host state save|load: the plug-in's state as a .vstpreset file.
#include "cli.h"
#include "commands.h"
#include "interruption.h"
#include "parameter_values.h"
#include "session.h"

#include "hosting/memory_stream.h"
#include "hosting/preset.h"
#include "hosting/string_conversion.h"

#include <cstdio>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Usage text for both state subcommands; save takes --set and --set-normalized any number of
// times.
const char* const kStateUsage =
    "vst3host state save BUNDLE OUT.vstpreset [--set NAME=VALUE]... [--set-normalized NAME=V]... [--class NAME]\n"
    "  Saves a fresh instance's state, after the given parameter values, as a .vstpreset.\n"
    "vst3host state load BUNDLE IN.vstpreset [--class NAME]\n"
    "  Loads a .vstpreset into a fresh instance and prints every parameter's value.\n";

namespace {

// Prints one line per parameter: id, quoted title, the plug-in's text for the current normalized
// value, the units, and the raw normalized value; the space before the units is left out when
// units are empty, so a unit-less line has no trailing blank.
void printParameters (const PluginInstance& instance)
{
    for (const ParameterInfo& info : instance.parameters ())
    {
        ParamValue value = instance.normalized (info.id);
        std::string units = toUtf8 (info.units);
        std::printf ("%u \"%s\" = %s%s%s (normalized %.6g)\n", info.id, toUtf8 (info.title).c_str (),
                     instance.valueText (info.id, value).c_str (), units.empty () ? "" : " ", units.c_str (), value);
    }
    // Flushes so the parameter list reaches stdout before the command returns.
    std::fflush (stdout);
}

int save (const std::vector<std::string>& args)
{
    ArgumentReader reader (args);
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> sets, normalizedSets;
    std::string className;
    // Options and positionals may come in any order; any option other than set, set-normalized or
    // class throws a UsageError.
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
    // Exactly BUNDLE and OUT.vstpreset must remain after the options.
    if (positional.size () != 2)
        throw UsageError ("state save needs BUNDLE OUT.vstpreset");

    Session session;
    session.open (positional[0], className);
    PluginInstance& instance = *session.instance;
    // The assignments are resolved only once the instance exists, because parameter names are
    // looked up in the loaded plug-in.
    applyValues (instance, resolveAssignments (instance, sets, normalizedSets));
    // Checked after the values are applied and before anything is written, so an interruption
    // leaves no output file.
    if (interrupted ())
        throw Interrupted (positional[1] + " was not written");
    // The preset is built in memory first, so if savePreset fails the output file is never
    // touched.
    MemoryStream preset;
    std::string error;
    if (!savePreset (instance, preset, error))
        throw CommandError (positional[1] + ": " + error);
    if (!writeFile (positional[1], preset, error))
        throw CommandError (error);
    // The summary goes to stderr.
    std::fprintf (stderr, "vst3host: saved the state of %s to %s (%zu bytes)\n", session.entry.name.c_str (),
                  positional[1].c_str (), preset.bytes ().size ());
    return kExitOk;
}

int load (const std::vector<std::string>& args)
{
    std::string className;
    // Load accepts only --class besides its two positionals.
    const std::vector<std::string> positional = readPositionalsAndClass (args, className);
    if (positional.size () != 2)
        throw UsageError ("state load needs BUNDLE IN.vstpreset");

    MemoryStream preset;
    std::string error;
    // The preset file is read before the plug-in is opened, so an unreadable file fails without
    // loading the bundle.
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
    // Drops the subcommand word so save and load see only their own arguments.
    std::vector<std::string> rest (args.begin () + 1, args.end ());
    if (args[0] == "save")
        return save (rest);
    if (args[0] == "load")
        return load (rest);
    throw UsageError ("unknown state command \"" + args[0] + "\" (save or load)");
}

} // namespace vst3host

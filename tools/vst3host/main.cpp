// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host: a command-line VST3 host for any VST3 bundle.
#include "cli.h"
#include "command_line.h"
#include "commands.h"
#include "interruption.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

// Appended after every command's usage whenever the full usage is printed, so the notes on files
// and exit statuses appear with each full help text.
const char* const kFilesAndExitStatus =
    "output files (WAV, presets) appear only when complete: on any failure an existing\n"
    "file of the same name is left as it was and no partial file remains\n"
    "exit status:\n"
    "  0    success\n"
    "  1    failure: the bundle, the plug-in, or a file (the message names which, and why)\n"
    "  2    wrong command line\n"
    "  130  interrupted (Ctrl-C or a request to terminate)\n";

void printUsage (FILE* out)
{
    std::fprintf (out, "usage:\n%s%s%s%s%s%s", vst3host::kInfoUsage, vst3host::kRenderUsage, vst3host::kStateUsage,
                  vst3host::kPresetsUsage, vst3host::kEditorUsage, kFilesAndExitStatus);
}

} // namespace

int main (int argc, char** argv)
{
    // With no arguments at all the full usage goes to stderr and the tool ends with the usage
    // status.
    std::vector<std::string> args = vst3host::commandLineArguments (argc, argv);
    if (args.empty ())
    {
        printUsage (stderr);
        return vst3host::kExitUsage;
    }
    const std::string command = args[0];
    // The help words count only as the first argument here; they print to stdout and end with
    // success.
    if (command == "help" || command == "--help" || command == "-h")
    {
        printUsage (stdout);
        return vst3host::kExitOk;
    }
    std::vector<std::string> rest (args.begin () + 1, args.end ());
    // usage stays null for an unknown command, which throws inside the try so that the UsageError
    // handler prints the full usage rather than one command's.
    const char* usage = command == "info" ? vst3host::kInfoUsage
                      : command == "render" ? vst3host::kRenderUsage
                      : command == "state" ? vst3host::kStateUsage
                      : command == "editor" ? vst3host::kEditorUsage
                      : command == "presets" ? vst3host::kPresetsUsage
                                            : nullptr;
    try
    {
        if (!usage)
            throw vst3host::UsageError ("unknown command \"" + command + "\"");
        // Only the first argument after the command is checked, so "render --help" prints just
        // that command's usage.
        if (!rest.empty () && (rest[0] == "--help" || rest[0] == "-h"))
        {
            std::fputs (usage, stdout);
            return vst3host::kExitOk;
        }
        if (command == "info")
            return vst3host::runInfo (rest);
        if (command == "presets")
            return vst3host::runPresets (rest);
        // The commands that write files stop between two steps on Ctrl-C.
        if (command == "render" || command == "state")
            vst3host::catchInterruptions ();
        // editor, info and presets run without these handlers, so Ctrl-C ends them in the default
        // way.
        if (command == "render")
            return vst3host::runRender (rest);
        if (command == "editor")
            return vst3host::runEditor (rest);
        // Every other command was handled above or rejected as unknown, so only "state" reaches
        // this line.
        return vst3host::runState (rest);
    }
    catch (const vst3host::UsageError& e)
    {
        std::fprintf (stderr, "vst3host: error: %s\n", e.what ());
        if (usage)
            std::fprintf (stderr, "usage:\n%s", usage);
        else
            printUsage (stderr);
        return vst3host::kExitUsage;
    }
    catch (const vst3host::Interrupted& e)
    {
        // Interrupted gets its own status, separate from other errors, so scripts can tell a stop
        // on Ctrl-C from a failure.
        std::fprintf (stderr, "vst3host: interrupted: %s\n", e.what ());
        return vst3host::kExitInterrupted;
    }
    catch (const vst3host::CommandError& e)
    {
        std::fprintf (stderr, "vst3host: error: %s\n", e.what ());
        return vst3host::kExitFailure;
    }
    catch (const std::exception& e)
    {
        // Any other standard exception, such as a failed allocation, ends as a plain failure.
        std::fprintf (stderr, "vst3host: error: %s\n", e.what ());
        return vst3host::kExitFailure;
    }
}

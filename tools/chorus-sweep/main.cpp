// SPDX-License-Identifier: GPL-3.0-or-later
// chorus-sweep: runs the chorus kernel on silence at the given parameter
// values and prints the delay time each chorus unit uses, over time, as
// columns a plotting program reads.
#include "pluginkernel/plugincore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "chorus-sweep [--seconds S] [--sample-rate HZ] [--step-ms MS] [NAME=VALUE...]\n"
    "  Runs the chorus kernel on silence, switched on, with the parameters NAME\n"
    "  (\"Rate\", \"DepthR\", \"LFO Type\"...) at VALUE (a number in the parameter's\n"
    "  own unit, or a list entry's text), and prints one line every step:\n"
    "  time in seconds, left unit's delay in ms, right unit's delay in ms.\n"
    "  Defaults: 4 seconds at 48000 Hz, a step of 5 ms.\n";

// Prints the message and the usage to stderr, then exits with status 2, so callers need no error
// path.
[[noreturn]] void fail (const std::string& message)
{
    std::fprintf (stderr, "chorus-sweep: %s\n%s", message.c_str (), kUsage);
    std::exit (2);
}

double number (const std::string& text, const std::string& what)
{
    char* end = nullptr;
    double value = std::strtod (text.c_str (), &end);
    // The empty check is needed because strtod on "" leaves end at the start, which is already
    // '\0'. Trailing text such as "5ms" and non-finite results such as "inf" are refused too.
    if (text.empty () || *end != '\0' || !std::isfinite (value))
        fail (what + ": \"" + text + "\" is not a number");
    return value;
}

PluginParameter* parameterNamed (const PluginCore& core, const std::string& name)
{
    for (PluginParameter* parameter : core.allParameterList ())
        if (parameter->controlName == name)
            return parameter;
    fail ("the kernel has no parameter \"" + name + "\"");
}

void setParameter (PluginCore& core, const std::string& assignment)
{
    // Splitting at the last '=' means the value can hold no '=', though the name can. An empty
    // name (a leading '=') is refused.
    auto equals = assignment.rfind ('=');
    if (equals == std::string::npos || equals == 0)
        fail ("\"" + assignment + "\" is not NAME=VALUE");
    PluginParameter* parameter = parameterNamed (core, assignment.substr (0, equals));
    std::string text = assignment.substr (equals + 1);
    int32_t entry = parameter->indexOfString (text);
    // The text of one of the parameter's list entries becomes that entry's index. Anything else,
    // including text given to a parameter with no entries, must parse as a number in the
    // parameter's unit.
    double value = entry >= 0 && parameter->stringCount () > 0 ? entry : number (text, parameter->controlName);
    core.setParameterValue (parameter->controlId, value);
}

} // namespace

int main (int argc, char** argv)
{
    double seconds = 4.0, sampleRate = 48000.0, stepMs = 5.0;
    PluginCore core;
    // This is set before the arguments are read, so a NAME=VALUE naming the same parameter is
    // applied after it.
    core.setParameterValue (PluginCore::kOffOn, 1.0); // the units run only when switched on
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and advances i so the loop does not read
        // it again; fails when the option is the last argument.
        auto value = [&] () -> std::string {
            if (i + 1 >= argc)
                fail (arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help")
        {
            // --help prints to stdout and ends at once, ignoring any arguments after it.
            std::fputs (kUsage, stdout);
            return 0;
        }
        else if (arg == "--seconds")
            seconds = number (value (), arg);
        else if (arg == "--sample-rate")
            sampleRate = number (value (), arg);
        else if (arg == "--step-ms")
            stepMs = number (value (), arg);
        else
            setParameter (core, arg);
    }
    if (seconds <= 0 || seconds > 3600 || sampleRate < 1000 || sampleRate > 768000 || stepMs <= 0)
        fail ("--seconds, --sample-rate or --step-ms is out of range");

    // Values into the kernel's variables, then the reset that sets both
    // units from them, as a host starting playback does.
    core.syncBoundVariables ();
    ResetRequest request;
    request.sampleRate = sampleRate;
    if (!core.resetProcessing (request))
        fail ("the kernel refuses the sample rate");

    // This is the number of frames per printed line: 5 ms at 48000 Hz gives round(240) = 240. A
    // step under half a frame rounds to 0 and is raised to 1.
    const uint32_t step = static_cast<uint32_t> (std::max (1.0, std::round (stepMs * 0.001 * sampleRate)));
    std::vector<float> silence (step, 0.0f), left (step), right (step);
    const float* inputs[] = {silence.data (), silence.data ()};
    float* outputs[] = {left.data (), right.data ()};
    HostTimeInfo time;
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = block.outputCount = 2;
    block.frameCount = step;
    block.hostTime = &time;

    std::printf ("# seconds left_delay_ms right_delay_ms\n");
    // 4 s at 48000 Hz is 192000 frames, or 800 blocks of 240. When total is not a multiple of
    // step, the last block runs past it.
    const auto total = static_cast<uint64_t> (seconds * sampleRate);
    for (uint64_t frame = 0; frame < total; frame += step)
    {
        // The printed time is that of the block's last frame, so the first line shows 239 / 48000
        // ≈ 0.0050 s.
        core.renderBuffer (block);
        // The delay the units used for the last frame of the block.
        std::printf ("%.4f %.4f %.4f\n", static_cast<double> (frame + step - 1) / sampleRate,
                     core.getLeftUnit ().currentDelayMs, core.getRightUnit ().currentDelayMs);
    }
    return 0;
}

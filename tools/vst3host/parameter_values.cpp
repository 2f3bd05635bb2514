// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_values.h"

#include "cli.h"

#include "hosting/plugin_instance.h"
#include "hosting/process_data.h"
#include "hosting/string_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// rfind makes the last '=' the split: "Mix=Wet=0.5" gives name "Mix=Wet" and value "0.5"; an empty
// side, as in "=3" or "Gain=", is a usage error.
std::pair<std::string, std::string> splitAssignment (const std::string& text, const std::string& option)
{
    auto equals = text.rfind ('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size ())
        throw UsageError ("--" + option + " wants NAME=VALUE, not \"" + text + "\"");
    return {text.substr (0, equals), text.substr (equals + 1)};
}

namespace {

// %g keeps range ends short in messages: 20000 prints as "20000" and 0.1 as "0.1".
std::string plainText (double value)
{
    char text[32];
    std::snprintf (text, sizeof text, "%g", value);
    return text;
}

} // namespace

ParamID resolveParameter (const PluginInstance& instance, const std::string& name)
{
    auto info = instance.findParameter (name);
    if (!info)
        throw UsageError ("the plug-in has no parameter \"" + name + "\" (see: vst3host info)");
    return info->id;
}

ParamValue resolveValue (const PluginInstance& instance, ParamID id, const std::string& value, bool normalized)
{
    if (normalized)
    {
        double number = parseNumber (value, "normalized value");
        if (number < 0.0 || number > 1.0)
            throw UsageError ("normalized value " + value + " is outside 0 to 1");
        return number;
    }
    // If no parameter has this id, info stays zeroed, and its stepCount of 0 skips the list search
    // below.
    ParameterInfo info {};
    for (const auto& candidate : instance.parameters ())
        if (candidate.id == id)
            info = candidate;
    // A list entry by its text.
    if (info.stepCount > 0 && info.stepCount <= 1000)
    {
        // Step k of a list sits at k / stepCount: with stepCount 2 the entries are at 0, 0.5 and
        // 1. The first entry whose text matches wins, and the cap of 1000 bounds the number of
        // valueText calls.
        for (int32 step = 0; step <= info.stepCount; ++step)
        {
            ParamValue n = static_cast<double> (step) / info.stepCount;
            if (instance.valueText (id, n) == value)
                return n;
        }
    }
    char* end = nullptr;
    // strtod must use up the whole string, so "3 dB" stops early and falls through to the
    // plug-in's own parser.
    double plain = std::strtod (value.c_str (), &end);
    if (!value.empty () && end == value.c_str () + value.size () && std::isfinite (plain))
    {
        // Checked against the plain range itself: plug-ins may clamp what
        // they convert, which would hide a value out of range.
        const double first = instance.normalizedToPlain (id, 0.0);
        const double last = instance.normalizedToPlain (id, 1.0);
        // min and max also cover ranges that run downwards. For a range of 20 to 20000 the slack
        // comes to 0.02; for 0 to 1 it is 1e-6, since the 1.0 in the max keeps it from shrinking
        // near zero.
        const double low = std::min (first, last), high = std::max (first, last);
        // Plug-ins often keep their ranges in single precision: an end given
        // as "0.1" differs from the float they convert to in the ninth digit.
        const double slack = 1e-6 * std::max ({1.0, std::fabs (low), std::fabs (high)});
        ParamValue n = instance.plainToNormalized (id, plain);
        if (!std::isfinite (n))
            throw UsageError ("the plug-in cannot convert " + value + " for \"" + toUtf8 (info.title) + "\"");
        if (!(plain >= low - slack && plain <= high + slack))
            throw UsageError ("value " + value + " is outside the range of \"" + toUtf8 (info.title) + "\" (" +
                              plainText (low) + " to " + plainText (high) + ")");
        // An end of the range may convert a rounding step past 0 or 1.
        return std::clamp (n, 0.0, 1.0);
    }
    ParamValue parsed = 0;
    // The plug-in parses units and words itself, but its result is still checked, because a parser
    // may return values outside 0 to 1.
    if (instance.textToNormalized (id, value, parsed) && std::isfinite (parsed))
    {
        if (parsed < 0.0 || parsed > 1.0)
            throw UsageError ("\"" + value + "\" is outside the range of \"" + toUtf8 (info.title) + "\" (from " +
                              instance.valueText (id, 0.0) + " to " + instance.valueText (id, 1.0) + ")");
        return parsed;
    }
    // Reached when neither a list entry, a number nor the plug-in's parser accepts the text.
    throw UsageError ("\"" + value + "\" is no value of \"" + toUtf8 (info.title) + "\"");
}

// All plain assignments come before the normalized ones, so when both set one parameter,
// setNormalized in applyValues leaves the controller at the normalized value.
ParameterValues resolveAssignments (const PluginInstance& instance, const Assignments& plain,
                                    const Assignments& normalized)
{
    ParameterValues values;
    // The first bad name or value throws before anything is applied.
    for (const auto& [name, value] : plain)
    {
        ParamID id = resolveParameter (instance, name);
        values.emplace_back (id, resolveValue (instance, id, value, false));
    }
    for (const auto& [name, value] : normalized)
    {
        ParamID id = resolveParameter (instance, name);
        values.emplace_back (id, resolveValue (instance, id, value, true));
    }
    return values;
}

void applyValues (PluginInstance& instance, const ParameterValues& values)
{
    // An empty list returns before any bus is activated or processing started.
    if (values.empty ())
        return;
    instance.activateMainBuses ();
    // The fixed rate and block size are used only for this parameter flush.
    if (!instance.startProcessing (48000.0, 512))
        throw CommandError ("the plug-in refuses to start processing");
    HostProcessData process (instance.channelCounts (kInput), instance.channelCounts (kOutput), 512);
    // A block of zero frames, so that the call to process only delivers the parameter changes.
    process.beginBlock (0);
    for (const auto& [id, value] : values)
    {
        // Each value goes to the processor at sample offset 0 and to the controller directly, so
        // both sides hold the same value.
        process.inputChanges ().addPoint (id, 0, value);
        instance.setNormalized (id, value);
    }
    if (instance.process (process.data ()) != kResultOk)
        throw CommandError ("the plug-in's process refused the parameter values");
    instance.stopProcessing ();
}

} // namespace vst3host

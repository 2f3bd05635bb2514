// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host render BUNDLE IN OUT: runs a sound file through the plug-in.
#include "cli.h"
#include "commands.h"
#include "interruption.h"
#include "library_presets.h"
#include "parameter_values.h"
#include "session.h"
#include "sound_file.h"

#include "hosting/memory_stream.h"
#include "hosting/output_file.h"
#include "hosting/preset.h"
#include "hosting/process_data.h"
#include "hosting/string_conversion.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

const char* const kRenderUsage =
    "vst3host render BUNDLE IN.wav OUT.wav [options]\n"
    "  --sample-rate HZ        processing rate (default: the input file's; samples are\n"
    "                          not resampled, the output is labelled with this rate)\n"
    "  --block-size N          frames per process call (default 512)\n"
    "  --layout L              main bus layout: mono, stereo, mono-stereo, stereo-mono\n"
    "                          (IN-OUT; default: the file's channels, in and out)\n"
    "  --set NAME=VALUE        parameter by title or id; VALUE is plain, or a list entry's text\n"
    "  --set-normalized NAME=V parameter by normalized value in [0, 1]\n"
    "  --ramp NAME=V@T,V@T...  automation: plain values at times in seconds, linear between\n"
    "  --ramp-points N         automation points per block for ramps (default 4)\n"
    "  --bypass                switch the plug-in's bypass parameter on\n"
    "  --cc CTRL=VALUE[@T]     MIDI controller through the plug-in's MIDI mapping: CTRL is\n"
    "                          0-127, 'aftertouch' or 'pitchbend'; VALUE 0-127 (pitch bend\n"
    "                          -8192 to 8191); at time T seconds (default 0)\n"
    "  --midi-channel N        channel for --cc (0-15, default 0)\n"
    "  --state-in FILE         load a .vstpreset before rendering\n"
    "  --preset NAME           load an installed preset (see: vst3host presets) or a\n"
    "                          .vstpreset file before rendering; --set applies on top\n"
    "  --state-out FILE        save the state as a .vstpreset after rendering\n"
    "  --tail SECONDS          render this long after the input (default: the plug-in's\n"
    "                          tail, at most --max-tail)\n"
    "  --max-tail SECONDS      cap on the plug-in's tail (default 10)\n"
    "  --format F              output samples: float (default), pcm16, pcm24\n"
    "  --offline               process in offline mode instead of real-time mode\n"
    "  --class NAME            the effect class to use (default: the first)\n"
    "  --progress              progress as lines on stderr even when it is no terminal\n"
    "  --quiet                 no progress or summary on stderr\n";

namespace {

// Limits that apply both to --sample-rate and to the input file's own rate when no rate is given.
constexpr double kLowestSampleRate = 1000;
constexpr double kHighestSampleRate = 1536000;

struct Breakpoint
{
    // Seconds from the start of the input, and the parameter's normalized value at that time.
    double time;
    ParamValue normalized;
};

struct Ramp
{
    ParamID id;
    std::vector<Breakpoint> points;

    // Holds the first value before the first point and the last value after the last point, and is
    // linear in between. For points (0 s, 0.2) and (2 s, 0.6), time 1 gives 0.4. Two points at one
    // time give span 0, so t is 1 and the later value applies. buildRamps leaves every ramp with
    // at least one point, which front() and back() need.
    ParamValue valueAt (double time) const
    {
        if (time <= points.front ().time)
            return points.front ().normalized;
        for (size_t i = 1; i < points.size (); ++i)
        {
            const Breakpoint& a = points[i - 1];
            const Breakpoint& b = points[i];
            if (time <= b.time)
            {
                double span = b.time - a.time;
                double t = span > 0 ? (time - a.time) / span : 1.0;
                return a.normalized + (b.normalized - a.normalized) * t;
            }
        }
        return points.back ().normalized;
    }
};

struct ControllerChange
{
    // Absolute frame from the start of the render, already rounded from seconds.
    int64_t frame;
    ParamID id;
    ParamValue normalized;
};

struct RenderOptions
{
    std::string bundle, input, output, className;
    // A rate of 0 means the input file's rate, and a tail of -1 means the plug-in's own tail,
    // capped at maxTail.
    double sampleRate = 0;
    int32 blockSize = 512;
    std::string layout;
    std::vector<std::pair<std::string, std::string>> sets, normalizedSets, ramps;
    std::vector<std::string> controllers;
    int32 rampPoints = 4;
    int16 midiChannel = 0;
    bool bypass = false;
    std::string stateIn, stateOut, preset;
    double tail = -1, maxTail = 10;
    SampleFormat format = SampleFormat::float32;
    bool offline = false;
    bool quiet = false;
    bool progress = false;
};

// Positionals may sit anywhere among the options, and exactly three are needed. Conflicting
// options (--quiet with --progress, --state-in with --preset) are rejected only after the whole
// list has been read.
RenderOptions parseOptions (const std::vector<std::string>& args)
{
    RenderOptions o;
    ArgumentReader reader (args);
    std::vector<std::string> positional;
    while (!reader.done ())
    {
        if (!reader.atOption ())
        {
            positional.push_back (reader.takePositional ());
            continue;
        }
        std::string option = reader.takeOption ();
        if (option == "sample-rate")
        {
            o.sampleRate = parseNumber (reader.takeValue (option), "--sample-rate");
            if (o.sampleRate < kLowestSampleRate || o.sampleRate > kHighestSampleRate)
                throw UsageError ("--sample-rate must lie between 1000 and 1536000 Hz");
        }
        else if (option == "block-size")
            o.blockSize = static_cast<int32> (parseInteger (reader.takeValue (option), "--block-size", 1, 65536));
        else if (option == "layout")
            o.layout = reader.takeValue (option);
        else if (option == "set")
            o.sets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "set-normalized")
            o.normalizedSets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "ramp")
            o.ramps.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "ramp-points")
            o.rampPoints = static_cast<int32> (parseInteger (reader.takeValue (option), "--ramp-points", 1, 4096));
        else if (option == "cc")
            o.controllers.push_back (reader.takeValue (option));
        else if (option == "midi-channel")
            o.midiChannel = static_cast<int16> (parseInteger (reader.takeValue (option), "--midi-channel", 0, 15));
        else if (option == "bypass")
            reader.expectNoValue (option), o.bypass = true;
        else if (option == "state-in")
            o.stateIn = reader.takeValue (option);
        else if (option == "preset")
            o.preset = reader.takeValue (option);
        else if (option == "state-out")
            o.stateOut = reader.takeValue (option);
        else if (option == "tail")
        {
            o.tail = parseNumber (reader.takeValue (option), "--tail");
            if (o.tail < 0 || o.tail > 3600)
                throw UsageError ("--tail must lie between 0 and 3600 seconds");
        }
        else if (option == "max-tail")
        {
            o.maxTail = parseNumber (reader.takeValue (option), "--max-tail");
            if (o.maxTail < 0 || o.maxTail > 3600)
                throw UsageError ("--max-tail must lie between 0 and 3600 seconds");
        }
        else if (option == "format")
        {
            std::string format = reader.takeValue (option);
            if (format == "float")
                o.format = SampleFormat::float32;
            else if (format == "pcm16")
                o.format = SampleFormat::pcm16;
            else if (format == "pcm24")
                o.format = SampleFormat::pcm24;
            else
                throw UsageError ("--format must be float, pcm16 or pcm24");
        }
        else if (option == "offline")
            reader.expectNoValue (option), o.offline = true;
        else if (option == "quiet")
            reader.expectNoValue (option), o.quiet = true;
        else if (option == "progress")
            reader.expectNoValue (option), o.progress = true;
        else if (option == "class")
            o.className = reader.takeValue (option);
        else
            throw UsageError ("unknown option --" + option);
    }
    if (o.quiet && o.progress)
        throw UsageError ("--quiet and --progress exclude each other");
    if (positional.size () < 3)
        throw UsageError ("render needs BUNDLE IN.wav OUT.wav");
    if (!o.stateIn.empty () && !o.preset.empty ())
        throw UsageError ("--state-in and --preset both load a state: give one");
    if (positional.size () > 3)
        throw UsageError ("too many arguments: " + positional[3]);
    o.bundle = positional[0];
    o.input = positional[1];
    o.output = positional[2];
    return o;
}

SpeakerArrangement arrangementNamed (const std::string& name)
{
    if (name == "mono")
        return SpeakerArr::kMono;
    if (name == "stereo")
        return SpeakerArr::kStereo;
    throw UsageError ("unknown layout \"" + name + "\" (mono or stereo)");
}

std::pair<SpeakerArrangement, SpeakerArrangement> parseLayout (const std::string& layout)
{
    // Either '-' or ':' separates input from output, so "stereo-mono" and "stereo:mono" both mean
    // stereo in and mono out. A single name applies to both sides.
    auto dash = layout.find_first_of ("-:");
    if (dash == std::string::npos)
        return {arrangementNamed (layout), arrangementNamed (layout)};
    return {arrangementNamed (layout.substr (0, dash)), arrangementNamed (layout.substr (dash + 1))};
}

void warn (const RenderOptions& o, const std::string& text)
{
    if (!o.quiet)
        std::fprintf (stderr, "vst3host: %s\n", text.c_str ());
}

// An explicit --layout must be accepted, or rendering stops. Otherwise a 1-channel file asks for
// mono in and out, and a 2-channel file for stereo. The second try keeps that input with a stereo
// output. If both are refused, it only warns and goes on with the plug-in's current arrangement.
void setUpBuses (PluginInstance& instance, const RenderOptions& o, int fileChannels)
{
    if (!o.layout.empty ())
    {
        auto [in, out] = parseLayout (o.layout);
        if (instance.setMainArrangements (in, out) != kResultTrue)
            throw CommandError ("the plug-in refuses the layout " + o.layout);
        return;
    }
    if (fileChannels > 2)
        throw CommandError ("the input has " + std::to_string (fileChannels) +
                            " channels: give --layout, or mix it down to mono or stereo");
    SpeakerArrangement wanted = fileChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    if (instance.setMainArrangements (wanted, wanted) == kResultTrue)
        return;
    if (instance.setMainArrangements (wanted, SpeakerArr::kStereo) == kResultTrue)
        return;
    warn (o, "the plug-in refuses a " + std::string (fileChannels == 1 ? "mono" : "stereo") +
                 " layout; using its own");
}

std::vector<Ramp> buildRamps (const PluginInstance& instance, const RenderOptions& o)
{
    std::vector<Ramp> ramps;
    for (const auto& [name, pointsText] : o.ramps)
    {
        Ramp ramp {resolveParameter (instance, name), {}};
        size_t start = 0;
        // Using <= lets an empty item after a trailing comma reach the '@' check, so "1@0," is
        // rejected. An empty text is rejected the same way, so every ramp gets at least one point.
        while (start <= pointsText.size ())
        {
            size_t comma = pointsText.find (',', start);
            std::string item = pointsText.substr (start, comma == std::string::npos ? std::string::npos : comma - start);
            // rfind takes the last '@', so a value text that itself contains '@' still splits at
            // the time.
            auto at = item.rfind ('@');
            if (at == std::string::npos)
                throw UsageError ("--ramp point \"" + item + "\" wants VALUE@SECONDS");
            double time = parseNumber (item.substr (at + 1), "--ramp time");
            if (time < 0)
                throw UsageError ("--ramp time " + item.substr (at + 1) + " is negative");
            // Equal times are allowed, which makes a jump; valueAt then takes the later value.
            if (!ramp.points.empty () && time < ramp.points.back ().time)
                throw UsageError ("--ramp times must not go backwards");
            ramp.points.push_back ({time, resolveValue (instance, ramp.id, item.substr (0, at), false)});
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        ramps.push_back (ramp);
    }
    return ramps;
}

std::vector<ControllerChange> buildControllerChanges (const PluginInstance& instance, const RenderOptions& o,
                                                      double sampleRate)
{
    std::vector<ControllerChange> changes;
    if (o.controllers.empty ())
        return changes;
    auto mapping = instance.query<IMidiMapping> ();
    if (!mapping)
        throw CommandError ("the plug-in has no MIDI mapping (IMidiMapping), so --cc cannot reach it");
    for (const std::string& assignment : o.controllers)
    {
        auto [name, rest] = splitAssignment (assignment, "cc");
        double time = 0;
        auto at = rest.find ('@');
        std::string valueText = rest.substr (0, at);
        if (at != std::string::npos)
        {
            time = parseNumber (rest.substr (at + 1), "--cc time");
            if (time < 0)
                throw UsageError ("--cc time is negative");
        }
        CtrlNumber number = 0;
        ParamValue normalized = 0;
        if (name == "pitchbend" || name == "pb")
        {
            number = kPitchBend;
            long long bend = parseInteger (valueText, "pitch bend", -8192, 8191);
            // Maps -8192..8191 onto 0..1: -8192 gives 0, 0 gives 8192/16383 (just above 0.5), and
            // 8191 gives 1. Controller and aftertouch values use v / 127.
            normalized = static_cast<double> (bend + 8192) / 16383.0;
        }
        else
        {
            number = name == "aftertouch" || name == "at"
                         ? static_cast<CtrlNumber> (kAfterTouch)
                         : static_cast<CtrlNumber> (parseInteger (name, "MIDI controller", 0, 127));
            normalized = static_cast<double> (parseInteger (valueText, "controller value", 0, 127)) / 127.0;
        }
        ParamID id = kNoParamId;
        // The lookup uses bus 0 and the --midi-channel channel. A controller with no mapped
        // parameter there is an error, not a silent no-op.
        if (mapping->getMidiControllerAssignment (0, o.midiChannel, number, id) != kResultOk || id == kNoParamId)
            throw CommandError ("the plug-in maps no parameter to MIDI controller " + name + " on channel " +
                                std::to_string (o.midiChannel));
        // A time past any render that can be written never comes.
        const double frame = std::round (time * sampleRate);
        // The comparison keeps the cast within int64 range, since converting a larger double is
        // undefined. Such a change sorts last and is never reached.
        changes.push_back ({frame < 9e18 ? static_cast<int64_t> (frame) : INT64_MAX, id, normalized});
    }
    // The stable sort keeps command-line order among changes at the same frame, so the later one
    // given is added later.
    std::stable_sort (changes.begin (), changes.end (),
                      [] (const ControllerChange& a, const ControllerChange& b) { return a.frame < b.frame; });
    return changes;
}

// On a terminal, one line that updates in place; to a file or a pipe, nothing
// unless asked for (--progress), and then a line every ten per cent.
class Progress
{
public:
    // Line mode is used only when forced. Output happens at all only when it is wanted or forced,
    // there is something to count, and either it is forced or stderr is a terminal.
    Progress (bool wanted, bool forced, int64_t total)
        : lines_ (forced), enabled_ ((wanted || forced) && total > 0 && (forced || isatty (2))), total_ (total)
    {
    }

    void update (int64_t done)
    {
        if (!enabled_)
            return;
        int percent = static_cast<int> (done * 100 / total_);
        // On a terminal, each new whole percent redraws the line after '\r'. In line mode, only a
        // new tens digit prints. Since -1 / 10 is 0 in integer division, line mode stays silent
        // until 10 %, then prints 10, 20 and so on.
        if (lines_ ? percent / 10 == shown_ / 10 : percent == shown_)
            return;
        shown_ = percent;
        if (lines_)
            std::fprintf (stderr, "vst3host: rendering %d%%\n", percent);
        else
            std::fprintf (stderr, "\rvst3host: rendering %3d%%", percent);
    }

    void finish ()
    {
        if (enabled_ && !lines_)
            std::fprintf (stderr, "\n");
    }

private:
    bool lines_;
    bool enabled_;
    int64_t total_;
    int shown_ = -1;
};

// The two paths name one file, or would once written.
bool sameFile (const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    // equivalent covers two existing paths, including links. For an output that does not exist yet
    // it fails, and weakly_canonical then compares the normalised absolute forms. Any error there
    // counts as different files.
    const fs::path first = fs::u8path (a), second = fs::u8path (b);
    std::error_code error;
    if (fs::equivalent (first, second, error))
        return true;
    const fs::path firstFull = fs::weakly_canonical (first, error);
    if (error)
        return false;
    const fs::path secondFull = fs::weakly_canonical (second, error);
    return !error && firstFull == secondFull;
}

} // namespace

int runRender (const std::vector<std::string>& args)
{
    // Everything the command line can get wrong is checked before the plug-in is loaded or a file
    // is created.
    RenderOptions o = parseOptions (args);

    // The output is written while the input is still being read, and no
    // output may take the place of the other.
    if (sameFile (o.input, o.output))
        throw UsageError ("OUT.wav must be another file than IN.wav");
    if (!o.stateOut.empty () && sameFile (o.stateOut, o.input))
        throw UsageError ("--state-out must be another file than IN.wav");
    if (!o.stateOut.empty () && sameFile (o.stateOut, o.output))
        throw UsageError ("--state-out must be another file than OUT.wav");

    SoundFileReader reader;
    std::string error;
    if (!reader.open (o.input, error))
        throw CommandError (error);
    // Without --sample-rate, the file's rate must itself lie in range. With it, the file's rate is
    // ignored apart from the warning below.
    if (o.sampleRate <= 0 && (reader.sampleRate () < kLowestSampleRate || reader.sampleRate () > kHighestSampleRate))
        throw CommandError (o.input + ": its sample rate, " + std::to_string (reader.sampleRate ()) +
                            " Hz, lies outside 1000 to 1536000 Hz (--sample-rate sets another)");
    double sampleRate = o.sampleRate > 0 ? o.sampleRate : reader.sampleRate ();
    if (o.sampleRate > 0 && o.sampleRate != reader.sampleRate ())
        warn (o, "processing " + o.input + " (" + std::to_string (reader.sampleRate ()) + " Hz) at " +
                     std::to_string (static_cast<long> (sampleRate)) + " Hz without resampling");

    Session session;
    session.open (o.bundle, o.className);
    PluginInstance& instance = *session.instance;

    // At most one of --state-in and --preset is set, which parseOptions enforces. Either state is
    // loaded before --set values are resolved, so those apply on top of it.
    if (!o.stateIn.empty ())
    {
        MemoryStream preset;
        if (!readFile (o.stateIn, preset, error))
            throw CommandError (error);
        if (!loadPreset (instance, preset, error))
            throw CommandError (o.stateIn + ": " + error);
    }
    if (!o.preset.empty ())
        loadLibraryPreset (session, o.preset);

    // Resolve every parameter option before anything runs, so a typo costs nothing.
    ParameterValues initial = resolveAssignments (instance, o.sets, o.normalizedSets);
    // Bypass is switched on by appending its parameter, so it is applied like any other initial
    // value.
    if (o.bypass)
    {
        auto bypass = instance.findParameterWithFlag (ParameterInfo::kIsBypass);
        if (!bypass)
            throw CommandError ("the plug-in has no bypass parameter");
        initial.emplace_back (bypass->id, 1.0);
    }
    std::vector<Ramp> ramps = buildRamps (instance, o);
    std::vector<ControllerChange> controllerChanges = buildControllerChanges (instance, o, sampleRate);

    // The buses are arranged and activated before startProcessing, which fixes the rate, block
    // size and mode. The initial values go to the instance right after it starts, and again as
    // points at offset 0 of the first block.
    setUpBuses (instance, o, reader.channels ());
    instance.activateMainBuses ();
    if (!instance.startProcessing (sampleRate, o.blockSize, o.offline ? kOffline : kRealtime))
        throw CommandError ("the plug-in refuses to process at " + std::to_string (sampleRate) + " Hz with " +
                            std::to_string (o.blockSize) + "-frame blocks");
    for (const auto& [id, value] : initial)
        instance.setNormalized (id, value);

    // The buffers are sized from the channel counts the plug-in ended up with, which may differ
    // from the file's.
    HostProcessData process (instance.channelCounts (kInput), instance.channelCounts (kOutput), o.blockSize,
                             sampleRate);
    process.data ().processMode = o.offline ? kOffline : kRealtime;
    int32 inChannels = process.inputChannelCount (0);
    int32 outChannels = process.outputChannelCount (0);
    if (outChannels < 1)
        throw CommandError ("the plug-in has no audio output");
    int fileChannels = reader.channels ();
    if (inChannels > 0 && inChannels != fileChannels)
        warn (o, "the input file has " + std::to_string (fileChannels) + " channels, the plug-in's input " +
                     std::to_string (inChannels) + (inChannels == 1 ? ": mixing down" : ": spreading them"));

    // Nothing is written for a render no WAV file can hold.
    const int64_t inputFrames = reader.frames ();
    // The plug-in's tail is not known yet, so the size check uses the upper bound, --tail or else
    // --max-tail. At 48000 Hz with the default 10 s, that adds 480000 frames to the input's.
    const double tailBound = o.tail >= 0 ? o.tail : o.maxTail;
    const int64_t longest = inputFrames + static_cast<int64_t> (std::llround (tailBound * sampleRate));
    if (longest > wavFrameLimit (outChannels, o.format))
        throw CommandError ("cannot write " + o.output + ": the render, " + std::to_string (longest) + " frames of " +
                            std::to_string (outChannels) + " channels (the input and up to " +
                            std::to_string (static_cast<long> (tailBound)) +
                            " s of tail), is longer than a WAV file can hold (4 GB)");

    // Every output is written under a temporary name, all of them made
    // before the work starts, and each takes its own name only when all are
    // complete: every failure below leaves the existing files as they were.
    OutputFile output (o.output);
    if (!output.create (error))
        throw CommandError (error);
    OutputFile stateOutput (o.stateOut);
    if (!o.stateOut.empty () && !stateOutput.create (error))
        throw CommandError (error);
    WavWriter writer;
    // The WAV header holds a whole rate, so 44100.4 Hz is written as 44100.
    if (!writer.open (output.stream (), outChannels, static_cast<int> (std::lround (sampleRate)), o.format, error))
        throw CommandError ("cannot write " + o.output + ": " + error);

    // Interleaved buffers: frame s, channel c lies at s * channels + c.
    std::vector<float> inBlock (static_cast<size_t> (o.blockSize) * static_cast<size_t> (fileChannels));
    std::vector<float> outBlock (static_cast<size_t> (o.blockSize) * static_cast<size_t> (outChannels));
    int64_t tailFrames = -1;
    int64_t frame = 0;
    bool inputDone = false;
    size_t nextController = 0;
    // Progress is wanted only for inputs longer than five seconds. It counts input frames only, so
    // the tail shows as 100 %.
    Progress progress (!o.quiet && inputFrames > static_cast<int64_t> (5 * sampleRate), o.progress, inputFrames);
    bool first = true;

    while (true)
    {
        int32 count = o.blockSize;
        int64_t read = 0;
        if (!inputDone)
        {
            // read returns the frames actually read. A short read marks the end of the input, and
            // the rest of the block is zeroed.
            read = reader.read (inBlock.data (), count);
            if (read < count)
            {
                inputDone = true;
                std::fill (inBlock.begin () + read * fileChannels, inBlock.end (), 0.0f);
            }
        }
        else
            std::fill (inBlock.begin (), inBlock.end (), 0.0f); // the tail hears silence
        if (inputDone && tailFrames < 0)
        {
            // The plug-in's tail after the input, asked once the input has been heard.
            uint32 reported = instance.processor ()->getTailSamples ();
            // --tail overrides the plug-in even above --max-tail. An infinite tail uses
            // --max-tail, and a finite one is capped by it.
            double seconds = o.tail >= 0 ? o.tail
                           : reported == kInfiniteTail ? o.maxTail
                                                       : std::min (reported / sampleRate, o.maxTail);
            // The block that ended the input still holds read frames of real audio, so they are
            // added to the tail count. With a block of 512, read 200 and a tail of 1000 frames,
            // the count starts at 1200. The blocks are then 512, 512 and 176, which is 1000 frames
            // after the input. When the input ends exactly on a block boundary, the next read
            // returns 0 and only the tail remains.
            tailFrames = static_cast<int64_t> (std::llround (seconds * sampleRate)) + read;
        }
        if (inputDone)
        {
            if (tailFrames <= 0)
                break;
            count = static_cast<int32> (std::min<int64_t> (count, tailFrames));
            tailFrames -= count;
        }

        process.beginBlock (count);
        // A mono plug-in input fed from a file with several channels gets their average, such as
        // (L + R) / 2. Otherwise channel c takes file channel c mod fileChannels, so a mono file
        // fills both sides of a stereo input.
        for (int32 c = 0; c < inChannels; ++c)
        {
            float* channel = process.input (0, c);
            for (int32 s = 0; s < count; ++s)
            {
                const float* source = &inBlock[static_cast<size_t> (s) * static_cast<size_t> (fileChannels)];
                if (inChannels == 1 && fileChannels > 1)
                {
                    float sum = 0;
                    for (int k = 0; k < fileChannels; ++k)
                        sum += source[k];
                    channel[s] = sum / static_cast<float> (fileChannels);
                }
                else
                    channel[s] = source[c % fileChannels];
            }
        }
        process.updateInputSilenceFlags ();

        ParameterChanges& changes = process.inputChanges ();
        if (first)
            for (const auto& [id, value] : initial)
                changes.addPoint (id, 0, value);
        for (const Ramp& ramp : ramps)
        {
            // Points spread over the block, the last one on its last frame.
            for (int32 p = 0; p < o.rampPoints; ++p)
            {
                // With a block of 512 and 4 points, the offsets are 0, 128, 256 and 384, plus 511
                // from the line below. Values are taken at absolute times, so a ramp runs on
                // across block edges.
                int32 offset = static_cast<int32> (static_cast<int64_t> (count) * p / o.rampPoints);
                changes.addPoint (ramp.id, offset, ramp.valueAt ((frame + offset) / sampleRate));
            }
            changes.addPoint (ramp.id, count - 1, ramp.valueAt ((frame + count - 1) / sampleRate));
        }
        // Sends every change whose frame falls before the end of this block. An offset below 0 is
        // clamped to the block's first frame.
        while (nextController < controllerChanges.size () && controllerChanges[nextController].frame < frame + count)
        {
            const ControllerChange& change = controllerChanges[nextController++];
            int32 offset = static_cast<int32> (std::max<int64_t> (change.frame - frame, 0));
            changes.addPoint (change.id, offset, change.normalized);
        }
        first = false;

        // These checks come before each process call, so an interrupt or a read error stops the
        // work before the output can be committed.
        if (interrupted ())
            throw Interrupted (o.output + " was not written");
        if (reader.failed ())
            throw CommandError ("cannot read " + o.input + ": " + reader.error () + "; " + o.output +
                                " was not written");
        tresult result = instance.process (process.data ());
        if (result != kResultOk)
            throw CommandError ("the plug-in's process failed at frame " + std::to_string (frame) + " (result " +
                                std::to_string (result) + "); " + o.output + " was not written");
        for (int32 c = 0; c < outChannels; ++c)
        {
            const float* channel = process.output (0, c);
            for (int32 s = 0; s < count; ++s)
                outBlock[static_cast<size_t> (s) * static_cast<size_t> (outChannels) + static_cast<size_t> (c)] =
                    channel[s];
        }
        if (!writer.write (outBlock.data (), count))
            throw CommandError ("cannot write " + o.output + ": " + writer.error ());
        process.advanceTime ();
        frame += count;
        // Capped at inputFrames, so the tail blocks do not push the count past 100 %.
        progress.update (std::min (frame, inputFrames));
    }
    progress.finish ();

    // The controller follows where automation left the parameters.
    for (const Ramp& ramp : ramps)
        instance.setNormalized (ramp.id, ramp.points.back ().normalized);
    // Processing stops before the file is closed and the state saved, so the saved state is the
    // one left after the render.
    instance.stopProcessing ();
    // errno is cleared so that only an error raised by close itself is added to the message.
    errno = 0;
    if (!writer.close ())
        throw CommandError ("cannot finish " + o.output + (errno ? std::string (": ") + std::strerror (errno) : ""));
    if (!o.stateOut.empty ())
    {
        MemoryStream preset;
        if (!savePreset (instance, preset, error))
            throw CommandError (o.stateOut + ": " + error + "; " + o.output + " was not written");
        if (!writeStream (stateOutput, preset, error))
            throw CommandError (error + "; " + o.output + " was not written");
    }
    if (interrupted ())
        throw Interrupted (o.output + " was not written");
    // The output takes its name before the state file does. If the state's commit then fails, the
    // message says the output was already written.
    if (!output.commit (error))
        throw CommandError (error);
    if (!o.stateOut.empty () && !stateOutput.commit (error))
        throw CommandError (error + " (" + o.output + " was written)");
    if (!o.quiet)
        std::fprintf (stderr, "vst3host: rendered %lld frames (%.3f s, %d channels, %ld Hz) to %s\n",
                      static_cast<long long> (frame), frame / sampleRate, outChannels,
                      static_cast<long> (std::lround (sampleRate)), o.output.c_str ());
    return kExitOk;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host editor BUNDLE: the plug-in's editor in a window of its own, with
// scripted input and screenshots for tests and documentation.
#include "cli.h"
#include "commands.h"
#include "parameter_values.h"
#include "png_file.h"
#include "session.h"

#include "hosting/component_handler.h"
#include "hosting/editor_host_linux.h"
#include "hosting/memory_stream.h"
#include "hosting/preset.h"
#include "hosting/run_loop_linux.h"
#include "hosting/string_conversion.h"
#include "hosting/window_input_linux.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

const char* const kEditorUsage =
    "vst3host editor BUNDLE [options]\n"
    "  Opens the plug-in's editor in a window of its own. Without steps or a\n"
    "  screenshot it stays open until the window is closed.\n"
    "  --set NAME=VALUE         parameter by title or id, before the editor opens\n"
    "  --set-normalized NAME=V  parameter by normalized value in [0, 1]\n"
    "  --state-in FILE          load a .vstpreset before the editor opens\n"
    "  --do STEP                one step of scripted input (repeatable; see below)\n"
    "  --script FILE            steps from a file, one a line ('#' starts a comment);\n"
    "                           --do and --script steps run in command-line order\n"
    "  --screenshot OUT.png     a picture of the window's contents after the steps\n"
    "  --close-after MS         close this long after the steps (default: at once when\n"
    "                           there are steps or a screenshot)\n"
    "  --keep-open              after the steps, stay open until the window is closed\n"
    "  --step-delay MS          time the editor gets after each input event (default 50)\n"
    "  --trace-edits            print the edits the editor reports to the host on stdout:\n"
    "                           beginEdit ID \"TITLE\", performEdit ID \"TITLE\" VALUE \"TEXT\",\n"
    "                           endEdit ID \"TITLE\", restartComponent FLAGS\n"
    "  --content-scale F        tell the editor the display's content scale first\n"
    "                           (device pixels per pixel, above 0, at most 16), as\n"
    "                           hosts do on high-density screens\n"
    "  --display NAME           the X display (default: $DISPLAY)\n"
    "  --class NAME             the effect class to use (default: the first)\n"
    "  --quiet                  no messages on stderr\n"
    "  Steps (X and Y in the window, from its top left corner):\n"
    "    click X Y [left|middle|right]  press and release a mouse button\n"
    "    double-click X Y               two quick left clicks\n"
    "    drag X1 Y1 X2 Y2 [STEPS]       press, move in STEPS steps (default 10), release\n"
    "    move X Y                       move the pointer\n"
    "    wheel X Y N                    turn the wheel N notches (negative: towards you)\n"
    "    key KEY                        one key: Return, Tab, Escape, a, ctrl+a, shift+Tab\n"
    "    type TEXT                      type the rest of the line\n"
    "    wait MS                        let the editor run for MS milliseconds\n"
    "    set NAME=VALUE                 the host changes a parameter (setParamNormalized)\n"
    "    screenshot OUT.png             a picture of the window now\n";

namespace {

// Time the editor gets to paint once it opens, before the first step or screenshot. The wait ends
// early when stop turns true.
constexpr int kFirstDrawMs = 300;   // before the first step: the editor paints
// Least time the editor runs before a screenshot, so the wait is never shorter than this even with
// a smaller --step-delay.
constexpr int kScreenshotSettleMs = 100;

// One parsed step of scripted input. Its numbers hold coordinates, counts or milliseconds, each
// between -100000 and 100000.
struct Step
{
    std::string verb;
    std::vector<long long> numbers;
    std::string text;   // key, type, set, screenshot, click's button
    std::string origin; // "--do" or "FILE:LINE", for messages
};

struct EditorOptions
{
    std::string bundle, className, stateIn, screenshot, displayName;
    std::vector<std::pair<std::string, std::string>> sets, normalizedSets;
    std::vector<Step> steps;
    // -1 means --close-after was not given; a given value lies between 0 and 86400000
    // milliseconds.
    int closeAfter = -1;
    bool keepOpen = false;
    int stepDelay = 50;
    double contentScale = 0.0; // 0: not told
    bool traceEdits = false;
    bool quiet = false;
};

// Written by the signal handler and read by the stop tests of the run loop. A volatile
// sig_atomic_t is the type a handler may write.
volatile std::sig_atomic_t interrupted = 0;

// Only raises the flag; the editor is stopped between steps or loop rounds, not inside the
// handler.
void onInterrupt (int)
{
    interrupted = 1;
}

// Cuts spaces, tabs and carriage returns from both ends, so a script saved with CRLF endings
// parses the same. "  a b\r" gives "a b", and a blank line gives an empty string.
std::string trim (const std::string& text)
{
    const auto begin = text.find_first_not_of (" \t\r");
    if (begin == std::string::npos)
        return {};
    return text.substr (begin, text.find_last_not_of (" \t\r") - begin + 1);
}

// The bound keeps every number small enough for the int casts in StepRunner::run.
long long stepNumber (const std::string& word, const std::string& origin)
{
    return parseInteger (word, origin, -100000, 100000);
}

// The first word is the verb and the trimmed rest of the line is its argument text, so "type
// hello world" gives the text "hello world". An empty line has an empty verb and ends in the
// unknown-step error.
Step parseStep (const std::string& line, const std::string& origin)
{
    Step step;
    step.origin = origin;
    std::istringstream words (line);
    words >> step.verb;
    std::string rest;
    std::getline (words, rest);
    rest = trim (rest);
    // Verbs whose argument is the rest of the line, spaces included.
    if (step.verb == "type" || step.verb == "set" || step.verb == "screenshot" || step.verb == "key")
    {
        if (rest.empty ())
            throw UsageError (origin + ": \"" + step.verb + "\" needs an argument");
        // Only checks the NAME=VALUE form here; the result is dropped and the text is split again
        // when the step runs.
        if (step.verb == "set")
            splitAssignment (rest, "do set");
        step.text = rest;
        return step;
    }
    std::vector<std::string> arguments;
    std::istringstream restWords (rest);
    for (std::string word; restWords >> word;)
        arguments.push_back (word);
    // Allowed argument counts for each verb that takes words. Click's optional third word is the
    // button, and drag's fifth is the number of moves.
    struct Shape
    {
        const char* verb;
        size_t least, most;
    };
    static const Shape shapes[] = {
        {"click", 2, 3}, {"double-click", 2, 2}, {"drag", 4, 5}, {"move", 2, 2}, {"wheel", 3, 3}, {"wait", 1, 1},
    };
    for (const Shape& shape : shapes)
    {
        if (step.verb != shape.verb)
            continue;
        // For example, "drag 1 2 3" fails with: takes 4 or 5 arguments.
        if (arguments.size () < shape.least || arguments.size () > shape.most)
            throw UsageError (origin + ": \"" + step.verb + "\" takes " + std::to_string (shape.least) +
                              (shape.least == shape.most ? "" : " or " + std::to_string (shape.most)) +
                              " arguments (see: vst3host editor --help)");
        if (step.verb == "click" && arguments.size () == 3)
        {
            step.text = arguments.back ();
            arguments.pop_back ();
            if (step.text != "left" && step.text != "middle" && step.text != "right")
                throw UsageError (origin + ": the button is left, middle or right, not \"" + step.text + "\"");
        }
        for (const auto& argument : arguments)
            step.numbers.push_back (stepNumber (argument, origin));
        // Only wait is checked for sign; negative coordinates and wheel notches are allowed.
        if (step.verb == "wait" && step.numbers[0] < 0)
            throw UsageError (origin + ": wait needs a time of 0 or more milliseconds");
        return step;
    }
    throw UsageError (origin + ": unknown step \"" + step.verb + "\" (see: vst3host editor --help)");
}

void readScript (const std::string& path, std::vector<Step>& steps)
{
    std::ifstream in (path);
    if (!in)
        throw CommandError ("cannot read the script " + path);
    // Lines are counted from 1, blank and comment lines included, so the FILE:LINE in messages
    // matches the script.
    int number = 0;
    for (std::string line; std::getline (in, line);)
    {
        ++number;
        const auto hash = line.find ('#');
        // A '#' starts a comment unless the step types or sets it.
        std::string verb;
        std::istringstream (line) >> verb;
        // The verb is read from the raw line first. "click 10 20 # ok" becomes "click 10 20" and
        // "type a#b" keeps its '#'. A line starting with '#' is cut to nothing and skipped.
        if (hash != std::string::npos && verb != "type" && verb != "set")
            line = line.substr (0, hash);
        line = trim (line);
        if (!line.empty ())
            steps.push_back (parseStep (line, path + ":" + std::to_string (number)));
    }
}

// Steps are appended as --do and --script appear, which keeps their command-line order. A script
// is read during parsing, so an unreadable one stops parsing with a CommandError rather than a
// usage error.
EditorOptions parseOptions (const std::vector<std::string>& args)
{
    EditorOptions o;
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
        if (option == "set")
            o.sets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "set-normalized")
            o.normalizedSets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "state-in")
            o.stateIn = reader.takeValue (option);
        else if (option == "do")
            o.steps.push_back (parseStep (trim (reader.takeValue (option)), "--do"));
        else if (option == "script")
            readScript (reader.takeValue (option), o.steps);
        else if (option == "screenshot")
            o.screenshot = reader.takeValue (option);
        else if (option == "close-after")
            o.closeAfter = static_cast<int> (parseInteger (reader.takeValue (option), "--close-after", 0, 86400000));
        else if (option == "keep-open")
            reader.expectNoValue (option), o.keepOpen = true;
        else if (option == "step-delay")
            o.stepDelay = static_cast<int> (parseInteger (reader.takeValue (option), "--step-delay", 0, 10000));
        else if (option == "trace-edits")
            reader.expectNoValue (option), o.traceEdits = true;
        else if (option == "content-scale")
            o.contentScale = parseContentScale (reader.takeValue (option));
        else if (option == "display")
            o.displayName = reader.takeValue (option);
        else if (option == "class")
            o.className = reader.takeValue (option);
        else if (option == "quiet")
            reader.expectNoValue (option), o.quiet = true;
        else
            throw UsageError ("unknown option --" + option);
    }
    if (positional.empty ())
        throw UsageError ("editor needs BUNDLE");
    if (positional.size () > 1)
        throw UsageError ("too many arguments: " + positional[1]);
    // A given --close-after decides the end on its own, so combining it with --keep-open is
    // refused.
    if (o.keepOpen && o.closeAfter >= 0)
        throw UsageError ("--keep-open and --close-after exclude each other");
    o.bundle = positional[0];
    return o;
}

// Prints the edits the editor reports, as they come.
class EditPrinter
{
public:
    // Titles are collected once, so each printed line costs only a map lookup.
    explicit EditPrinter (const PluginInstance& instance) : instance_ (instance)
    {
        for (const auto& info : instance.parameters ())
            titles_[info.id] = toUtf8 (info.title);
    }

    void print (const ComponentHandler::Record& record)
    {
        using Kind = ComponentHandler::Record::Kind;
        // An id the instance did not list prints with an empty title, because operator[] adds it
        // with an empty string.
        const std::string title = "\"" + titles_[record.id] + "\"";
        switch (record.kind)
        {
            case Kind::begin: std::printf ("beginEdit %u %s\n", record.id, title.c_str ()); break;
            case Kind::perform:
                std::printf ("performEdit %u %s %.6f \"%s\"\n", record.id, title.c_str (), record.value,
                             instance_.valueText (record.id, record.value).c_str ());
                break;
            case Kind::end: std::printf ("endEdit %u %s\n", record.id, title.c_str ()); break;
            case Kind::restart: std::printf ("restartComponent 0x%x\n", static_cast<unsigned> (record.flags)); break;
        }
        // Flushed line by line, so a process reading stdout through a pipe sees each edit as it
        // happens.
        std::fflush (stdout);
    }

private:
    const PluginInstance& instance_;
    std::map<ParamID, std::string> titles_;
};

// Runs the steps on the open editor.
class StepRunner
{
public:
    // The settle hook captures this, so the runner must stay where it was built. It also holds
    // references to the editor, instance and options, which must outlive it.
    StepRunner (EditorHost& editor, PluginInstance& instance, const EditorOptions& options)
    : editor_ (editor), instance_ (instance), options_ (options), input_ (editor.window ())
    {
        input_.settle = [this] { editor_.runLoop ().runFor (options_.stepDelay); };
    }

    void run (const Step& step)
    {
        auto n = [&step] (size_t i) { return static_cast<int> (step.numbers[i]); };
        // wait, set and screenshot go through the plug-in or the window rather than XTest, so they
        // work on servers without that extension.
        const bool needsInput = step.verb != "wait" && step.verb != "set" && step.verb != "screenshot";
        if (needsInput && !input_.available ())
            throw CommandError (step.origin + ": the X server has no XTest extension, so input cannot be sent");
        std::string error;
        // X numbers the buttons left 1, middle 2 and right 3; a click without a button word is a
        // left click.
        if (step.verb == "click")
            input_.click (n (0), n (1), step.text == "middle" ? 2 : step.text == "right" ? 3 : 1);
        else if (step.verb == "double-click")
            input_.click (n (0), n (1), 1, 2);
        else if (step.verb == "drag")
            input_.drag (n (0), n (1), n (2), n (3), step.numbers.size () > 4 ? n (4) : 10);
        else if (step.verb == "move")
            input_.moveTo (n (0), n (1));
        else if (step.verb == "wheel")
            input_.wheel (n (0), n (1), n (2));
        else if (step.verb == "key")
        {
            if (!input_.key (step.text, error))
                throw CommandError (step.origin + ": " + error);
        }
        else if (step.verb == "type")
        {
            if (!input_.type (step.text, error))
                throw CommandError (step.origin + ": " + error);
        }
        else if (step.verb == "wait")
            editor_.runLoop ().runUntil ([] { return interrupted != 0; }, n (0));
        else if (step.verb == "set")
        {
            // Resolved again at run time; the same resolution already ran in runEditor before the
            // window opened.
            auto [name, value] = splitAssignment (step.text, "do set");
            ParamID id = resolveParameter (instance_, name);
            instance_.setNormalized (id, resolveValue (instance_, id, value, false));
            // Gives the editor the step delay to show the host's change before the next step.
            editor_.runLoop ().runFor (options_.stepDelay);
        }
        else if (step.verb == "screenshot")
            screenshot (step.text);
    }

    void screenshot (const std::string& path)
    {
        // Waits the larger of the step delay and 100 ms: a step delay of 50 waits 100, one of 200
        // waits 200.
        editor_.runLoop ().runFor (std::max (options_.stepDelay, kScreenshotSettleMs));
        Image image;
        std::string error;
        if (!editor_.window ().capture (image, error) || !writePng (image, path, error))
            throw CommandError ("screenshot " + path + ": " + error);
        if (!options_.quiet)
            std::fprintf (stderr, "vst3host: wrote %s (%d x %d)\n", path.c_str (), image.width, image.height);
    }

private:
    EditorHost& editor_;
    PluginInstance& instance_;
    const EditorOptions& options_;
    WindowInput input_;
};

} // namespace

int runEditor (const std::vector<std::string>& args)
{
    EditorOptions o = parseOptions (args);
    // Plug-ins connect to $DISPLAY themselves.
    if (!o.displayName.empty ())
        setenv ("DISPLAY", o.displayName.c_str (), 1);

    // Declared before the session, so it is destroyed after the instance that was given its
    // address, even when an exception leaves early.
    ComponentHandler handler;
    Session session;
    session.open (o.bundle, o.className);
    PluginInstance& instance = *session.instance;
    // The preset is loaded before the --set values, so those override what it holds.
    if (!o.stateIn.empty ())
    {
        MemoryStream preset;
        std::string error;
        if (!readFile (o.stateIn, preset, error) || !loadPreset (instance, preset, error))
            throw CommandError (o.stateIn + ": " + error);
    }
    applyValues (instance, resolveAssignments (instance, o.sets, o.normalizedSets));
    // Parameter names of the steps, checked before anything opens.
    for (const Step& step : o.steps)
        if (step.verb == "set")
        {
            auto [name, value] = splitAssignment (step.text, "do set");
            ParamID id = resolveParameter (instance, name);
            resolveValue (instance, id, value, false);
        }

    // The printer is built even without --trace-edits, but it only prints through the hook set
    // next.
    EditPrinter printer (instance);
    if (o.traceEdits)
        handler.onRecord = [&printer] (const ComponentHandler::Record& record) { printer.print (record); };
    // Attached before createView, so edits reported while the editor opens are seen too.
    instance.setComponentHandler (&handler);

    IPtr<IPlugView> view = instance.createView (ViewType::kEditor);
    if (!view)
        throw CommandError ("the plug-in has no editor (its controller's createView (\"editor\") gave none)");
    RunLoop loop;
    EditorHost::Options hostOptions;
    hostOptions.displayName = o.displayName;
    hostOptions.contentScale = o.contentScale;
    hostOptions.title = session.entry.name + " - vst3host";
    std::string error;
    std::unique_ptr<EditorHost> editor = EditorHost::open (view, loop, hostOptions, error);
    // Releases the reference held here; from now on the view is reached only through the editor
    // host.
    view = nullptr;
    if (!editor)
        throw CommandError (error);
    if (!o.quiet)
        std::fprintf (stderr, "vst3host: opened the editor of %s at %d x %d\n", session.entry.name.c_str (),
                      editor->size ().getWidth (), editor->size ().getHeight ());

    // Handlers are installed only once the editor is open, so a Ctrl-C before that ends the
    // process by default. A zeroed sigaction means no flags and an empty mask.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigaction (SIGINT, &action, nullptr);
    sigaction (SIGTERM, &action, nullptr);
    auto stop = [&] { return interrupted != 0 || editor->closeRequested (); };
    // Counts the resize requests already printed, so each call prints only new ones: with 3
    // requests and 1 shown, the next call prints two.
    size_t resizesShown = 0;
    auto reportResizes = [&] {
        for (; resizesShown < editor->resizeRequests ().size (); ++resizesShown)
            if (!o.quiet)
                std::fprintf (stderr, "vst3host: the editor asked for %d x %d\n",
                              editor->resizeRequests ()[resizesShown].getWidth (),
                              editor->resizeRequests ()[resizesShown].getHeight ());
    };

    // Up to 300 ms for the first paint, cut short by Ctrl-C or a closed window.
    loop.runUntil (stop, kFirstDrawMs);
    reportResizes ();
    StepRunner runner (*editor, instance, o);
    for (const Step& step : o.steps)
    {
        // Stops between steps once interrupted or closed; a step that has already started runs to
        // its end.
        if (stop ())
            break;
        runner.run (step);
        reportResizes ();
    }
    // The --screenshot picture is taken after every step, and is skipped once stopped.
    if (!o.screenshot.empty () && !stop ())
        runner.screenshot (o.screenshot);

    const bool scripted = !o.steps.empty () || !o.screenshot.empty ();
    // With --close-after the loop runs that long. Scripted runs without --keep-open pass max(-1,
    // 0) = 0 and close at once. Otherwise the loop waits for the window to close, waking at least
    // every second to report resizes.
    if (o.closeAfter >= 0 || (scripted && !o.keepOpen))
        loop.runUntil (stop, std::max (o.closeAfter, 0));
    else
        while (!stop ())
        {
            loop.runOnce (1000);
            reportResizes ();
        }
    reportResizes ();

    // The editor closes before the handler is taken away, and the default signal actions are
    // restored after that.
    editor->close ();
    instance.setComponentHandler (nullptr);
    signal (SIGINT, SIG_DFL);
    signal (SIGTERM, SIG_DFL);
    // 128 + SIGINT is 130, the kExitInterrupted value, whichever of the two signals raised the
    // flag.
    return interrupted ? 128 + SIGINT : kExitOk;
}

} // namespace vst3host

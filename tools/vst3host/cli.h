// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vst3host {

// Exit codes of the tool.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1; // the bundle, a file or the plug-in failed
constexpr int kExitUsage = 2;   // the command line is wrong
constexpr int kExitInterrupted = 130; // Ctrl-C or a request to terminate

// A wrong command line; main prints the message and the usage hint.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A failure while running a command.
struct CommandError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Ctrl-C or a request to terminate, noticed between two steps.
struct Interrupted : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Walks a command's arguments: options (with or without a value, as
// "--name value" or "--name=value") and positional arguments.
class ArgumentReader
{
public:
    explicit ArgumentReader (std::vector<std::string> args) : args_ (std::move (args)) {}

    bool done () const { return index_ >= args_.size (); }
    // The next argument is an option (starts with "--", not "--" alone).
    bool atOption () const;
    // Takes the next argument as an option name (without "--" and without
    // an attached "=value").
    std::string takeOption ();
    // The value of the option just taken: the attached "=value" or the next
    // argument.
    std::string takeValue (const std::string& option);
    // The option just taken had no attached value.
    void expectNoValue (const std::string& option) const;
    std::string takePositional ();

private:
    std::vector<std::string> args_;
    size_t index_ = 0;
    bool hasAttached_ = false;
    std::string attached_;
};

// The arguments of a command whose only option is --class: its positional
// arguments in order, and the class name (empty when not given).
std::vector<std::string> readPositionalsAndClass (const std::vector<std::string>& args, std::string& className);

// Number parsing that rejects trailing junk, NaN and infinities.
double parseNumber (const std::string& text, const std::string& what);
long long parseInteger (const std::string& text, const std::string& what, long long min, long long max);
// The value of editor --content-scale: above 0, at most 16.
double parseContentScale (const std::string& text);

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vst3host {

bool ArgumentReader::atOption () const
{
    // An option needs more than two characters, so "--" alone is taken as a positional argument.
    return !done () && args_[index_].size () > 2 && args_[index_].compare (0, 2, "--") == 0;
}

std::string ArgumentReader::takeOption ()
{
    // Splits at the first '=': "--set=Gain=3" gives option "set" with "Gain=3" attached, which
    // takeValue or expectNoValue then uses.
    std::string arg = args_[index_++].substr (2);
    auto equals = arg.find ('=');
    hasAttached_ = equals != std::string::npos;
    attached_ = hasAttached_ ? arg.substr (equals + 1) : std::string ();
    return hasAttached_ ? arg.substr (0, equals) : arg;
}

// Without an attached value, the next argument is taken whatever it looks like, so "--state-in
// --quiet" reads "--quiet" as the file.
std::string ArgumentReader::takeValue (const std::string& option)
{
    if (hasAttached_)
    {
        hasAttached_ = false;
        return attached_;
    }
    if (done ())
        throw UsageError ("option --" + option + " needs a value");
    return args_[index_++];
}

void ArgumentReader::expectNoValue (const std::string& option) const
{
    if (hasAttached_)
        throw UsageError ("option --" + option + " takes no value");
}

std::string ArgumentReader::takePositional ()
{
    if (done ())
        throw UsageError ("missing argument");
    return args_[index_++];
}

std::vector<std::string> readPositionalsAndClass (const std::vector<std::string>& args, std::string& className)
{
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
        if (option == "class")
            className = reader.takeValue (option);
        else
            throw UsageError ("unknown option --" + option);
    }
    return positional;
}

double parseNumber (const std::string& text, const std::string& what)
{
    // errno is cleared first because strtod only sets it on error. The end check rejects "1.5x",
    // isfinite rejects "nan" and "inf" (which strtod accepts), and "1e400" fails through ERANGE.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod (text.c_str (), &end);
    if (text.empty () || end != text.c_str () + text.size () || errno == ERANGE || !std::isfinite (value))
        throw UsageError (what + ": \"" + text + "\" is not a number");
    return value;
}

double parseContentScale (const std::string& text)
{
    const double factor = parseNumber (text, "--content-scale");
    if (!(factor > 0.0 && factor <= 16.0))
        throw UsageError ("--content-scale needs a number above 0 and at most 16");
    return factor;
}

long long parseInteger (const std::string& text, const std::string& what, long long min, long long max)
{
    errno = 0;
    char* end = nullptr;
    // Base 10 only, so "0x10" stops at the x and is rejected. The range check comes after the
    // parse, so "-5" with a minimum of 0 is reported as outside the range, not as malformed.
    long long value = std::strtoll (text.c_str (), &end, 10);
    if (text.empty () || end != text.c_str () + text.size () || errno == ERANGE)
        throw UsageError (what + ": \"" + text + "\" is not a whole number");
    if (value < min || value > max)
        throw UsageError (what + ": " + text + " is outside " + std::to_string (min) + " to " + std::to_string (max));
    return value;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_support.h"

#include <sndfile.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace clitest {

TempFolder::TempFolder ()
{
    // mkdtemp replaces the six trailing X characters in place and creates the folder, so the
    // pattern must stay a writable string ending in exactly six X's; folder_ is set only after
    // that succeeds.
    std::string pattern = "/tmp/vst3host-test-XXXXXX";
    if (!mkdtemp (pattern.data ()))
        throw std::runtime_error ("cannot make a temporary folder");
    folder_ = pattern;
}

TempFolder::~TempFolder ()
{
    // Removes the folder with everything in it, including stdout.txt, stderr.txt and any file a
    // test made there; the path is wrapped in single quotes for the shell.
    std::string command = "rm -rf '" + folder_ + "'";
    if (std::system (command.c_str ()) != 0)
    {
        // Leftovers in /tmp are harmless.
    }
}

namespace {

// Makes text one literal word for /bin/sh by wrapping it in single quotes; each embedded quote
// becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
std::string quote (const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    return quoted + "'";
}

std::string slurp (const std::string& path)
{
    // A file that cannot be opened leaves the stream failed and the result empty.
    std::ifstream in (path);
    std::stringstream text;
    text << in.rdbuf ();
    return text.str ();
}

} // namespace

// The prefix goes in unquoted so it can hold shell syntax such as "ulimit -f 8;" or a NAME=value
// assignment that applies to the host alone.
Result runHost (const std::vector<std::string>& args, const TempFolder& temp, const std::string& shellPrefix)
{
    std::string command = shellPrefix + quote (VST3HOST_EXE);
    for (const auto& arg : args)
        command += " " + quote (arg);
    std::string outPath = temp.path ("stdout.txt"), errPath = temp.path ("stderr.txt");
    // Standard input comes from /dev/null so the host never waits on the terminal; each call
    // overwrites stdout.txt and stderr.txt in the same folder.
    command += " >" + quote (outPath) + " 2>" + quote (errPath) + " </dev/null";
    int status = std::system (command.c_str ());
    Result result;
    // system returns a wait status: a normal exit gives its code, a death by signal becomes 128
    // plus the signal number, so SIGINT (2) reads as 130.
    result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    result.out = slurp (outPath);
    result.err = slurp (errPath);
    return result;
}

Result runHostOnTerminal (const std::vector<std::string>& args, const TempFolder& temp)
{
    std::string inner = quote (VST3HOST_EXE);
    for (const auto& arg : args)
        inner += " " + quote (arg);
    std::string outPath = temp.path ("terminal.txt");
    // script -qec runs the command on a new pseudo-terminal: -q drops its own messages, -e passes
    // the command's exit code on, and /dev/null takes the typescript; inner is quoted once more as
    // a whole for -c.
    std::string command = "script -qec " + quote (inner) + " /dev/null >" + quote (outPath) + " 2>&1 </dev/null";
    int status = std::system (command.c_str ());
    Result result;
    result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    // The terminal mixes both streams, with \r\n line ends, so everything lands in err and out
    // stays empty.
    result.err = slurp (outPath);
    return result;
}

Sound makeSignal (int channels, int sampleRate, size_t frames, float level)
{
    Sound sound;
    sound.channels = channels;
    sound.sampleRate = sampleRate;
    sound.samples.resize (frames * static_cast<size_t> (channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
        {
            double t = static_cast<double> (f) / sampleRate;
            // The two sines have amplitudes 0.6 and 0.4, so |value| is at most 1 and level bounds
            // the peak; channel c uses 220 + 110c Hz, so channel 1 gets 330 Hz and channels
            // differ.
            double value = 0.6 * std::sin (2 * M_PI * (220.0 + 110.0 * c) * t) + 0.4 * std::sin (2 * M_PI * 1375.0 * t);
            sound.samples[f * static_cast<size_t> (channels) + static_cast<size_t> (c)] = level * static_cast<float> (value);
        }
    return sound;
}

void writeSound (const std::string& path, const Sound& sound)
{
    SF_INFO info {};
    info.channels = sound.channels;
    info.samplerate = sound.sampleRate;
    // 32-bit float WAV keeps the generated samples exact, so tests can compare output samples with
    // EXPECT_EQ.
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open (path.c_str (), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error ("cannot write " + path);
    // The frame count comes from samples.size() divided by channels.
    sf_writef_float (file, sound.samples.data (), static_cast<sf_count_t> (sound.frames ()));
    sf_close (file);
}

Sound readSound (const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open (path.c_str (), SFM_READ, &info);
    if (!file)
        throw std::runtime_error ("cannot read " + path);
    Sound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    // The buffer holds frames times channels interleaved floats; libsndfile converts whatever
    // sample format the file has to float.
    sound.samples.resize (static_cast<size_t> (info.frames) * static_cast<size_t> (info.channels));
    sf_readf_float (file, sound.samples.data (), info.frames);
    sf_close (file);
    return sound;
}

} // namespace clitest

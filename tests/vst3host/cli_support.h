// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the vst3host program and handles the sound files it reads and writes.
#pragma once

#include <string>
#include <vector>

namespace clitest {

struct Result
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fresh folder for one test, removed with its contents afterwards.
class TempFolder
{
public:
    TempFolder ();
    ~TempFolder ();
    std::string path (const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

// Runs vst3host with these arguments (each quoted for the shell), after a
// shell prefix such as "ulimit -f 8;" or "NAME=value " when one is given.
Result runHost (const std::vector<std::string>& args, const TempFolder& temp, const std::string& shellPrefix = "");
// Runs vst3host on a terminal of its own (script(1)): what it wrote to
// standard output and error, as the terminal showed them, is in err.
Result runHostOnTerminal (const std::vector<std::string>& args, const TempFolder& temp);

struct Sound
{
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples; // interleaved
    size_t frames () const { return channels ? samples.size () / static_cast<size_t> (channels) : 0; }
    float at (size_t frame, int channel) const { return samples[frame * static_cast<size_t> (channels) + static_cast<size_t> (channel)]; }
};

// A test signal: a sum of two sines per channel, different per channel.
Sound makeSignal (int channels, int sampleRate, size_t frames, float level = 0.5f);
void writeSound (const std::string& path, const Sound& sound);
Sound readSound (const std::string& path);

} // namespace clitest

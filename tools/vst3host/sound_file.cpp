// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include <sndfile.h>

namespace vst3host {

SoundFileReader::~SoundFileReader ()
{
    if (file_)
        sf_close (file_);
}

bool SoundFileReader::open (const std::string& path, std::string& error)
{
    SF_INFO info {};
    // SF_INFO starts zeroed, as libsndfile requires when it reads a file of a known format.
    file_ = sf_open (path.c_str (), SFM_READ, &info);
    if (!file_)
    {
        // With no handle, sf_strerror (nullptr) reports why the last open failed.
        error = "cannot read " + path + ": " + sf_strerror (nullptr);
        return false;
    }
    // A file with no channels or no sample rate is refused, but file_ stays open until the
    // destructor closes it.
    if (info.channels < 1 || info.samplerate < 1)
    {
        error = path + " has no audio channels or no sample rate";
        return false;
    }
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    frames_ = info.frames;
    return true;
}

// A count short of frames marks the end of the file; zero or negative counts come back as 0.
int64_t SoundFileReader::read (float* interleaved, int64_t frames)
{
    if (!file_ || frames <= 0)
        return 0;
    sf_count_t count = sf_readf_float (file_, interleaved, frames);
    return count > 0 ? count : 0;
}

WavWriter::~WavWriter ()
{
    close ();
}

bool WavWriter::open (const std::string& path, int channels, int sampleRate, SampleFormat format,
                      std::string& error)
{
    // float32 goes entirely through floatFile_, and float_ also routes write and close.
    float_ = format == SampleFormat::float32;
    if (float_)
        return floatFile_.open (path, channels, sampleRate, error);
    SF_INFO info {};
    info.channels = channels;
    info.samplerate = sampleRate;
    // Any format other than pcm16 is written here as 24-bit PCM.
    info.format = SF_FORMAT_WAV | (format == SampleFormat::pcm16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_24);
    // sf_format_check refuses a shape libsndfile cannot write before any file is created.
    if (!sf_format_check (&info))
    {
        error = "libsndfile cannot write this WAV format (" + std::to_string (channels) + " channels, " +
                std::to_string (sampleRate) + " Hz)";
        return false;
    }
    file_ = sf_open (path.c_str (), SFM_WRITE, &info);
    if (!file_)
    {
        error = "cannot write " + path + ": " + sf_strerror (nullptr);
        return false;
    }
    // Integer formats clip instead of wrapping around.
    sf_command (file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

bool WavWriter::write (const float* interleaved, int64_t frames)
{
    if (float_)
        return floatFile_.write (interleaved, frames);
    // Fails on a short write as well as when no file is open.
    return file_ && sf_writef_float (file_, interleaved, frames) == frames;
}

bool WavWriter::close ()
{
    if (float_)
        return floatFile_.close ();
    // Closing when nothing is open succeeds, and nulling file_ lets the destructor's close do
    // nothing after an explicit one.
    if (!file_)
        return true;
    int result = sf_close (file_);
    file_ = nullptr;
    return result == 0;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "float_wav_writer.h"

#include <cstdint>
#include <string>

typedef struct sf_private_tag SNDFILE;

namespace vst3host {

// Reads a sound file (WAV and whatever else libsndfile knows) block by
// block as interleaved 32-bit floats.
class SoundFileReader
{
public:
    SoundFileReader () = default;
    ~SoundFileReader ();
    SoundFileReader (const SoundFileReader&) = delete;
    SoundFileReader& operator= (const SoundFileReader&) = delete;

    bool open (const std::string& path, std::string& error);
    int channels () const { return channels_; }
    int sampleRate () const { return sampleRate_; }
    int64_t frames () const { return frames_; }
    // Frames read; 0 at the end of the file.
    int64_t read (float* interleaved, int64_t frames);

private:
    SNDFILE* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
};

enum class SampleFormat { float32, pcm16, pcm24 };

// Writes a WAV file block by block from interleaved 32-bit floats: float
// samples through FloatWavWriter, integer ones through libsndfile.
class WavWriter
{
public:
    WavWriter () = default;
    ~WavWriter ();
    WavWriter (const WavWriter&) = delete;
    WavWriter& operator= (const WavWriter&) = delete;

    bool open (const std::string& path, int channels, int sampleRate, SampleFormat format, std::string& error);
    bool write (const float* interleaved, int64_t frames);
    // Closes the file; false when it could not be finished.
    bool close ();

private:
    SNDFILE* file_ = nullptr;
    FloatWavWriter floatFile_;
    bool float_ = false;
};

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "float_wav_writer.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vst3host {

// Reads a sound file block by block as interleaved 32-bit floats: WAV and
// whatever else libsndfile knows, or WAV alone in builds without libsndfile
// (sound_file_libsndfile.cpp, sound_file_wav.cpp).
class SoundFileReader
{
public:
    SoundFileReader ();
    ~SoundFileReader ();
    SoundFileReader (const SoundFileReader&) = delete;
    SoundFileReader& operator= (const SoundFileReader&) = delete;

    bool open (const std::string& path, std::string& error);
    int channels () const { return channels_; }
    int sampleRate () const { return sampleRate_; }
    int64_t frames () const { return frames_; }
    // Frames read; 0 at the end of the file or after a read error.
    int64_t read (float* interleaved, int64_t frames);
    // A read failed (a damaged or unreadable file rather than its end);
    // error() says why.
    bool failed () const { return !error_.empty (); }
    const std::string& error () const { return error_; }

private:
    struct File;
    std::unique_ptr<File> file_;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
    std::string error_;
};

enum class SampleFormat { float32, pcm16, pcm24 };

// The most frames a WAV file of this shape can hold: its sizes are 32-bit,
// so that the whole file stays under 4 GB (with room for any header these
// writers make).
inline int64_t wavFrameLimit (int channels, SampleFormat format)
{
    constexpr int64_t kLargestData = 0xFFFFFFFFll - 1024;
    const int64_t sampleBytes = format == SampleFormat::pcm16 ? 2 : format == SampleFormat::pcm24 ? 3 : 4;
    return channels > 0 ? kLargestData / (sampleBytes * channels) : 0;
}

// Writes a WAV file block by block from interleaved 32-bit floats: float
// samples through FloatWavWriter, integer ones through libsndfile (or the
// build's own WAV code where there is no libsndfile).
class WavWriter
{
public:
    WavWriter ();
    ~WavWriter ();
    WavWriter (const WavWriter&) = delete;
    WavWriter& operator= (const WavWriter&) = delete;

    // Writes into a file open for writing at its start, which stays the
    // caller's to close.
    bool open (std::FILE* file, int channels, int sampleRate, SampleFormat format, std::string& error);
    // False when the frames cannot be written; error() says why.
    bool write (const float* interleaved, int64_t frames);
    // Finishes the file; false when it could not be finished.
    bool close ();
    const std::string& error () const { return error_; }

private:
    // Counts the frames; false, with the reason, past what a WAV file holds.
    bool roomFor (int64_t frames)
    {
        if (frames > wavFrameLimit (channels_, format_) - frames_)
        {
            error_ = "longer than a WAV file can hold (4 GB)";
            return false;
        }
        frames_ += frames;
        return true;
    }

    struct File; // integer samples, one implementation per backend
    std::unique_ptr<File> file_;
    FloatWavWriter floatFile_;
    int channels_ = 0;
    SampleFormat format_ = SampleFormat::float32;
    int64_t frames_ = 0;
    std::string error_;
};

} // namespace vst3host

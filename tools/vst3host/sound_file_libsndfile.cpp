// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include <sndfile.h>

#include <cerrno>
#include <cstring>

namespace vst3host {

// Owns one libsndfile read handle and closes it on destruction, so replacing or resetting the
// reader's file_ closes any file opened before.
struct SoundFileReader::File
{
    SNDFILE* handle = nullptr;
    ~File ()
    {
        if (handle)
            sf_close (handle);
    }
};

// Has no destructor, so the handle is closed only by WavWriter::close, which the writer's
// destructor also calls.
struct WavWriter::File
{
    SNDFILE* handle = nullptr;
};

SoundFileReader::SoundFileReader () = default;

SoundFileReader::~SoundFileReader () = default;

bool SoundFileReader::open (const std::string& path, std::string& error)
{
    SF_INFO info {};
    // A fresh File replaces the old one before opening, which closes a previously opened file even
    // when this open fails.
    file_ = std::make_unique<File> ();
    file_->handle = sf_open (path.c_str (), SFM_READ, &info);
    if (!file_->handle)
    {
        // With a null handle, sf_strerror reports the error of the failed sf_open.
        error = "cannot read " + path + ": " + sf_strerror (nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1)
    {
        error = path + " has no audio channels or no sample rate";
        return false;
    }
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    // The frame count comes from the file's header, so read can later return fewer frames in
    // total.
    frames_ = info.frames;
    return true;
}

int64_t SoundFileReader::read (float* interleaved, int64_t frames)
{
    if (!file_ || !file_->handle || frames <= 0)
        return 0;
    sf_count_t count = sf_readf_float (file_->handle, interleaved, frames);
    // A short count without a libsndfile error is just the end of the file and leaves error_
    // untouched.
    if (count < frames && sf_error (file_->handle) != SF_ERR_NO_ERROR)
        error_ = sf_strerror (file_->handle);
    return count > 0 ? count : 0;
}

WavWriter::WavWriter () = default;

WavWriter::~WavWriter ()
{
    close ();
}

bool WavWriter::open (std::FILE* file, int channels, int sampleRate, SampleFormat format, std::string& error)
{
    // These are set before the format branch so the float32 path records them too.
    channels_ = channels;
    format_ = format;
    frames_ = 0;
    if (format == SampleFormat::float32)
        return floatFile_.open (file, channels, sampleRate, error);
    SF_INFO info {};
    info.channels = channels;
    info.samplerate = sampleRate;
    // Only pcm16 maps to 16-bit PCM; every other integer format is written as 24-bit PCM.
    info.format = SF_FORMAT_WAV | (format == SampleFormat::pcm16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_24);
    if (!sf_format_check (&info))
    {
        error = "libsndfile cannot write this WAV format (" + std::to_string (channels) + " channels, " +
                std::to_string (sampleRate) + " Hz)";
        return false;
    }
    // Through the file's descriptor, which libsndfile leaves open.
    SNDFILE* handle = sf_open_fd (fileno (file), SFM_WRITE, &info, SF_FALSE);
    if (!handle)
    {
        error = sf_strerror (nullptr);
        return false;
    }
    file_ = std::make_unique<File> ();
    file_->handle = handle;
    // Integer formats clip instead of wrapping around.
    sf_command (handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

bool WavWriter::write (const float* interleaved, int64_t frames)
{
    if (!roomFor (frames))
        return false;
    // Cleared so that a message taken from errno can only come from this write.
    errno = 0;
    const bool written = format_ == SampleFormat::float32
                             ? floatFile_.write (interleaved, frames)
                             : file_ && sf_writef_float (file_->handle, interleaved, frames) == frames;
    if (!written)
        error_ = errno ? std::strerror (errno) : "the file could not be written";
    return written;
}

bool WavWriter::close ()
{
    if (format_ == SampleFormat::float32)
        return floatFile_.close ();
    if (!file_)
        return true;
    int result = sf_close (file_->handle);
    // Resetting after sf_close makes a second close, as from the destructor, return true.
    file_.reset ();
    return result == 0;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
// The sound files of builds without libsndfile (the Windows build): WAV
// only, read as PCM (8 to 32 bits) or float (32 or 64 bits), written as
// 16- or 24-bit PCM here and as 32-bit float by FloatWavWriter.
#include "sound_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vst3host {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t le32 (const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t> (bytes[3]) << 24);
}

uint16_t le16 (const unsigned char* bytes)
{
    return static_cast<uint16_t> (bytes[0] | (bytes[1] << 8));
}

void putLe (std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char> ((value >> (8 * i)) & 0xFF);
}

float decodeSample (const unsigned char* bytes, uint16_t format, int bytesPerSample)
{
    if (format == kFormatFloat)
    {
        if (bytesPerSample == 4)
        {
            float value;
            std::memcpy (&value, bytes, 4);
            return value;
        }
        double value;
        std::memcpy (&value, bytes, 8);
        return static_cast<float> (value);
    }
    switch (bytesPerSample)
    {
    case 1: return (static_cast<int> (bytes[0]) - 128) / 128.0f;
    case 2: return static_cast<int16_t> (le16 (bytes)) / 32768.0f;
    case 3:
    {
        const uint32_t raw = bytes[0] | (bytes[1] << 8) | (static_cast<uint32_t> (bytes[2]) << 16);
        const int32_t value = static_cast<int32_t> (raw << 8) >> 8;
        return static_cast<float> (value / 8388608.0);
    }
    default: return static_cast<float> (static_cast<int32_t> (le32 (bytes)) / 2147483648.0);
    }
}

} // namespace

struct SoundFileReader::File
{
    std::ifstream in;
    uint16_t format = 0;
    int bytesPerSample = 0;
    int64_t framesLeft = 0;
    std::vector<unsigned char> buffer;
};

struct WavWriter::File
{
    std::ofstream out;
    int channels = 0;
    int bytesPerSample = 0;
    uint64_t dataBytes = 0;
    std::string buffer;
};

SoundFileReader::SoundFileReader () = default;

SoundFileReader::~SoundFileReader () = default;

bool SoundFileReader::open (const std::string& path, std::string& error)
{
    file_ = std::make_unique<File> ();
    std::ifstream& in = file_->in;
    in.open (std::filesystem::u8path (path), std::ios::binary);
    unsigned char header[12];
    if (!in || !in.read (reinterpret_cast<char*> (header), 12))
    {
        error = "cannot read " + path;
        return false;
    }
    if (std::memcmp (header, "RIFF", 4) != 0 || std::memcmp (header + 8, "WAVE", 4) != 0)
    {
        error = "cannot read " + path + ": not a WAV file (this build reads WAV only)";
        return false;
    }
    bool haveFormat = false;
    for (;;)
    {
        unsigned char chunk[8];
        if (!in.read (reinterpret_cast<char*> (chunk), 8))
        {
            error = "cannot read " + path + ": no audio data";
            return false;
        }
        const uint32_t size = le32 (chunk + 4);
        if (std::memcmp (chunk, "fmt ", 4) == 0)
        {
            unsigned char fmt[40] = {};
            const uint32_t wanted = std::min<uint32_t> (size, sizeof fmt);
            if (size < 16 || !in.read (reinterpret_cast<char*> (fmt), wanted))
            {
                error = "cannot read " + path + ": broken format chunk";
                return false;
            }
            in.seekg (static_cast<std::streamoff> (size - wanted + (size & 1)), std::ios::cur);
            file_->format = le16 (fmt);
            if (file_->format == kFormatExtensible && size >= 26)
                file_->format = le16 (fmt + 24); // the sub-format's first two bytes
            channels_ = le16 (fmt + 2);
            sampleRate_ = static_cast<int> (le32 (fmt + 4));
            file_->bytesPerSample = le16 (fmt + 14) / 8;
            haveFormat = true;
        }
        else if (std::memcmp (chunk, "data", 4) == 0)
        {
            if (!haveFormat)
            {
                error = "cannot read " + path + ": audio data before its format";
                return false;
            }
            break;
        }
        else
            in.seekg (static_cast<std::streamoff> (size + (size & 1)), std::ios::cur);
    }
    const int bytes = file_->bytesPerSample;
    const bool pcm = file_->format == kFormatPcm && bytes >= 1 && bytes <= 4;
    const bool floating = file_->format == kFormatFloat && (bytes == 4 || bytes == 8);
    if (!pcm && !floating)
    {
        error = "cannot read " + path + ": only PCM and float WAV files are supported";
        return false;
    }
    if (channels_ < 1 || sampleRate_ < 1)
    {
        error = path + " has no audio channels or no sample rate";
        return false;
    }
    // The data chunk's size; files cut short end where their bytes end.
    const std::streamoff dataStart = in.tellg ();
    in.seekg (0, std::ios::end);
    const std::streamoff available = in.tellg () - dataStart;
    in.seekg (dataStart);
    in.seekg (-4, std::ios::cur);
    unsigned char sizeBytes[4];
    in.read (reinterpret_cast<char*> (sizeBytes), 4);
    const int64_t declared = le32 (sizeBytes);
    const int64_t frameBytes = static_cast<int64_t> (channels_) * bytes;
    frames_ = std::min<int64_t> (declared, available) / frameBytes;
    file_->framesLeft = frames_;
    return true;
}

int64_t SoundFileReader::read (float* interleaved, int64_t frames)
{
    if (!file_ || frames <= 0 || file_->framesLeft <= 0)
        return 0;
    frames = std::min (frames, file_->framesLeft);
    const int bytes = file_->bytesPerSample;
    const size_t total = static_cast<size_t> (frames) * static_cast<size_t> (channels_) * static_cast<size_t> (bytes);
    file_->buffer.resize (total);
    file_->in.read (reinterpret_cast<char*> (file_->buffer.data ()), static_cast<std::streamsize> (total));
    if (file_->in.bad ())
    {
        error_ = "the file could not be read to its end";
        file_->framesLeft = 0;
        return 0;
    }
    const int64_t got = file_->in.gcount () / (static_cast<int64_t> (channels_) * bytes);
    const size_t samples = static_cast<size_t> (got) * static_cast<size_t> (channels_);
    for (size_t i = 0; i < samples; ++i)
        interleaved[i] = decodeSample (file_->buffer.data () + i * static_cast<size_t> (bytes), file_->format, bytes);
    file_->framesLeft = got < frames ? 0 : file_->framesLeft - got;
    return got;
}

WavWriter::WavWriter () = default;

WavWriter::~WavWriter ()
{
    close ();
}

bool WavWriter::open (const std::string& path, int channels, int sampleRate, SampleFormat format,
                      std::string& error)
{
    float_ = format == SampleFormat::float32;
    if (float_)
        return floatFile_.open (path, channels, sampleRate, error);
    const int bytes = format == SampleFormat::pcm16 ? 2 : 3;
    if (channels < 1 || channels > 0xFFFF / bytes || sampleRate < 1)
    {
        error = "cannot write a WAV file with " + std::to_string (channels) + " channels at " +
                std::to_string (sampleRate) + " Hz";
        return false;
    }
    file_ = std::make_unique<File> ();
    file_->channels = channels;
    file_->bytesPerSample = bytes;
    file_->out.open (std::filesystem::u8path (path), std::ios::binary | std::ios::trunc);
    if (!file_->out)
    {
        file_.reset ();
        error = "cannot write " + path;
        return false;
    }
    std::string header = "RIFF";
    putLe (header, 0, 4); // sizes are filled in on close
    header += "WAVEfmt ";
    putLe (header, 16, 4);
    putLe (header, kFormatPcm, 2);
    putLe (header, static_cast<uint32_t> (channels), 2);
    putLe (header, static_cast<uint32_t> (sampleRate), 4);
    putLe (header, static_cast<uint32_t> (sampleRate) * static_cast<uint32_t> (channels * bytes), 4);
    putLe (header, static_cast<uint32_t> (channels * bytes), 2);
    putLe (header, static_cast<uint32_t> (8 * bytes), 2);
    header += "data";
    putLe (header, 0, 4);
    file_->out.write (header.data (), static_cast<std::streamsize> (header.size ()));
    return static_cast<bool> (file_->out);
}

bool WavWriter::write (const float* interleaved, int64_t frames)
{
    if (float_)
        return floatFile_.write (interleaved, frames);
    if (!file_ || frames < 0)
        return false;
    std::string& out = file_->buffer;
    out.clear ();
    const size_t samples = static_cast<size_t> (frames) * static_cast<size_t> (file_->channels);
    const double scale = file_->bytesPerSample == 2 ? 32767.0 : 8388607.0;
    for (size_t i = 0; i < samples; ++i)
    {
        // Integer formats clip instead of wrapping around.
        const float value = interleaved[i];
        const double clipped = std::isnan (value) ? 0.0 : std::clamp (static_cast<double> (value), -1.0, 1.0);
        putLe (out, static_cast<uint32_t> (static_cast<int32_t> (std::lrint (clipped * scale))), file_->bytesPerSample);
    }
    file_->out.write (out.data (), static_cast<std::streamsize> (out.size ()));
    file_->dataBytes += out.size ();
    return static_cast<bool> (file_->out);
}

bool WavWriter::close ()
{
    if (float_)
        return floatFile_.close ();
    if (!file_)
        return true;
    std::ofstream& out = file_->out;
    const uint64_t data = file_->dataBytes;
    bool ok = static_cast<bool> (out) && data + 36 <= 0xFFFFFFFFu;
    if (data & 1)
        out.put ('\0');
    std::string size;
    putLe (size, static_cast<uint32_t> (36 + data + (data & 1)), 4);
    out.seekp (4);
    out.write (size.data (), 4);
    size.clear ();
    putLe (size, static_cast<uint32_t> (data), 4);
    out.seekp (40);
    out.write (size.data (), 4);
    out.close ();
    ok = ok && !out.fail ();
    file_.reset ();
    return ok;
}

} // namespace vst3host

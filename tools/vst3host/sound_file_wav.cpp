// SPDX-License-Identifier: GPL-3.0-or-later
// The sound files of builds without libsndfile (the Windows build): WAV
// only, read as PCM (8 to 32 bits) or float (32 or 64 bits), written as
// 16- or 24-bit PCM here and as 32-bit float by FloatWavWriter.
#include "sound_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vst3host {

namespace {

// WAVE format tags; an extensible file keeps its real tag at the start of its sub-format.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The top byte is widened first so the shift into bit 31 does not overflow a signed int.
uint32_t le32 (const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t> (bytes[3]) << 24);
}

uint16_t le16 (const unsigned char* bytes)
{
    return static_cast<uint16_t> (bytes[0] | (bytes[1] << 8));
}

// Appends the lowest `bytes` bytes of value, low byte first; 0x01020304 with 2 bytes appends 04
// 03.
void putLe (std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char> ((value >> (8 * i)) & 0xFF);
}

// Integers scale to [-1, 1): 8-bit samples are unsigned around 128, wider ones signed; float data
// is 4-byte float or otherwise 8-byte double.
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
        // Shifting the 24 bits to the top and arithmetically back down sign-extends them: bytes 00
        // 00 80 give 0x800000, then 0x80000000, then -8388608, which decodes to -1.0.
        const int32_t value = static_cast<int32_t> (raw << 8) >> 8;
        return static_cast<float> (value / 8388608.0);
    }
    // Any other size is read as 32-bit; open admits only 1 to 4 bytes for PCM.
    default: return static_cast<float> (static_cast<int32_t> (le32 (bytes)) / 2147483648.0);
    }
}

// A float sample as a signed integer of 16 or 24 bits by libsndfile's rule
// with clipping on, so that both builds write the same file: scaled by 2^31
// (exact, as in single precision), clipped, rounded to the nearest (ties to
// even), then cut to its top bits. NaN comes out as the lowest value, as
// libsndfile writes it.
int32_t pcmSample (float value, int bits)
{
    // For 0.5 and 16 bits: 1073741824, shifted down 16 gives 16384. 1.0 reaches 2147483648 and
    // clips to INT32_MAX, giving 32767. NaN fails both comparisons and keeps INT32_MIN, giving
    // -32768.
    const double scaled = static_cast<double> (value) * 2147483648.0;
    int32_t full = INT32_MIN;
    if (scaled >= 2147483647.0)
        full = INT32_MAX;
    else if (scaled > -2147483648.0)
        full = static_cast<int32_t> (std::nearbyint (scaled));
    return full >> (32 - bits);
}

} // namespace

// Reader state: the open stream, the decoded format tag, bytes per sample, frames still to read
// from the data chunk, and a reusable buffer of raw bytes.
struct SoundFileReader::File
{
    std::ifstream in;
    uint16_t format = 0;
    int bytesPerSample = 0;
    int64_t framesLeft = 0;
    std::vector<unsigned char> buffer;
};

// Writer state; close flushes but never closes `out`, and dataBytes supplies the sizes close
// writes into the header.
struct WavWriter::File
{
    std::FILE* out = nullptr;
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
    // u8path takes the path as UTF-8.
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
    // The file size is measured once; every chunk bound below is checked against it.
    in.seekg (0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t> (in.tellg ());
    uint64_t position = 12;
    bool haveFormat = false;
    uint16_t blockAlign = 0, bits = 0;
    uint64_t declared = 0;
    for (;;)
    {
        unsigned char chunk[8];
        in.seekg (static_cast<std::streamoff> (position));
        // Running out of bytes before a data chunk ends the walk as an error.
        if (position + 8 > fileSize || !in.read (reinterpret_cast<char*> (chunk), 8))
        {
            error = "cannot read " + path + ": no audio data";
            return false;
        }
        position += 8;
        const uint64_t size = le32 (chunk + 4);
        // The data chunk ends the walk; its declared size is not checked here but limited by the
        // file's length below.
        if (std::memcmp (chunk, "data", 4) == 0)
        {
            if (!haveFormat)
            {
                error = "cannot read " + path + ": audio data before its format";
                return false;
            }
            declared = size;
            break;
        }
        // Any other chunk lies wholly in the file (audio data cut short is
        // read as far as it goes).
        if (size > fileSize - position)
        {
            error = "cannot read " + path + ": a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp (chunk, "fmt ", 4) == 0)
        {
            // Zeroed so a short chunk reads zeros; bytes past the first 40 are skipped by the seek
            // to the next chunk.
            unsigned char fmt[40] = {};
            if (size < 16 || !in.read (reinterpret_cast<char*> (fmt), static_cast<std::streamsize> (std::min<uint64_t> (size, sizeof fmt))))
            {
                error = "cannot read " + path + ": broken format chunk";
                return false;
            }
            file_->format = le16 (fmt);
            // Only a chunk long enough to hold the sub-format is looked into.
            if (file_->format == kFormatExtensible && size >= 26)
                file_->format = le16 (fmt + 24); // the sub-format's first two bytes
            channels_ = le16 (fmt + 2);
            // Clamped so an oversized rate still fits an int.
            sampleRate_ = static_cast<int> (std::min<uint32_t> (le32 (fmt + 4), INT32_MAX));
            blockAlign = le16 (fmt + 12);
            bits = le16 (fmt + 14);
            haveFormat = true;
        }
        // Odd-sized chunks carry one pad byte; the next seek lands on the following chunk however
        // much of this one was read.
        position += size + (size & 1);
    }
    // Samples sit in whole bytes, left-justified: 12 bits in two bytes, 20
    // in three.
    const int bytes = (bits + 7) / 8;
    file_->bytesPerSample = bytes;
    const bool pcm = file_->format == kFormatPcm && bytes >= 1 && bytes <= 4;
    const bool floating = file_->format == kFormatFloat && (bits == 32 || bits == 64);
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
    // With channels and bytes both at least 1, this also keeps blockAlign nonzero for the division
    // below.
    if (blockAlign != channels_ * bytes)
    {
        error = "cannot read " + path + ": its frames of " + std::to_string (blockAlign) + " bytes do not hold " +
                std::to_string (channels_) + " samples of " + std::to_string (bits) + " bits";
        return false;
    }
    // Files cut short end where their bytes end.
    const uint64_t available = fileSize - position;
    // Declared 1000 bytes with 600 left and 4-byte frames gives 150 frames; leftover bytes of a
    // partial frame are dropped.
    frames_ = static_cast<int64_t> (std::min (declared, available) / blockAlign);
    file_->framesLeft = frames_;
    in.seekg (static_cast<std::streamoff> (position));
    return true;
}

int64_t SoundFileReader::read (float* interleaved, int64_t frames)
{
    if (!file_ || frames <= 0 || file_->framesLeft <= 0)
        return 0;
    // Capped so reading never passes the data chunk's end into any chunks that follow.
    frames = std::min (frames, file_->framesLeft);
    const int bytes = file_->bytesPerSample;
    const size_t total = static_cast<size_t> (frames) * static_cast<size_t> (channels_) * static_cast<size_t> (bytes);
    file_->buffer.resize (total);
    file_->in.read (reinterpret_cast<char*> (file_->buffer.data ()), static_cast<std::streamsize> (total));
    // Only bad() marks an I/O error; a short read sets eof and fail and is handled through gcount.
    if (file_->in.bad ())
    {
        error_ = "the file could not be read to its end";
        file_->framesLeft = 0;
        return 0;
    }
    // A trailing partial frame is dropped: 10 bytes of 2-channel 16-bit audio give 2 frames.
    const int64_t got = file_->in.gcount () / (static_cast<int64_t> (channels_) * bytes);
    const size_t samples = static_cast<size_t> (got) * static_cast<size_t> (channels_);
    for (size_t i = 0; i < samples; ++i)
        interleaved[i] = decodeSample (file_->buffer.data () + i * static_cast<size_t> (bytes), file_->format, bytes);
    // A short read means the data is exhausted, so later calls return 0.
    file_->framesLeft = got < frames ? 0 : file_->framesLeft - got;
    return got;
}

WavWriter::WavWriter () = default;

WavWriter::~WavWriter ()
{
    close ();
}

bool WavWriter::open (std::FILE* file, int channels, int sampleRate, SampleFormat format, std::string& error)
{
    channels_ = channels;
    format_ = format;
    frames_ = 0;
    if (format == SampleFormat::float32)
        return floatFile_.open (file, channels, sampleRate, error);
    const int bytes = format == SampleFormat::pcm16 ? 2 : 3;
    // Keeps channels * bytes within the 16-bit block-align field: at most 32767 channels for
    // 16-bit and 21845 for 24-bit.
    if (channels < 1 || channels > 0xFFFF / bytes || sampleRate < 1)
    {
        error = "cannot write a WAV file with " + std::to_string (channels) + " channels at " +
                std::to_string (sampleRate) + " Hz";
        return false;
    }
    file_ = std::make_unique<File> ();
    file_->out = file;
    file_->bytesPerSample = bytes;
    std::string header = "RIFF";
    // The 44-byte header puts the RIFF size at offset 4 and the data size at offset 40, which
    // close patches.
    putLe (header, 0, 4); // sizes are filled in on close
    header += "WAVEfmt ";
    putLe (header, 16, 4);
    putLe (header, kFormatPcm, 2);
    putLe (header, static_cast<uint32_t> (channels), 2);
    putLe (header, static_cast<uint32_t> (sampleRate), 4);
    // Bytes per second: 48000 Hz with 2 channels of 3 bytes gives 288000.
    putLe (header, static_cast<uint32_t> (sampleRate) * static_cast<uint32_t> (channels * bytes), 4);
    putLe (header, static_cast<uint32_t> (channels * bytes), 2);
    putLe (header, static_cast<uint32_t> (8 * bytes), 2);
    header += "data";
    putLe (header, 0, 4);
    if (std::fwrite (header.data (), 1, header.size (), file) != header.size ())
    {
        error = std::strerror (errno);
        file_.reset ();
        return false;
    }
    return true;
}

bool WavWriter::write (const float* interleaved, int64_t frames)
{
    if (!roomFor (frames))
        return false;
    errno = 0;
    bool written = false;
    if (format_ == SampleFormat::float32)
        written = floatFile_.write (interleaved, frames);
    else if (file_ && frames >= 0)
    {
        std::string& out = file_->buffer;
        out.clear ();
        const size_t samples = static_cast<size_t> (frames) * static_cast<size_t> (channels_);
        const int bits = 8 * file_->bytesPerSample;
        for (size_t i = 0; i < samples; ++i)
            putLe (out, static_cast<uint32_t> (pcmSample (interleaved[i], bits)), file_->bytesPerSample);
        written = std::fwrite (out.data (), 1, out.size (), file_->out) == out.size ();
        // The running total of sample bytes that close writes into the header.
        file_->dataBytes += out.size ();
    }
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
    std::FILE* out = file_->out;
    const uint64_t data = file_->dataBytes;
    // A stream error, or data too large for the 32-bit RIFF size, fails the close, but the header
    // is still patched.
    bool ok = !std::ferror (out) && data + 36 <= 0xFFFFFFFFu;
    // An odd data size needs a pad byte: 3 mono 24-bit frames are 9 bytes, so one zero follows.
    if (data & 1)
        ok = std::fputc (0, out) != EOF && ok;
    std::string sizes;
    // The RIFF size counts the 36 header bytes after its field plus data and pad: 36 + 9 + 1 = 46
    // for the 9-byte example.
    putLe (sizes, static_cast<uint32_t> (36 + data + (data & 1)), 4);
    ok = std::fseek (out, 4, SEEK_SET) == 0 && std::fwrite (sizes.data (), 1, 4, out) == 4 && ok;
    sizes.clear ();
    putLe (sizes, static_cast<uint32_t> (data), 4);
    // The data chunk's size leaves out the pad byte.
    ok = std::fseek (out, 40, SEEK_SET) == 0 && std::fwrite (sizes.data (), 1, 4, out) == 4 && ok;
    ok = std::fflush (out) == 0 && ok;
    // Resetting makes a second close, as from the destructor, return true without touching the
    // stream again.
    file_.reset ();
    return ok;
}

} // namespace vst3host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "float_wav_writer.h"

#include <cerrno>
#include <cstring>

namespace vst3host {

namespace {

// The fmt format tag written for 32-bit IEEE float samples.
constexpr uint16_t kWaveFormatIeeeFloat = 3;
// The 16 bytes of a basic fmt chunk plus the 2-byte extension size that writeHeader puts as zero.
constexpr uint32_t kFmtSize = 18;
// 12 + 26 + 12 + 8 = 58 bytes, so the samples always begin at offset 58.
constexpr uint32_t kHeaderSize = 12 + (8 + kFmtSize) + (8 + 4) + 8; // RIFF, fmt, fact, data headers
// The largest value a 32-bit RIFF size field can hold; write refuses frames that would push the
// RIFF size past it.
constexpr uint64_t kLargestRiffSize = 0xFFFFFFFFull;

// Puts the low byte first and moves the caller's pointer on, so successive puts fill a buffer in
// order.
void put16 (unsigned char*& out, uint16_t value)
{
    *out++ = static_cast<unsigned char> (value);
    *out++ = static_cast<unsigned char> (value >> 8);
}

// Two 16-bit halves, low half first: 0x12345678 becomes 78 56 34 12.
void put32 (unsigned char*& out, uint32_t value)
{
    put16 (out, static_cast<uint16_t> (value));
    put16 (out, static_cast<uint16_t> (value >> 16));
}

// Copies exactly four characters with no terminator.
void putTag (unsigned char*& out, const char* tag)
{
    std::memcpy (out, tag, 4);
    out += 4;
}

} // namespace

// Rewrites the header with the final counts; the FILE itself is left open.
FloatWavWriter::~FloatWavWriter ()
{
    close ();
}

bool FloatWavWriter::open (std::FILE* file, int channels, int sampleRate, std::string& error)
{
    // Block align is channels * 4 in 16 bits, so at most 16383 channels (65532 bytes a frame).
    if (channels < 1 || channels > 0xFFFF / 4 || sampleRate < 1)
    {
        error = "cannot write a WAV file with " + std::to_string (channels) + " channels at " +
                std::to_string (sampleRate) + " Hz";
        return false;
    }
    file_ = file;
    channels_ = channels;
    sampleRate_ = sampleRate;
    frames_ = 0;
    failed_ = false;
    // A header with zero frames goes out at once so the samples land after it; close rewrites it
    // in place with the real counts.
    if (!writeHeader ())
    {
        error = std::strerror (errno);
        // With no file, write refuses and close does nothing.
        file_ = nullptr;
        return false;
    }
    return true;
}

bool FloatWavWriter::writeHeader ()
{
    const uint32_t frameBytes = static_cast<uint32_t> (channels_) * 4;
    // For example 2 channels and 1000 frames: frameBytes 8, dataBytes 8000, RIFF size 58 - 8 +
    // 8000 = 8050.
    const uint64_t dataBytes = frames_ * frameBytes;
    unsigned char header[kHeaderSize];
    unsigned char* out = header;
    putTag (out, "RIFF");
    put32 (out, static_cast<uint32_t> (kHeaderSize - 8 + dataBytes));
    putTag (out, "WAVE");
    putTag (out, "fmt ");
    put32 (out, kFmtSize);
    put16 (out, kWaveFormatIeeeFloat);
    put16 (out, static_cast<uint16_t> (channels_));
    put32 (out, static_cast<uint32_t> (sampleRate_));
    put32 (out, static_cast<uint32_t> (sampleRate_) * frameBytes); // bytes per second
    put16 (out, static_cast<uint16_t> (frameBytes));                // block align
    put16 (out, 32);                                                // bits per sample
    put16 (out, 0);                                                 // extension size
    putTag (out, "fact");
    put32 (out, 4);
    put32 (out, static_cast<uint32_t> (frames_));
    putTag (out, "data");
    put32 (out, static_cast<uint32_t> (dataBytes));
    // Seeks back to the start each time, so the file must be seekable and only the first 58 bytes
    // are overwritten.
    return std::fseek (file_, 0, SEEK_SET) == 0 && std::fwrite (header, 1, sizeof header, file_) == sizeof header;
}

bool FloatWavWriter::write (const float* interleaved, int64_t frames)
{
    if (!file_ || failed_ || frames < 0)
        return false;
    const uint64_t samples = static_cast<uint64_t> (frames) * static_cast<uint64_t> (channels_);
    // Checks the RIFF size after these frames, not just the new bytes; once it would pass 4 GiB,
    // failed_ makes every later write and close return false.
    if (kHeaderSize - 8 + (frames_ * static_cast<uint64_t> (channels_) + samples) * 4 > kLargestRiffSize)
    {
        failed_ = true;
        return false;
    }
    // Little-endian whatever the machine.
    bytes_.resize (static_cast<size_t> (samples) * 4);
    unsigned char* out = bytes_.data ();
    for (uint64_t i = 0; i < samples; ++i)
    {
        uint32_t bits;
        // Copying the float's bits through memcpy lets put32 lay them out low byte first whatever
        // the machine's byte order.
        std::memcpy (&bits, &interleaved[i], 4);
        put32 (out, bits);
    }
    // A short write marks the writer failed, so close leaves the header unchanged.
    if (std::fwrite (bytes_.data (), 1, bytes_.size (), file_) != bytes_.size ())
    {
        failed_ = true;
        return false;
    }
    // The frame count grows only after a complete write, so the header's counts match the bytes on
    // disk.
    frames_ += static_cast<uint64_t> (frames);
    return true;
}

bool FloatWavWriter::close ()
{
    // A writer never opened, or already closed, reports success, so a close followed by the
    // destructor does nothing more.
    if (!file_)
        return true;
    // A failed writer skips the header rewrite; the flush puts the header into the file before the
    // caller closes it.
    const bool ok = !failed_ && writeHeader () && std::fflush (file_) == 0;
    file_ = nullptr;
    return ok;
}

} // namespace vst3host

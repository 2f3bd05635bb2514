// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vst3host {

// Writes 32-bit float WAV files in the layout readers expect of a format
// other than integer PCM: an 18-byte fmt chunk (WAVE_FORMAT_IEEE_FLOAT with
// an empty extension), a fact chunk holding the frame count, then the data.
class FloatWavWriter
{
public:
    FloatWavWriter () = default;
    ~FloatWavWriter ();
    FloatWavWriter (const FloatWavWriter&) = delete;
    FloatWavWriter& operator= (const FloatWavWriter&) = delete;

    // Writes into a file open for writing at its start, which stays the
    // caller's to close.
    bool open (std::FILE* file, int channels, int sampleRate, std::string& error);
    // False when the file cannot take the frames (write error, or a data
    // chunk past the 4 GiB a RIFF size can describe).
    bool write (const float* interleaved, int64_t frames);
    // Fills in the sizes; false when that or an earlier write failed.
    bool close ();

private:
    bool writeHeader ();

    std::FILE* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
    std::vector<unsigned char> bytes_;
};

} // namespace vst3host

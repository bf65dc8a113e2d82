// Reading and writing RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits
// and IEEE float of 32 or 64 bits, plain or in the extensible header, are
// read; clips are written as 16-bit PCM.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

// Where the samples of a WAVE file are and how they are encoded.
struct WavLayout {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::size_t dataOffset = 0;         // first byte of the sample data
    std::size_t declaredDataBytes = 0;  // as the header says; a file still being written may hold fewer
    std::size_t BytesPerFrame() const { return static_cast<std::size_t>(channels) * (bitsPerSample / 8); }
};

namespace WavFile {
// Reads the header up to the start of the sample data. `source` names the
// input in error messages.
Result<WavLayout> ReadLayout(std::span<const std::uint8_t> bytes, std::string_view source);
// Decodes a whole file held in memory into a clip called `name`.
Result<AudioClip> Parse(std::span<const std::uint8_t> bytes, std::string name, std::string_view source);
// Loads a file; the clip is named after the file's stem.
Result<AudioClip> Read(const std::filesystem::path& path);
// Writes the clip as 16-bit PCM.
Status Write(const std::filesystem::path& path, const AudioClip& clip);
}  // namespace WavFile

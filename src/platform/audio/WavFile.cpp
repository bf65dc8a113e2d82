/*
 * Turns WAVE bytes into clips and clips into WAVE files. Read loads a file into memory and hands
 * it to Parse, which asks ReadLayout where the samples are and how they are encoded, then copies
 * or decodes them. ReadLayout walks the chunks and has ReadFormat check the format chunk, so the
 * decoding code can rely on a supported encoding and a frame size above zero. Failures come back
 * as errors naming the source and mostly the byte offset. Write builds the whole file in memory
 * first and stores it in one go.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, so little-endian files read the same on every host and at
// unaligned offsets. The caller must have checked that the bytes exist.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

Error Fail(std::string_view source, std::size_t at, const std::string& what) {
    return MakeError(std::string(source) + ": " + what + " at byte " + std::to_string(at));
}

// The caller has already checked that all `size` bytes lie inside the buffer. On failure the
// layout may be half filled, and ReadLayout drops it.
Status ReadFormat(std::span<const std::uint8_t> b, std::size_t at, std::uint32_t size, std::string_view source,
                  WavLayout& layout) {
    if (size < 16) return Fail(source, at, "format chunk of " + std::to_string(size) + " bytes is too short");
    std::uint16_t tag = ReadU16(b, at);
    layout.channels = ReadU16(b, at + 2);
    layout.sampleRate = static_cast<int>(ReadU32(b, at + 4));
    const std::uint16_t blockAlign = ReadU16(b, at + 12);
    layout.bitsPerSample = ReadU16(b, at + 14);
    if (tag == kFormatExtensible) {
        if (size < 40) return Fail(source, at, "extensible format chunk is too short");
        // The extensible tag only says that the real encoding stands further on, so it is replaced
        // before the check below.
        tag = ReadU16(b, at + 24);  // the first two bytes of the sub-format GUID
    }
    if (tag != kFormatPcm && tag != kFormatFloat) {
        return Fail(source, at, "unsupported sample encoding " + std::to_string(tag));
    }
    layout.isFloat = tag == kFormatFloat;
    const int bits = layout.bitsPerSample;
    const bool bitsOk = layout.isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Fail(source, at, "unsupported sample size of " + std::to_string(bits) + " bits");
    if (layout.channels < 1 || layout.channels > 8) {
        return Fail(source, at, "unsupported channel count " + std::to_string(layout.channels));
    }
    // A rate too large for int turns negative in the cast above and is refused here as well.
    if (layout.sampleRate < 1 || layout.sampleRate > 768000) {
        return Fail(source, at, "implausible sample rate " + std::to_string(layout.sampleRate));
    }
    // Decoding steps by BytesPerFrame, so the header must agree with it: 16-bit stereo needs 2 * 2
    // = 4.
    if (blockAlign != layout.BytesPerFrame()) {
        return Fail(source, at, "block size " + std::to_string(blockAlign) + " does not match the sample format");
    }
    return {};
}

// Integer samples are scaled to the range from -1 to just under 1; float samples are passed on as
// stored, even outside it. `at` must leave room for one whole sample.
float DecodeSample(std::span<const std::uint8_t> b, std::size_t at, const WavLayout& layout) {
    if (layout.isFloat) {
        if (layout.bitsPerSample == 32) {
            float v;
            std::memcpy(&v, b.data() + at, 4);
            return v;
        }
        double v;
        std::memcpy(&v, b.data() + at, 8);
        return static_cast<float>(v);
    }
    switch (layout.bitsPerSample) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(ReadU16(b, at))) / 32768.0f;
    case 24: {
        // Placing the three bytes at the top of a 32-bit word sign-extends them.
        const std::uint32_t top = static_cast<std::uint32_t>(b[at]) << 8 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
                                  static_cast<std::uint32_t>(b[at + 2]) << 24;
        // The bytes 00 00 80 become 0x80000000, which gives exactly -1.
        return static_cast<float>(static_cast<std::int32_t>(top)) / 2147483648.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(ReadU32(b, at))) / 2147483648.0f;
    }
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

namespace WavFile {
// Stops at the data chunk without checking its declared size against the buffer, so the start of a
// file is enough to learn its layout. Whoever reads the samples must make that check, as Parse
// does.
Result<WavLayout> ReadLayout(std::span<const std::uint8_t> b, std::string_view source) {
    if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE")) {
        return Fail(source, 0, "not a RIFF/WAVE file");
    }
    WavLayout layout;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = ReadU32(b, at + 4);
        const std::size_t body = at + 8;
        if (TagIs(b, at, "data")) {
            if (!haveFormat) return Fail(source, at, "sample data before the format chunk");
            layout.dataOffset = body;
            layout.declaredDataBytes = size;
            return layout;
        }
        // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap around.
        if (size > b.size() - body) return Fail(source, at, "chunk runs past the end of the file");
        if (TagIs(b, at, "fmt ")) {
            if (Status s = ReadFormat(b, body, size, source, layout); !s) return MakeError(s.error());
            haveFormat = true;
        }
        // The padding byte is not counted in the size: a chunk of 5 bytes moves on by 6. This may
        // step one past the end, which simply ends the loop.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return Fail(source, at, "no sample data chunk");
}

Result<AudioClip> Parse(std::span<const std::uint8_t> b, std::string name, std::string_view source) {
    Result<WavLayout> layout = ReadLayout(b, source);
    if (!layout) return MakeError(layout.error());
    const WavLayout& l = *layout;
    if (l.declaredDataBytes > b.size() - l.dataOffset) {
        return Fail(source, l.dataOffset, "sample data declares " + std::to_string(l.declaredDataBytes) +
                                              " bytes but the file holds " + std::to_string(b.size() - l.dataOffset));
    }
    const std::size_t frameBytes = l.BytesPerFrame();
    // An incomplete last frame is dropped: 10 bytes of 4-byte frames give 2 frames. ReadFormat has
    // ruled out a frame size of zero.
    const std::size_t frames = l.declaredDataBytes / frameBytes;
    const std::size_t sampleBytes = frameBytes / static_cast<std::size_t>(l.channels);
    if (!l.isFloat && l.bitsPerSample == 16) {
        // Already what a clip holds: taken over as they are, no detour through floats.
        std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(l.channels));
        const std::uint8_t* data = b.data() + l.dataOffset;
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            pcm[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[2 * i] | data[2 * i + 1] << 8));
        }
        return AudioClip(std::move(name), l.sampleRate, l.channels, std::move(pcm));
    }
    std::vector<float> samples(frames * static_cast<std::size_t>(l.channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = DecodeSample(b, l.dataOffset + i * sampleBytes, l);
    }
    return AudioClip::FromFloat(std::move(name), l.sampleRate, l.channels, samples);
}

Result<AudioClip> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return MakeError(path.string() + ": cannot be opened");
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return MakeError(path.string() + ": cannot be opened");
    // In one read: the music tracks run to megabytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken yields fewer bytes and counts as a failed read.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) return MakeError(path.string() + ": read failed");
    return Parse(bytes, path.stem().string(), path.string());
}

Status Write(const std::filesystem::path& path, const AudioClip& clip) {
    const std::vector<std::int16_t>& samples = clip.Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8 make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    PutU32(out, rate * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Closing flushes the last bytes, so the check below also catches a full disk, along with a
    // file that never opened.
    file.close();
    if (!file) return MakeError(path.string() + ": cannot be written");
    return {};
}
}  // namespace WavFile

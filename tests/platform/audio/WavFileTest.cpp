/*
 * Builds WAVE files byte by byte and checks how they are decoded, refused, written and found by
 * name. MakeWav is the encoder for the parsing tests: it takes an Encoding and float samples and
 * relies on EncodeSample and Put for the bytes, so the parser is not merely tested against its own
 * writer. The broken files are one good file with a few bytes changed or cut off. The last two
 * tests go through real files in a scratch folder, first with WavFile alone and then with
 * ClipLibrary on top.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavFile.h"
#include "support/ScratchFolder.h"

namespace {
// One way to store samples. The tag is the WAVE format code, 1 for integer PCM and 3 for IEEE
// float; extensible moves that code into the longer header's sub-format.
struct Encoding {
    const char* label;
    std::uint16_t tag;
    int bits;
    bool extensible;
};

// Writes the lowest byte first, as WAVE files want it: 0xFFFE in two bytes becomes FE FF. Higher
// bytes are dropped, which also cuts a negative sample to its size.
void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Encodes the samples the way another program would write them.
std::uint64_t EncodeSample(float v, const Encoding& e) {
    // Float samples are stored as their bit pattern, so the bytes are copied and not converted to
    // a number.
    if (e.tag == 3 && e.bits == 32) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return u;
    }
    if (e.tag == 3) {
        const double d = v;
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        return u;
    }
    // 8-bit samples are unsigned with silence at 128: 0.5 becomes 64 + 128 = 192 and -1 becomes 1.
    if (e.bits == 8) return static_cast<std::uint64_t>(std::lround(v * 127.0f) + 128);
    // Wider integers are signed. For 16 bits the scale is 32767, so 0.5 is stored as 16384; 32
    // bits need the double, as a float cannot hold that scale exactly.
    const double scale = std::ldexp(1.0, e.bits - 1) - 1.0;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(v * scale)));
}

// A stereo file at 8 kHz: an odd-sized chunk before the format, then the data.
std::vector<std::uint8_t> MakeWav(const Encoding& e, const std::vector<float>& samples) {
    const int bytes = e.bits / 8;
    std::vector<std::uint8_t> data;
    for (float v : samples) Put(data, EncodeSample(v, e), bytes);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The total size is not known yet; these four bytes are filled in at the end.
    Put(out, 0, 4);
    PutTag(out, "WAVE");
    PutTag(out, "LIST");
    // The chunk declares 3 bytes but takes up 4, because chunks start at even offsets. A reader
    // that forgets the pad byte looks for the next tag one byte too early.
    Put(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    PutTag(out, "fmt ");
    // The extensible format chunk adds 24 bytes to the plain 16: a 2-byte extension size and the
    // 22 bytes it announces.
    Put(out, e.extensible ? 40 : 16, 4);
    Put(out, e.extensible ? 0xFFFE : e.tag, 2);
    Put(out, 2, 2);
    Put(out, 8000, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 32000 and 4.
    Put(out, static_cast<std::uint64_t>(8000 * 2 * bytes), 4);
    Put(out, static_cast<std::uint64_t>(2 * bytes), 2);
    Put(out, static_cast<std::uint64_t>(e.bits), 2);
    if (e.extensible) {
        Put(out, 22, 2);
        Put(out, static_cast<std::uint64_t>(e.bits), 2);
        Put(out, 3, 4);
        // The real format code sits in the first two bytes of the sub-format, since the field
        // above only says 0xFFFE.
        Put(out, e.tag, 2);
        out.insert(out.end(), 14, 0x11);  // the rest of the sub-format GUID
    }
    PutTag(out, "data");
    Put(out, data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field. Six 16-bit samples make a file of 68
    // bytes, so 60 is stored.
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riffSize, 4);
    return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

TEST(WavFile, DecodesEveryEncodingOtherProgramsWrite) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, -0.25f, 0.75f, -1.0f};
    for (const Encoding& e : {Encoding{"8-bit", 1, 8, false}, Encoding{"16-bit", 1, 16, false},
                              Encoding{"24-bit", 1, 24, false}, Encoding{"32-bit", 1, 32, false},
                              Encoding{"float", 3, 32, false}, Encoding{"double", 3, 64, false},
                              Encoding{"extensible float", 3, 32, true}, Encoding{"extensible 16-bit", 1, 16, true}}) {
        Result<AudioClip> clip = WavFile::Parse(MakeWav(e, samples), "tone", "tone.wav");
        ASSERT_TRUE(clip.ok()) << e.label << ": " << clip.error();
        EXPECT_EQ(clip->SampleRate(), 8000) << e.label;
        ASSERT_EQ(clip->Channels(), 2) << e.label;
        ASSERT_EQ(clip->FrameCount(), 3u) << e.label;
        // One step of an 8-bit sample is nearly 0.008, so it needs the wider tolerance.
        const float tolerance = e.bits == 8 ? 0.01f : 1e-4f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Samples alternate between left and right: index 3 is frame 1, channel 1.
            EXPECT_NEAR(clip->SampleAt(i / 2, static_cast<int>(i % 2)), samples[i], tolerance) << e.label << " sample " << i;
        }
    }
}

TEST(WavFile, BrokenFilesAreErrorsThatNameTheFileAndTheFault) {
    const Encoding pcm{"16-bit", 1, 16, false};
    const std::vector<std::uint8_t> good = MakeWav(pcm, {0.1f, 0.2f, 0.3f, 0.4f});
    // Overwrites bytes in a copy of the good file without changing its length; at() throws if a
    // patch would not fit.
    auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> b = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) b.at(at + i) = bytes[i];
        return b;
    };
    // 12 bytes of RIFF header, 8 of LIST header and 4 of padded content come to 24. The format
    // chunk takes another 24, so the data chunk's tag is at 48.
    const std::size_t fmt = 24;  // the format chunk's tag, after RIFF header and the LIST chunk
    const std::size_t data = fmt + 24;
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    // Counted from the format tag, the chunk size is at 4, the encoding at 8, the channel count at
    // 10, the block size at 20 and the bits at 22. Each patch breaks one of these, so the error
    // can be pinned to it. The truncated case drops 2 of the 8 bytes that four 16-bit samples
    // take.
    const std::vector<Case> cases = {
        {"not a wave", with(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE file"},
        {"too short", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {"compressed", with(fmt + 8, {2, 0}), "unsupported sample encoding 2"},
        {"odd size", with(fmt + 22, {12, 0}), "unsupported sample size of 12 bits"},
        {"no channels", with(fmt + 10, {0, 0}), "unsupported channel count 0"},
        {"bad block", with(fmt + 20, {3, 0}), "block size 3 does not match the sample format"},
        {"data first", with(fmt, {'d', 'a', 't', 'a'}), "sample data before the format chunk"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 2),
         "sample data declares 8 bytes but the file holds 6"},
        {"chunk too long", with(fmt + 4, {0xFF, 0xFF, 0, 0}), "chunk runs past the end of the file"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(data)), "no sample data chunk"},
    };
    for (const Case& c : cases) {
        Result<AudioClip> clip = WavFile::Parse(c.bytes, "x", "sounds/x.wav");
        ASSERT_FALSE(clip.ok()) << c.label;
        EXPECT_EQ(clip.error().rfind("sounds/x.wav: ", 0), 0u) << c.label << ": " << clip.error();
        EXPECT_NE(clip.error().find(c.fault), std::string::npos) << c.label << ": " << clip.error();
    }
}

TEST(WavFile, WrittenClipsReadBackExactlyUnderTheirFileStem) {
    ScratchFolder folder("wav");
    // Both ends of the 16-bit range are in here, so any scaling or clamping on the way to disk and
    // back would show.
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -12345, 7};
    const AudioClip written("ignored", 22050, 2, samples);
    ASSERT_TRUE(WavFile::Write(folder / "engine_idle.wav", written).ok());
    Result<AudioClip> read = WavFile::Read(folder / "engine_idle.wav");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->Name(), "engine_idle");
    EXPECT_EQ(read->SampleRate(), 22050);
    EXPECT_EQ(read->Channels(), 2);
    EXPECT_EQ(read->Samples(), samples);

    Result<AudioClip> missing = WavFile::Read(folder / "missing.wav");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("missing.wav"), std::string::npos) << missing.error();
    EXPECT_FALSE(WavFile::Write(folder / "no such folder" / "x.wav", written).ok());
}

TEST(ClipLibrary, FindsClipsByStemDecodesOnceAndNamesWhatIsWrong) {
    ScratchFolder folder("clips");
    const AudioClip clip("c", 8000, 1, std::vector<std::int16_t>(80, 100));
    ASSERT_TRUE(WavFile::Write(folder / "click.wav", clip).ok());
    ASSERT_TRUE(WavFile::Write(folder / "beep.wav", clip).ok());
    // A file that cannot be decoded is still listed, because Open goes by file names; the error
    // comes when Get asks for the clip.
    WriteBytes(folder / "broken.wav", {'R', 'I', 'F', 'F'});
    WriteBytes(folder / "notes.txt", {'x'});

    Result<ClipLibrary> library = ClipLibrary::Open(folder.Path());
    ASSERT_TRUE(library.ok()) << library.error();
    // The names come back sorted, not in the order the files were written, and without the text
    // file.
    EXPECT_EQ(library->Names(), (std::vector<std::string>{"beep", "broken", "click"}));
    Result<std::shared_ptr<const AudioClip>> first = library->Get("click");
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ((*first)->FrameCount(), 80u);
    // This compares pointers, not contents: a second decode would give an equal clip at another
    // address and fail.
    EXPECT_EQ(library->Get("click").value(), *first) << "the second request shares the first clip";

    Result<std::shared_ptr<const AudioClip>> broken = library->Get("broken");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("broken.wav"), std::string::npos) << broken.error();
    Result<std::shared_ptr<const AudioClip>> unknown = library->Get("notes");
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error().find("'notes'"), std::string::npos) << unknown.error();

    Result<ClipLibrary> none = ClipLibrary::Open(folder / "absent");
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().find("absent"), std::string::npos) << none.error();
}

/*
 * Records a scenario's sound through OpenAL Soft's wave writer and measures tones in the result.
 * The parent prepares a folder and configuration, and passes both through the environment to a
 * child process that plays the scenario. The child leaves a wave file and a list of marks, which
 * the parent reads back before it deletes the folder. MixClock paces the scenario by the growth of
 * the wave file, and the spectral helpers work on the finished clip.
 */
#include "support/WaveRecording.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <thread>

#include "platform/audio/OpenALAudioDevice.h"
#include "platform/audio/WavFile.h"

namespace {
// Carries the folder's path to the child, which runs the test again from its beginning and so
// comes through PrepareFolder too.
constexpr const char* kFolderVariable = "FORKLIFT_MIX_RECORDING_DIR";
// Ample for a busy machine; the mixer writes 44100 frames per second.
constexpr auto kPatience = std::chrono::seconds(30);

// Ends the child with a code other than 0, which fails the parent's EXPECT_EXIT. _Exit runs no
// destructors or exit handlers, so the message is flushed by hand.
[[noreturn]] void ChildFails(int code, const std::string& why) {
    std::fprintf(stderr, "mix recording: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(code);
}

// The child's whole life: open the wave writer, run the scenario, close the
// file (which completes its header) and leave the marks beside it.
[[noreturn]] void RecordInChild(const std::filesystem::path& folder,
                                const std::function<void(AudioDevice&, MixClock&)>& scenario) {
    Result<std::unique_ptr<OpenALAudioDevice>> device = OpenALAudioDevice::Open("");
    if (!device) ChildFails(2, device.error());
    // The wave writer creates its file when it opens; any other output would not.
    if (!std::filesystem::exists(folder / "mix.wav")) {
        ChildFails(3, "OpenAL Soft opened '" + (*device)->DeviceName() + "', not its wave writer");
    }
    MixClock clock(folder / "mix.wav");
    scenario(**device, clock);
    // The device is closed explicitly because _Exit below would not run its destructor.
    device->reset();
    std::ofstream marks(folder / "marks.txt");
    for (std::size_t mark : clock.Marks()) marks << mark << '\n';
    // Closing before the check also catches errors that appear only when buffered text is written
    // out.
    marks.close();
    if (!marks) ChildFails(4, "the marks could not be written");
    std::fflush(nullptr);
    std::_Exit(0);
}

std::filesystem::path PrepareFolder() {
    if (const char* existing = std::getenv(kFolderVariable)) return existing;  // the child sees the parent's
    std::string pattern = (std::filesystem::temp_directory_path() / "forklift-mix-XXXXXX").string();
    // mkdtemp writes the chosen name over the X letters, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) return {};
    const std::filesystem::path folder = pattern;
    std::ofstream conf(folder / "alsoft.conf");
    conf << "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\nsample-type=float32\n"
         << "[wave]\nfile=" << (folder / "mix.wav").string() << "\n";
    // Both variables must be set before the child starts, since it inherits the environment as it
    // is then.
    setenv(kFolderVariable, folder.c_str(), 1);
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    return folder;
}

Result<MixRecording> CollectRecording(const std::filesystem::path& folder) {
    Result<AudioClip> mix = WavFile::Read(folder / "mix.wav");
    if (!mix) return MakeError(mix.error());
    std::vector<std::size_t> marks;
    std::ifstream in(folder / "marks.txt");
    // Reading stops at the end of the file; a missing file gives an empty list.
    for (std::size_t mark; in >> mark;) marks.push_back(mark);
    return MixRecording{std::move(mix).value(), std::move(marks)};
}

// Hann-windowed single-bin DFT (Goertzel) of the channel mean.
float WindowedAmplitude(const std::vector<float>& x, double hz, double rate) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0, windowSum = 0.0;
    const double n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1.0));
        windowSum += hann;
        const double s0 = x[i] * hann + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // Rounding can push a power near zero slightly below it, where the square root would give NaN.
    return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / windowSum);
}

std::vector<float> ChannelMean(const AudioClip& clip, std::size_t first, std::size_t count) {
    // Cuts the range to the clip: with 10000 frames, first 8192 and count 8820 leave 1808. A start
    // at or past the end gives an empty result, and testing it first keeps the unsigned
    // subtraction from wrapping.
    count = first < clip.FrameCount() ? std::min(count, clip.FrameCount() - first) : 0;
    std::vector<float> x(count);
    for (std::size_t f = 0; f < count; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < clip.Channels(); ++c) sum += clip.SampleAt(first + f, c);
        x[f] = sum / static_cast<float>(clip.Channels());
    }
    return x;
}
}  // namespace

// Works from the file's size, so only the header is ever read, and only until its layout is known.
// With stereo float samples a frame is 8 bytes, so 800 bytes past the data offset are 100 frames;
// a partly written frame is not counted. A file that cannot be sized counts as 0.
std::size_t MixClock::FramesWritten() {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(wavPath_, ec);
    if (ec) return 0;
    if (frameBytes_ == 0) {
        std::vector<std::uint8_t> head(std::min<std::uintmax_t>(size, 4096));
        std::ifstream(wavPath_, std::ios::binary).read(reinterpret_cast<char*>(head.data()),
                                                        static_cast<std::streamsize>(head.size()));
        Result<WavLayout> layout = WavFile::ReadLayout(head, wavPath_.string());
        if (!layout) return 0;  // the header has not reached the file yet
        dataOffset_ = layout->dataOffset;
        frameBytes_ = layout->BytesPerFrame();
    }
    return size > dataOffset_ ? static_cast<std::size_t>(size - dataOffset_) / frameBytes_ : 0;
}

void MixClock::Wait(std::size_t frames) {
    const std::size_t target = FramesWritten() + frames;
    // The limit covers the whole wait. At 44100 frames per second, 30 seconds allow about 1.3
    // million frames, so a longer wait ends the child.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (FramesWritten() < target) {
        if (std::chrono::steady_clock::now() > deadline) ChildFails(5, "the wave writer stopped writing");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void MixClock::Mark() { marks_.push_back(FramesWritten()); }

// The child runs this function as well, but RecordInChild never returns, so what follows
// EXPECT_EXIT happens only in the parent.
Result<MixRecording> RecordOpenALMix(const std::function<void(AudioDevice&, MixClock&)>& scenario) {
    const std::filesystem::path folder = PrepareFolder();
    if (folder.empty()) return MakeError("no temporary folder for the recording");
    // The style is a flag for the whole test program, so the former value is put back afterwards.
    const std::string savedStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RecordInChild(folder, scenario), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, savedStyle);
    // If the variable stayed set, the next recording would take this deleted folder for its own.
    unsetenv(kFolderVariable);
    unsetenv("ALSOFT_CONF");
    Result<MixRecording> recording = CollectRecording(folder);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return recording;
}

std::shared_ptr<const AudioClip> MakeTone(float hz, float seconds, int sampleRate) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The phase is computed in double from the sample index, so no error builds up along the
        // tone.
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate));
    }
    return std::make_shared<const AudioClip>(AudioClip::FromFloat("tone", sampleRate, 1, samples));
}

float ToneAmplitude(const AudioClip& clip, std::size_t first, std::size_t count, float hz) {
    return WindowedAmplitude(ChannelMean(clip, first, count), hz, clip.SampleRate());
}

float DominantFrequency(const AudioClip& clip, std::size_t first, std::size_t count, float lowHz, float highHz) {
    const std::vector<float> x = ChannelMean(clip, first, count);
    const double rate = clip.SampleRate();
    double bestHz = lowHz;
    float best = -1.0f;
    // Tries each 1 Hz step from lowHz; on a tie the lower frequency stays.
    for (double hz = lowHz; hz <= highHz; hz += 1.0) {
        const float a = WindowedAmplitude(x, hz, rate);
        if (a > best) {
            best = a;
            bestHz = hz;
        }
    }
    // A parabola through the peak and its neighbours places it between the 1 Hz steps.
    const double left = WindowedAmplitude(x, bestHz - 1.0, rate);
    const double right = WindowedAmplitude(x, bestHz + 1.0, rate);
    const double curve = left - 2.0 * best + right;
    // With left 0.2, best 0.5 and right 0.4, curve is -0.4 and shift 0.25, so a peak at 440
    // becomes 440.25. Where the three points do not bend downwards there is no peak to refine, and
    // the step itself is returned.
    const double shift = curve < 0.0 ? 0.5 * (left - right) / curve : 0.0;
    return static_cast<float>(bestHz + shift);
}

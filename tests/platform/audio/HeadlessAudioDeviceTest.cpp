/*
 * Steps the silent device by hand and checks the play state of its voices and one-shots. Each
 * fixture test starts with one stopped voice that holds a one-second clip; nothing moves until
 * Update is given a time step, so positions can be compared with worked numbers. The last test
 * needs no fixture: it asks the device factory for a device that cannot open and reads the log and
 * the console afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Log.h"

namespace {
// One second of silence at 1 kHz: the device only cares about the length.
std::shared_ptr<const AudioClip> OneSecondClip(const char* name = "second") {
    return std::make_shared<const AudioClip>(name, 1000, 1, std::vector<std::int16_t>(1000));
}

class HeadlessAudioDeviceTest : public ::testing::Test {
protected:
    HeadlessAudioDevice device;
    // Members are initialised in the order they are declared, so device must stay above voice.
    VoiceId voice = device.CreateVoice();
    void SetUp() override { device.SetClip(voice, OneSecondClip()); }
};
}  // namespace

TEST_F(HeadlessAudioDeviceTest, TimeFollowsPitchAndAClipThatDoesNotLoopEndsOnItsOwn) {
    device.Play(voice);
    device.Update(0.25f);
    EXPECT_FLOAT_EQ(device.Time(voice), 0.25f);
    device.SetPitch(voice, 2.0f);
    // The new pitch counts only from here on: 0.25 s already played plus 0.25 s at pitch 2 makes
    // 0.75 s.
    device.Update(0.25f);
    EXPECT_FLOAT_EQ(device.Time(voice), 0.75f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Update(0.2f);  // 0.4 s of clip at pitch 2 runs past its end
    EXPECT_FALSE(device.IsPlaying(voice));
    // A voice that ran out goes back to the start instead of staying at the clip's length.
    EXPECT_FLOAT_EQ(device.Time(voice), 0.0f);
}

TEST_F(HeadlessAudioDeviceTest, ALoopingClipWrapsAndKeepsPlaying) {
    device.SetLoop(voice, true);
    device.SetPitch(voice, 1.5f);
    device.Play(voice);
    device.Update(0.5f);
    // Each step covers 0.75 s of clip, so the second one reaches 1.5 s, passes the end and must
    // carry the extra 0.5 s into the next round.
    device.Update(0.5f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.Time(voice), 0.5f, 1e-5f);
}

TEST_F(HeadlessAudioDeviceTest, PauseHoldsThePlaceThatPlayAndUnPauseResumeFrom) {
    device.Play(voice);
    device.Update(0.3f);
    device.Pause(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    // Time passed in a pause must not be added later: the position is still 0.3 s here and after
    // resuming.
    device.Update(0.3f);
    EXPECT_FLOAT_EQ(device.Time(voice), 0.3f);
    device.Play(voice);  // on a paused voice Play resumes
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.Time(voice), 0.3f);
    device.Pause(voice);
    device.UnPause(voice);
    device.Update(0.1f);
    EXPECT_FLOAT_EQ(device.Time(voice), 0.4f);
    device.Play(voice);  // on a playing voice Play starts again
    EXPECT_FLOAT_EQ(device.Time(voice), 0.0f);
    device.Stop(voice);
    device.UnPause(voice);  // a stopped voice is not paused: nothing to resume
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(HeadlessAudioDeviceTest, ListenerPauseHoldsEverythingButTheVoiceThatIgnoresIt) {
    const VoiceId music = device.CreateVoice();
    device.SetClip(music, OneSecondClip("music"));
    device.SetIgnoreListenerPause(music, true);
    const VoiceId late = device.CreateVoice();
    device.SetClip(late, OneSecondClip("late"));
    device.Play(voice);
    device.Play(music);
    device.Update(0.1f);

    device.SetListenerPaused(true);
    // Play is accepted during the listener pause, but the voice stays at its start until the pause
    // ends.
    device.Play(late);
    device.PlayOneShot(OneSecondClip("click"), 1.0f, 1.0f);
    device.Update(0.2f);
    EXPECT_FLOAT_EQ(device.Time(voice), 0.1f);
    // The ignoring voice gets both steps, 0.1 + 0.2 s, while the held one keeps the 0.1 s it had
    // before the pause.
    EXPECT_FLOAT_EQ(device.Time(music), 0.3f);
    EXPECT_FLOAT_EQ(device.Time(late), 0.0f);
    EXPECT_TRUE(device.IsPlaying(voice)) << "a held voice still counts as playing";
    EXPECT_EQ(device.SoundingOneShots(), 1u);

    device.SetListenerPaused(false);
    device.Update(0.2f);
    EXPECT_FLOAT_EQ(device.Time(voice), 0.3f);
    EXPECT_FLOAT_EQ(device.Time(late), 0.2f);
    // The click stood still during the pause and then ran 0.2 s; another 0.9 s makes 1.1 s, more
    // than its one second.
    device.Update(0.9f);
    EXPECT_EQ(device.SoundingOneShots(), 0u);
}

TEST_F(HeadlessAudioDeviceTest, ChangingTheClipStopsTheVoiceAndAVoiceWithoutClipDoesNotStart) {
    device.Play(voice);
    device.SetClip(voice, OneSecondClip("other"));
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.State(voice).clip->Name(), "other");
    device.SetClip(voice, nullptr);
    device.Play(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(HeadlessAudioDeviceTest, OneShotsAreRecordedAndEndAfterTheirClipAtTheirPitch) {
    device.PlayOneShot(OneSecondClip("click"), 0.5f, 2.0f);
    // A one-shot without a clip is dropped and leaves no record, so the list still holds one
    // entry.
    device.PlayOneShot(nullptr, 1.0f, 1.0f);
    ASSERT_EQ(device.OneShots().size(), 1u);
    EXPECT_EQ(device.OneShots()[0].clip->Name(), "click");
    EXPECT_FLOAT_EQ(device.OneShots()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(device.OneShots()[0].pitch, 2.0f);
    // At pitch 2 the one-second clip lasts 0.5 s: it still sounds after 0.45 s and is over at 0.55
    // s.
    device.Update(0.45f);
    EXPECT_EQ(device.SoundingOneShots(), 1u);
    device.Update(0.1f);
    EXPECT_EQ(device.SoundingOneShots(), 0u);
    EXPECT_EQ(device.OneShots().size(), 1u) << "the record outlives the sound";
}

TEST_F(HeadlessAudioDeviceTest, VolumeAndPitchFromGameValuesStayInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float given, volume, pitch;
    };
    // Volume is held to 0 to 1 and pitch to 0.01 to 8, so a pitch of zero or below still moves
    // forward. NaN compares false with every number, which is why it has its own row; it must land
    // on the lower bound.
    for (const Case& c : {Case{-1.0f, 0.0f, 0.01f}, Case{0.0f, 0.0f, 0.01f}, Case{0.5f, 0.5f, 0.5f},
                          Case{2.0f, 1.0f, 2.0f}, Case{20.0f, 1.0f, 8.0f}, Case{nan, 0.0f, 0.01f}}) {
        device.SetVolume(voice, c.given);
        device.SetPitch(voice, c.given);
        device.SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(device.State(voice).volume, c.volume) << c.given;
        EXPECT_FLOAT_EQ(device.State(voice).pitch, c.pitch) << c.given;
        EXPECT_FLOAT_EQ(device.MasterVolume(), c.volume) << c.given;
    }
}

// No sound device is an ordinary desktop: the player's console hears nothing
// of it, neither from the game nor from the sound libraries; the log keeps it.
TEST(AudioDeviceFactory, FallsBackToTheSilentDeviceQuietlyWhenNoSoundDeviceOpens) {
    LogCapture::SetEcho(false);
    // The log capture is shared by the whole test program, so lines from earlier tests have to go
    // before an empty log means anything.
    LogCapture::Clear();
    std::unique_ptr<AudioDevice> silent = CreateAudioDevice(true);
    EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(silent.get()), nullptr);
    EXPECT_TRUE(LogCapture::Lines().empty());

    // Echo is on for this half, so an empty console shows that the fallback stays quiet even when
    // the log may echo.
    LogCapture::SetEcho(true);
    testing::internal::CaptureStderr();
    std::unique_ptr<AudioDevice> fallback = CreateAudioDevice(false, "forklift test: no such device");
    const std::string console = testing::internal::GetCapturedStderr();
    LogCapture::SetEcho(false);
    EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(fallback.get()), nullptr);
    EXPECT_EQ(console, "");
    ASSERT_FALSE(LogCapture::Lines().empty());
    const LogLine& last = LogCapture::Lines().back();
    EXPECT_EQ(last.level, LogLevel::Info);
    EXPECT_EQ(last.text,
              "Audio: sound device 'forklift test: no such device' could not be opened; the game goes on without sound");
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    for (const LogLine& line : LogCapture::Lines()) EXPECT_EQ(line.text.rfind("Audio: ", 0), 0u) << line.text;
}

// The engine sound as a player hears it: the real mix, recorded through
// OpenAL Soft's wave writer while the forklift drives off.
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "level_ui/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/WaveRecording.h"
#include "support/TestPaths.h"

namespace {
// Hands the engine's calls to the recording device the scenario was given.
class ForwardingDevice final : public AudioDevice {
public:
    // Keeps only a reference, so the wrapper can be owned and destroyed by the audio layer while
    // the recording device stays with its caller. That device has to outlive the wrapper.
    explicit ForwardingDevice(AudioDevice& to) : to_(to) {}
    VoiceId CreateVoice() override { return to_.CreateVoice(); }
    void DestroyVoice(VoiceId v) override { to_.DestroyVoice(v); }
    void SetClip(VoiceId v, std::shared_ptr<const AudioClip> c) override { to_.SetClip(v, std::move(c)); }
    void SetVolume(VoiceId v, float x) override { to_.SetVolume(v, x); }
    void SetPitch(VoiceId v, float x) override { to_.SetPitch(v, x); }
    void SetLoop(VoiceId v, bool x) override { to_.SetLoop(v, x); }
    void SetIgnoreListenerPause(VoiceId v, bool x) override { to_.SetIgnoreListenerPause(v, x); }
    void Play(VoiceId v) override { to_.Play(v); }
    void Pause(VoiceId v) override { to_.Pause(v); }
    void UnPause(VoiceId v) override { to_.UnPause(v); }
    void Stop(VoiceId v) override { to_.Stop(v); }
    bool IsPlaying(VoiceId v) const override { return to_.IsPlaying(v); }
    float Time(VoiceId v) const override { return to_.Time(v); }
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volume, float pitch) override {
        to_.PlayOneShot(std::move(c), volume, pitch);
    }
    void SetMasterVolume(float x) override { to_.SetMasterVolume(x); }
    void SetListenerPaused(bool x) override { to_.SetListenerPaused(x); }
    void Update(float dt) override { to_.Update(dt); }

private:
    AudioDevice& to_;
};

constexpr double kFrame = 1.0 / 60.0;
// One game frame's share of the sound: 44100 / 60 = 735 sample frames, so 60 game frames advance
// the mix by exactly one second.
constexpr size_t kMixFramesPerGameFrame = 735;  // 44.1 kHz / 60
}  // namespace

// Records idling and driving in one run, marks a position in each, then compares the strongest
// frequency after each mark. A ratio is checked rather than absolute pitches, so the test doesn't
// depend on the clip's own tone.
TEST(EngineSoundRecording, EnginePitchRisesWithSpeedInTheRealMix) {
    Result<MixRecording> recording = RecordOpenALMix([](AudioDevice& device, MixClock& clock) {
        LogCapture::SetEcho(false);
        std::vector<std::string> roots = Assets::Roots();
        // Goes in at the front, ahead of the existing roots, which stay in the list.
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data/forklift");
        Assets::SetRoots(roots);
        // The process id in the name gives test processes running at the same time separate data
        // folders.
        Application::SetPersistentDataPath((std::filesystem::temp_directory_path() /
                                            ("forklift-mix-" + std::to_string(::getpid()))).string());
        Engine engine;
        // Done before the scene loads, so the sounds the scene starts go to the recording.
        Audio::ReplaceDevice(std::make_unique<ForwardingDevice>(device));
        // Sound effects on, as a player who switched them on has them.
        PlayerDataManager::Instance()->ChangePlayerSettings(0, 1);
        SoundManager::Instance()->SetVolume(1);
        // Leaving here sets no marks, so a failed load shows up below as a wrong mark count.
        if (!engine.LoadSceneNow("forklift_yard", LoadSceneMode::Single).ok()) return;
        // Steps game and mix together; without the wait the game would run ahead of the sound
        // being recorded.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine.Frame(kFrame);
                clock.Wait(kMixFramesPerGameFrame);
            }
        };
        frames(120);  // engine start, idle loop running
        clock.Mark();  // idle
        // Leaves 40 x 735 = 29400 sample frames of steady idling after the mark, before the pedal
        // goes down.
        frames(40);
        UIManager* ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
        ui->SetForwardButtonSpeed(1);
        ui->SetControlPressed("forward", true);
        frames(240);
        clock.Mark();  // at top speed
        frames(40);
    });
    ASSERT_TRUE(recording.ok()) << recording.error();
    ASSERT_EQ(recording->marks.size(), 2u);
    const AudioClip& mix = recording->mix;
    size_t idle = recording->marks[0], fast = recording->marks[1];
    // The later mark is the one that could run out of recording; the idle window starts earlier
    // and has the same length.
    ASSERT_GT(mix.FrameCount(), fast + kMixWindowFrames);
    float idleHz = DominantFrequency(mix, idle, kMixWindowFrames, 30, 1500);
    // The search reaches higher than for idling because the peak moves up with the pitch: 1000 Hz
    // at idle would land near 2100 Hz.
    float fastHz = DominantFrequency(mix, fast, kMixWindowFrames, 30, 3000);
    EXPECT_GT(ToneAmplitude(mix, idle, kMixWindowFrames, idleHz), 0.01f) << "the engine loop is in the mix";
    RecordProperty("idleHz", std::to_string(idleHz));
    RecordProperty("drivingHz", std::to_string(fastHz));
    // Pitch = squared speed / 3.5 + 1: about 2.1 at the forklift's top speed.
    EXPECT_GT(fastHz / idleHz, 1.6f) << idleHz << " Hz idle, " << fastHz << " Hz driving";
}

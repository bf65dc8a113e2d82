// A device that makes no sound but keeps the whole state of every voice, so
// tests (and machines without a sound card) see what would be heard.
#pragma once
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceState.h"

class HeadlessAudioDevice final : public AudioDevice {
public:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volume;
        float pitch;
    };

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetIgnoreListenerPause(VoiceId voice, bool ignore) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void UnPause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) override;
    void SetMasterVolume(float volume) override;
    void SetListenerPaused(bool paused) override;
    void Update(float unscaledDeltaSeconds) override;

    const VoiceState& State(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    // Every one-shot played since the device was made, oldest first.
    const std::vector<OneShot>& OneShots() const { return oneShots_; }
    // One-shots that have not reached their clip's end yet.
    std::size_t SoundingOneShots() const { return sounding_.size(); }
    float MasterVolume() const { return masterVolume_; }
    bool ListenerPaused() const { return listenerPaused_; }

private:
    VoiceState& At(VoiceId voice);

    std::unordered_map<VoiceId, VoiceState> voices_;
    VoiceId nextVoice_ = 1;
    std::vector<OneShot> oneShots_;
    std::vector<VoiceState> sounding_;
    float masterVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

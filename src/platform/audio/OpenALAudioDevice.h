// Sound through OpenAL Soft: one source per voice, a small pool of sources
// for one-shots, one buffer per clip shared by every source that plays it.
// One device at a time per process (OpenAL has one current context).
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceState.h"
#include "platform/core/Result.h"

class OpenALAudioDevice final : public AudioDevice {
public:
    // Opens the named device, or the default one when the name is empty.
    static Result<std::unique_ptr<OpenALAudioDevice>> Open(std::string_view deviceName);
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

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

    // The device's name as the sound system gives it.
    const std::string& DeviceName() const { return deviceName_; }

private:
    struct Voice {
        VoiceState state;
        ALuint source = 0;  // 0 when the system had no source left; the voice is then silent
    };
    struct Shot {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  // empty while the source is free
        std::uint64_t order = 0;                // when it started, to reuse the oldest first
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    OpenALAudioDevice(ALCdevice* device, ALCcontext* context);
    Voice& At(VoiceId voice);
    const Voice& At(VoiceId voice) const;
    ALuint NewSource();
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    ALint SourceState(ALuint source) const;
    bool Held(const Voice& voice) const { return voice.state.HeldBy(listenerPaused_); }
    void NoteEndedSounds();
    Shot* FreeShot();
    void ForgetUnusedBuffers();

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    std::vector<Shot> shots_;
    std::uint64_t shotCounter_ = 0;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    bool listenerPaused_ = false;
    bool warnedNoSource_ = false;
};

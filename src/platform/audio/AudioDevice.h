// The sound output the engine's sound sources sit on. A voice is one sound
// source: one clip at a time with its own volume, pitch and looping. All
// calls come from the main thread.
//
// Play semantics: Play on a paused voice resumes it where it stopped; on any
// other voice it starts the clip from the beginning. A voice whose clip is
// changed stops. IsPlaying is true from Play until Stop, Pause or the end of
// a clip that does not loop.
//
// The listener pause silences every voice and one-shot except voices marked
// to ignore it; they keep their place (and IsPlaying) and go on when the
// pause ends. Voices started during the pause start when it ends.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    // 0..1; values outside are clamped.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Playback rate; clamped to 0.01..8 because a rate of 0 or below has no meaning.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetIgnoreListenerPause(VoiceId voice, bool ignore) = 0;

    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void UnPause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Play position in seconds of the clip.
    virtual float Time(VoiceId voice) const = 0;

    // Plays a clip once on a voice of the device's own.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) = 0;

    // Scales everything the device plays; 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetListenerPaused(bool paused) = 0;

    // Once per frame, with the frame's unscaled duration.
    virtual void Update(float unscaledDeltaSeconds) = 0;
};

// A silent device when `headless`; otherwise the system's sound device
// (`deviceName`, or the default one when empty). When that cannot be opened
// the silent device is returned and one line says why.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, std::string_view deviceName = {});

// A sound source on an object: one clip with its volume, pitch and looping.
// Enabling a source whose playOnAwake is set starts it; disabling stops it.
#pragma once
#include "platform/audio/Audio.h"
#include "platform/engine/Component.h"

class AudioSource : public Behaviour {
    COMPONENT(AudioSource)
public:
    ~AudioSource() override;

    AudioClipRef clip() const { return clip_; }
    void SetClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore);
    bool playOnAwake = true;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClipRef clip, float volumeScale = 1.0f);
    bool isPlaying() const;
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceId Voice();
    AudioClipRef clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool ignoreListenerPause_ = false;
    VoiceId voice_ = kNoVoice;
    AudioDevice* device_ = nullptr;
};

// The game-wide volumes of sound effects and music, and the one place every
// subsystem plays its one-shot effects through. The music sources belong to
// the menu and the in-level interface; they read musicVolume from here.
#pragma once
#include "core/Singleton.h"
#include "platform/audio/Audio.h"

class SoundManager : public Singleton<SoundManager> {
    COMPONENT(SoundManager)
public:
    void Awake() override;

    // Plays the clip once at volumeOverride, or at `volume` when the override
    // is 0, with `pitch`. A volume of 0 plays it silently.
    void PlaySelectedSound(AudioClipRef clip, float volumeOverride);
    // Also the interface toolkit's volume for its own sounds.
    void SetVolume(float value);
    void SetMusicVolume(float value) { musicVolume = value; }

    float volume = 0;
    float musicVolume = 0;
    float pitch = 1;
};

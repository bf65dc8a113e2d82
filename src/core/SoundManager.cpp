#include "core/SoundManager.h"

#include "platform/ui/UI.h"

REGISTER_COMPONENT(SoundManager);

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    t.field("volume", &SoundManager::volume);
    t.field("musicVolume", &SoundManager::musicVolume);
    t.field("pitch", &SoundManager::pitch);
    t.op("PlaySelectedSound", &SoundManager::PlaySelectedSound);
    t.op("SetVolume", &SoundManager::SetVolume);
    t.op("SetMusicVolume", &SoundManager::SetMusicVolume);
}

// Placed in the start scene, it must outlive it like the one made on first use.
void SoundManager::Awake() { DontDestroyOnLoad(gameObject()); }

void SoundManager::PlaySelectedSound(AudioClipRef clip, float volumeOverride) {
    if (!clip) return;
    Audio::PlayOneShot(clip, volumeOverride != 0 ? volumeOverride : volume, pitch);
}

void SoundManager::SetVolume(float value) {
    volume = value;
    UI::SetSoundVolume(value);
}

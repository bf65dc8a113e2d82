/*
 * Chooses the clip once, when the component awakes, and leaves the audio source as it was whenever
 * the scene name or the setup does not fit.
 */
#include "core/MusicPlayer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

REGISTER_COMPONENT(MusicPlayer);

void MusicPlayer::Reflect(TypeBuilder<MusicPlayer>& t) {
    t.field("_WinterInGameMusic", &MusicPlayer::_WinterInGameMusic);
    t.field("_player", &MusicPlayer::_player);
}

void MusicPlayer::Awake() {
    _player = GetComponent<AudioSource>();
    const Scene* scene = SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name() : std::string();
    // Without an underscore find gives npos and substr keeps the whole name, so a scene called
    // plain "winter" passes too.
    if (name.substr(0, name.find('_')) != "winter") return;
    if (!_player || _WinterInGameMusic.empty()) {
        Debug::LogWarning("MusicPlayer on '" + this->name() + "' needs a sound source and winter tracks");
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(_WinterInGameMusic.size()));
    _player->SetClip(_WinterInGameMusic[static_cast<size_t>(pick)]);
    _player->Play();
}

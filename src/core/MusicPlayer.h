// Picks the music of winter levels: in a scene named "winter_" + N its sound
// source plays one of the winter tracks, drawn at random; in every other
// scene the source keeps what the scene gave it.
#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class MusicPlayer : public Behaviour {
    COMPONENT(MusicPlayer)
public:
    void Awake() override;

    std::vector<AudioClipRef> _WinterInGameMusic;
    Ref<AudioSource> _player;
};

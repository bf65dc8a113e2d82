// The state every device keeps for one voice, and the checks on values that
// come from scenes and game formulas.
#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

struct VoiceState {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool ignoreListenerPause = false;
    bool playing = false;  // between Play and Stop or the clip's end; still true while paused
    bool paused = false;   // paused by Pause
    float time = 0.0f;     // play position in seconds of the clip

    enum class Start { Nothing, Resumed, FromTheBeginning };

    bool IsPlaying() const { return playing && !paused; }
    // Held back by the listener pause while the listener is paused.
    bool HeldBy(bool listenerPaused) const { return listenerPaused && !ignoreListenerPause; }

    // The transitions of the play state; each says whether anything changed.
    Start Play();
    bool Pause();
    bool UnPause();
    void Stop();
    // Moves the play position on by `seconds` of real time at the voice's pitch.
    void Advance(float seconds, bool listenerPaused);
};

namespace VoiceValues {
float Volume(float volume);
float Pitch(float pitch);
}  // namespace VoiceValues

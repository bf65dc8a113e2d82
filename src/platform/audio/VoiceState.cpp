/*
 * Tracks a voice's play, pause and end from elapsed time alone, without asking a sound system, and
 * clamps volume and pitch.
 */
#include "platform/audio/VoiceState.h"

#include <algorithm>
#include <cmath>

namespace VoiceValues {
float Volume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also catches NaN
    return std::min(volume, 1.0f);
}

float Pitch(float pitch) {
    // NaN, zero and negative values all become 0.01.
    if (!(pitch > 0.01f)) return 0.01f;
    return std::min(pitch, 8.0f);
}
}  // namespace VoiceValues

VoiceState::Start VoiceState::Play() {
    // A paused voice goes on from its position; one already playing starts again from zero.
    if (paused) {
        paused = false;
        return Start::Resumed;
    }
    if (!clip) return Start::Nothing;
    playing = true;
    time = 0.0f;
    return Start::FromTheBeginning;
}

bool VoiceState::Pause() {
    if (!IsPlaying()) return false;
    paused = true;
    return true;
}

bool VoiceState::UnPause() {
    if (!paused) return false;
    paused = false;
    return true;
}

void VoiceState::Stop() {
    playing = false;
    paused = false;
    time = 0.0f;
}

void VoiceState::Advance(float seconds, bool listenerPaused) {
    if (!IsPlaying() || HeldBy(listenerPaused) || !clip || !(seconds > 0.0f)) return;
    time += seconds * pitch;
    const float length = clip->Length();
    if (time < length) return;
    if (loop && length > 0.0f) {
        // Keeps the overshoot: 2.5 s in a 2 s clip goes on from 0.5 s.
        time = std::fmod(time, length);
    } else {
        Stop();
    }
}

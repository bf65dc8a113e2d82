/*
 * Simulates playback without output: voices and one-shots are VoiceState records that move forward
 * only when Update is called. Calls on a voice look up its record and change it, and one-shots are
 * kept both in a lasting log and in a list of those still sounding.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include <cassert>

VoiceId HeadlessAudioDevice::CreateVoice() {
    // Ids count up from 1, so none equals kNoVoice, and a destroyed voice's id is not handed out
    // to the next one.
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, VoiceState{});
    return id;
}

void HeadlessAudioDevice::DestroyVoice(VoiceId voice) {
    [[maybe_unused]] const std::size_t erased = voices_.erase(voice);
    assert(erased == 1 && "voice destroyed twice or never created");
}

// The id must belong to a living voice; the assert catches others in debug builds only.
VoiceState& HeadlessAudioDevice::At(VoiceId voice) {
    auto it = voices_.find(voice);
    assert(it != voices_.end() && "unknown voice");
    return it->second;
}

const VoiceState& HeadlessAudioDevice::State(VoiceId voice) const {
    return const_cast<HeadlessAudioDevice*>(this)->At(voice);
}

void HeadlessAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    VoiceState& s = At(voice);
    // Stopping first keeps the play position of the old clip from carrying over to the new one.
    s.Stop();
    s.clip = std::move(clip);
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) { At(voice).volume = VoiceValues::Volume(volume); }
void HeadlessAudioDevice::SetPitch(VoiceId voice, float pitch) { At(voice).pitch = VoiceValues::Pitch(pitch); }
void HeadlessAudioDevice::SetLoop(VoiceId voice, bool loop) { At(voice).loop = loop; }
void HeadlessAudioDevice::SetIgnoreListenerPause(VoiceId voice, bool ignore) { At(voice).ignoreListenerPause = ignore; }
void HeadlessAudioDevice::Play(VoiceId voice) { At(voice).Play(); }
void HeadlessAudioDevice::Pause(VoiceId voice) { At(voice).Pause(); }
void HeadlessAudioDevice::UnPause(VoiceId voice) { At(voice).UnPause(); }
void HeadlessAudioDevice::Stop(VoiceId voice) { At(voice).Stop(); }
bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const { return State(voice).IsPlaying(); }
float HeadlessAudioDevice::Time(VoiceId voice) const { return State(voice).time; }

void HeadlessAudioDevice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (!clip) return;
    VoiceState shot;
    shot.clip = clip;
    shot.volume = VoiceValues::Volume(volume);
    shot.pitch = VoiceValues::Pitch(pitch);
    shot.Play();
    // The log stores the clamped values, so a one-shot asked for at volume 3 is recorded at 1. The
    // shot took its own copy of the clip above, which is why the parameter can be moved from here.
    oneShots_.push_back({std::move(clip), shot.volume, shot.pitch});
    sounding_.push_back(std::move(shot));
}

// Only recorded: voice and one-shot volumes keep their own values and are not multiplied by it.
void HeadlessAudioDevice::SetMasterVolume(float volume) { masterVolume_ = VoiceValues::Volume(volume); }
void HeadlessAudioDevice::SetListenerPaused(bool paused) { listenerPaused_ = paused; }

void HeadlessAudioDevice::Update(float unscaledDeltaSeconds) {
    for (auto& [id, voice] : voices_) voice.Advance(unscaledDeltaSeconds, listenerPaused_);
    for (VoiceState& shot : sounding_) shot.Advance(unscaledDeltaSeconds, listenerPaused_);
    // Drops finished shots after all have advanced; their entries in the log stay.
    std::erase_if(sounding_, [](const VoiceState& shot) { return !shot.playing; });
}

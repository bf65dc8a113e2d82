/*
 * Plays voices and one-shots through OpenAL, which mixes on its own between frames. Each voice
 * pairs a VoiceState, holding what the game asked for, with an OpenAL source, and the two are
 * brought into line when a sound ends or the listener pause changes. One-shots use a separate pool
 * of sources. Clips are uploaded once into buffers shared by all sources, and a buffer is deleted
 * after its clip has died. A source id of 0 means the system had none to give: the voice keeps its
 * state but stays silent.
 */
#include "platform/audio/OpenALAudioDevice.h"

#include <cassert>

#include "platform/audio/SoundSystemChatter.h"
#include "platform/core/Log.h"

namespace {
// More simultaneous one-shots than this steal the oldest one's source.
constexpr std::size_t kMaxShots = 24;

// Downmixes clips of more than two channels, which OpenAL buffers cannot hold.
std::vector<std::int16_t> MonoMix(const AudioClip& clip) {
    std::vector<std::int16_t> mono(clip.FrameCount());
    const auto channels = static_cast<std::size_t>(clip.Channels());
    for (std::size_t f = 0; f < mono.size(); ++f) {
        int sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += clip.Samples()[f * channels + c];
        mono[f] = static_cast<std::int16_t>(sum / static_cast<int>(channels));
    }
    return mono;
}
}  // namespace

Result<std::unique_ptr<OpenALAudioDevice>> OpenALAudioDevice::Open(std::string_view deviceName) {
    const std::string name(deviceName);
    const std::string shown = name.empty() ? "the default sound device" : "sound device '" + name + "'";
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        const SoundSystemChatter quiet;
        device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
        context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (context && !alcMakeContextCurrent(context)) {
            alcDestroyContext(context);
            context = nullptr;
        }
        // Closes the device but leaves the pointer set, so the checks below can tell a device that
        // did not open from one that gave no context.
        if (device && !context) alcCloseDevice(device);
    }
    if (!device) return MakeError("Audio: " + shown + " could not be opened");
    if (!context) return MakeError("Audio: " + shown + " opened but gave no mixing context");
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(device, context));
}

OpenALAudioDevice::OpenALAudioDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
// first, and a context must not be current when it is destroyed.
OpenALAudioDevice::~OpenALAudioDevice() {
    for (auto& [id, voice] : voices_) {
        if (voice.source) alDeleteSources(1, &voice.source);
    }
    for (Shot& shot : shots_) alDeleteSources(1, &shot.source);
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenALAudioDevice::NewSource() {
    // Clears any error left by an earlier call, so the check below sees only the result of
    // alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // FreeShot may ask again for each one-shot, so the warning is given once per device to
        // keep the log readable.
        if (!warnedNoSource_) Debug::LogWarning("Audio: out of sound sources; further voices stay silent");
        warnedNoSource_ = true;
        return 0;
    }
    // Every sound is heard as if at the listener: the game's sounds are not placed in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

// Returns the clip's buffer, uploading it on first use, or 0 when the upload fails. Failures are
// not cached, so the next request tries again.
ALuint OpenALAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (!it->second.clip.expired()) return it->second.buffer;
        // A clip that died left its address to this one; its buffer is attached nowhere.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    std::vector<std::int16_t> mixed;
    const std::vector<std::int16_t>* samples = &clip->Samples();
    ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (clip->Channels() > 2) {
        mixed = MonoMix(*clip);
        samples = &mixed;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    alBufferData(buffer, format, samples->data(), static_cast<ALsizei>(samples->size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogWarning("Audio: sound '" + clip->Name() + "' could not be handed to the sound device");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Keyed by address but holding only a weak reference, so the cache does not keep a clip alive
    // and can notice when it has gone.
    buffers_[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

OpenALAudioDevice::Voice& OpenALAudioDevice::At(VoiceId voice) {
    auto it = voices_.find(voice);
    assert(it != voices_.end() && "unknown voice");
    return it->second;
}

const OpenALAudioDevice::Voice& OpenALAudioDevice::At(VoiceId voice) const {
    return const_cast<OpenALAudioDevice*>(this)->At(voice);
}

ALint OpenALAudioDevice::SourceState(ALuint source) const {
    // A missing source reads as stopped, which lets callers ask without checking for 0 first.
    ALint state = AL_STOPPED;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

VoiceId OpenALAudioDevice::CreateVoice() {
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, Voice{VoiceState{}, NewSource()});
    return id;
}

void OpenALAudioDevice::DestroyVoice(VoiceId voice) {
    Voice& v = At(voice);
    if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices_.erase(voice);
}

void OpenALAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    Voice& v = At(voice);
    v.state.Stop();
    if (v.source) {
        alSourceStop(v.source);
        // OpenAL accepts a new buffer only on a source that is not playing or paused, hence the
        // stop above. The old clip is still held by the state here, so its buffer is detached
        // before the last reference can go.
        alSourcei(v.source, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(clip)) : 0);
    }
    v.state.clip = std::move(clip);
}

void OpenALAudioDevice::SetVolume(VoiceId voice, float volume) {
    Voice& v = At(voice);
    v.state.volume = VoiceValues::Volume(volume);
    if (v.source) alSourcef(v.source, AL_GAIN, v.state.volume);
}

void OpenALAudioDevice::SetPitch(VoiceId voice, float pitch) {
    Voice& v = At(voice);
    v.state.pitch = VoiceValues::Pitch(pitch);
    if (v.source) alSourcef(v.source, AL_PITCH, v.state.pitch);
}

void OpenALAudioDevice::SetLoop(VoiceId voice, bool loop) {
    Voice& v = At(voice);
    v.state.loop = loop;
    if (v.source) alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::SetIgnoreListenerPause(VoiceId voice, bool ignore) {
    Voice& v = At(voice);
    // A sound that has already ended must be marked stopped first, or the alSourcePlay below would
    // start it again from the beginning.
    NoteEndedSounds();
    const bool wasHeld = Held(v);
    v.state.ignoreListenerPause = ignore;
    // The source needs a change only if the voice should be sounding and the new flag altered
    // whether the listener pause holds it.
    if (!v.source || !v.state.IsPlaying() || wasHeld == Held(v)) return;
    if (Held(v)) {
        alSourcePause(v.source);
    } else {
        alSourcePlay(v.source);
    }
}

void OpenALAudioDevice::Play(VoiceId voice) {
    Voice& v = At(voice);
    const VoiceState::Start start = v.state.Play();
    if (start == VoiceState::Start::Nothing || !v.source) return;
    // A plain alSourcePlay would resume a paused source from its place, so a fresh start rewinds
    // it first.
    if (start == VoiceState::Start::FromTheBeginning) alSourceRewind(v.source);
    // A held voice stays ready on its source, and SetListenerPaused starts it when the pause ends.
    if (!Held(v)) alSourcePlay(v.source);
}

void OpenALAudioDevice::Pause(VoiceId voice) {
    Voice& v = At(voice);
    // The source of a held voice is already silent, so only the state changes; the end of the
    // listener pause then skips this voice.
    if (v.state.Pause() && v.source && !Held(v)) alSourcePause(v.source);
}

void OpenALAudioDevice::UnPause(VoiceId voice) {
    Voice& v = At(voice);
    // During a listener pause only the state changes, and the source is resumed when that pause
    // ends.
    if (v.state.UnPause() && v.source && !Held(v)) alSourcePlay(v.source);
}

void OpenALAudioDevice::Stop(VoiceId voice) {
    Voice& v = At(voice);
    v.state.Stop();
    if (v.source) alSourceStop(v.source);
}

bool OpenALAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice& v = At(voice);
    if (!v.state.IsPlaying()) return false;
    // A clip that does not loop ends inside the mixer, between two frames.
    return Held(v) || SourceState(v.source) != AL_STOPPED;
}

float OpenALAudioDevice::Time(VoiceId voice) const {
    const Voice& v = At(voice);
    // A clip that has run out reports 0 even before NoteEndedSounds has updated the state.
    if (!v.state.playing || !v.source || SourceState(v.source) == AL_STOPPED) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Picks a source for a one-shot: an idle one, else a new one while the pool has room, else the one
// started longest ago. Returns null only when the pool is empty and no source can be made. The
// pointer holds only until the pool next grows, since growing may move its elements.
OpenALAudioDevice::Shot* OpenALAudioDevice::FreeShot() {
    for (Shot& shot : shots_) {
        if (!shot.clip) return &shot;
    }
    if (shots_.size() < kMaxShots) {
        if (ALuint source = NewSource()) {
            shots_.push_back(Shot{source, nullptr, 0});
            return &shots_.back();
        }
    }
    if (shots_.empty()) return nullptr;
    Shot* oldest = &shots_.front();
    for (Shot& shot : shots_) {
        // With 24 shots sounding, numbered 1 to 24, the next one-shot takes over number 1's source
        // and is numbered 25.
        if (shot.order < oldest->order) oldest = &shot;
    }
    alSourceStop(oldest->source);
    return oldest;
}

void OpenALAudioDevice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (!clip) return;
    // Frees the sources of finished shots first, so that a sounding one is not cut off while an
    // idle source exists.
    NoteEndedSounds();
    Shot* free = FreeShot();
    if (!free) return;  // the system has no source at all; the one-shot is lost
    Shot& shot = *free;
    alSourcei(shot.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcef(shot.source, AL_GAIN, VoiceValues::Volume(volume));
    alSourcef(shot.source, AL_PITCH, VoiceValues::Pitch(pitch));
    alSourcei(shot.source, AL_LOOPING, AL_FALSE);
    alSourceRewind(shot.source);
    // A set clip marks the source as in use and keeps the clip, and so its buffer, alive until the
    // shot has ended.
    shot.clip = std::move(clip);
    shot.order = ++shotCounter_;
    if (!listenerPaused_) alSourcePlay(shot.source);
}

// The listener's gain scales the whole mix, so the gains of the sources stay as they are.
void OpenALAudioDevice::SetMasterVolume(float volume) { alListenerf(AL_GAIN, VoiceValues::Volume(volume)); }

void OpenALAudioDevice::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    // Sounds that ended must not be started again by the resume below.
    NoteEndedSounds();
    listenerPaused_ = paused;
    for (auto& [id, v] : voices_) {
        // Voices that the game has paused or stopped are left alone, so the end of the listener
        // pause does not start them.
        if (!v.source || !v.state.IsPlaying() || v.state.ignoreListenerPause) continue;
        if (paused) {
            alSourcePause(v.source);
        } else {
            // Continues a paused source from its place and starts one that was only made ready
            // during the pause.
            alSourcePlay(v.source);
        }
    }
    for (Shot& shot : shots_) {
        if (!shot.clip) continue;
        if (paused) {
            alSourcePause(shot.source);
        } else {
            alSourcePlay(shot.source);
        }
    }
}

// Copies endings from the mixer into the state. Held sounds are passed over because they are
// waiting, not finished.
void OpenALAudioDevice::NoteEndedSounds() {
    for (auto& [id, v] : voices_) {
        if (v.state.IsPlaying() && !Held(v) && v.source && SourceState(v.source) == AL_STOPPED) v.state.Stop();
    }
    for (Shot& shot : shots_) {
        if (shot.clip && !listenerPaused_ && SourceState(shot.source) == AL_STOPPED) {
            // Detaches the buffer before the clip is released, since OpenAL will not delete a
            // buffer that is still attached.
            alSourcei(shot.source, AL_BUFFER, 0);
            shot.clip.reset();
        }
    }
}

void OpenALAudioDevice::ForgetUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            // Erasing returns the next entry, so the loop moves on by itself only when nothing was
            // removed.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenALAudioDevice::Update(float unscaledDeltaSeconds) {
    // Runs before the buffer sweep because it releases the clips of finished shots, whose buffers
    // can then go in the same frame. The mixer keeps its own time, so the frame's duration plays
    // no part.
    NoteEndedSounds();
    ForgetUnusedBuffers();
}

/*
 * Connects sound sources on game objects to the engine's sound device and finds clips by name. An
 * engine system owns the device and updates it once per frame; the Audio functions reach it
 * through the running engine. A source keeps its settings in its own fields and takes a device
 * voice only when it first plays, after which each setter also passes its value on to that voice.
 */
#include "platform/audio/AudioSource.h"

#include <filesystem>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

REGISTER_COMPONENT(AudioSource);

// Properties go through the setters so that a value loaded or edited as data also reaches a voice
// that already exists; playOnAwake is a plain field because only OnEnable reads it.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.property("clip", &AudioSource::clip, &AudioSource::SetClip);
    t.property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.property("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    t.property("loop", &AudioSource::loop, &AudioSource::SetLoop);
    t.property("ignoreListenerPause", &AudioSource::ignoreListenerPause, &AudioSource::SetIgnoreListenerPause);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.readonly("isPlaying", &AudioSource::isPlaying);
    t.readonly("time", &AudioSource::time);
    t.op("Play", &AudioSource::Play);
    t.op("Pause", &AudioSource::Pause);
    t.op("UnPause", &AudioSource::UnPause);
    t.op("Stop", &AudioSource::Stop);
}

namespace {
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(bool headless) : device(CreateAudioDevice(headless)) {}
    void OnAfterLateUpdate() override { device->Update(Engine::Get().unscaledDeltaTime()); }
    std::unique_ptr<AudioDevice> device;
    // Kept here as well as in the device because the AudioDevice interface can set the pause but
    // not report it.
    bool listenerPaused = false;
};

struct Libraries {
    std::vector<ClipLibrary> libraries;
    bool opened = false;
};

Libraries& Libs() {
    static Libraries libs;
    return libs;
}

AudioSystem* System() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

// Runs during static initialisation, so the module is registered before an engine asks for its
// systems.
const bool kInstalled = [] {
    Engine::RegisterModule(200, [](Engine& e) { e.AddSystem(std::make_unique<AudioSystem>(e.options().headless)); });
    return true;
}();
}  // namespace

namespace Audio {
// Without a running engine, callers get a silent device that lives until the program ends, so the
// reference is valid either way.
AudioDevice& Device() {
    if (AudioSystem* s = System()) return *s->device;
    static HeadlessAudioDevice fallback;
    return fallback;
}

// The first call indexes the sound folders of all asset roots, and later calls reuse that index,
// so files added afterwards are not found. Folders that are absent or cannot be listed are
// skipped.
Result<AudioClipRef> Clip(std::string_view name) {
    Libraries& libs = Libs();
    if (!libs.opened) {
        libs.opened = true;
        for (const std::string& root : Assets::Roots()) {
            for (const char* sub : {"sounds"}) {
                std::filesystem::path dir = std::filesystem::path(root) / sub;
                std::error_code ec;
                if (!std::filesystem::is_directory(dir, ec)) continue;
                Result<ClipLibrary> lib = ClipLibrary::Open(dir);
                if (lib.ok()) libs.libraries.push_back(std::move(*lib));
            }
        }
    }
    std::string n(name);
    for (ClipLibrary& lib : libs.libraries) {
        // The first root that has the name wins, even if decoding its file fails; later roots are
        // not tried then.
        if (lib.Contains(n)) return lib.Get(n);
    }
    return MakeError("no sound clip named '" + n + "'");
}

void PlayOneShot(const AudioClipRef& clip, float volume, float pitch) {
    if (clip) Device().PlayOneShot(clip, volume, pitch);
}

void SetListenerPaused(bool paused) {
    Device().SetListenerPaused(paused);
    if (AudioSystem* s = System()) s->listenerPaused = paused;
}

bool listenerPaused() {
    AudioSystem* s = System();
    return s && s->listenerPaused;
}

void ReplaceDevice(std::unique_ptr<AudioDevice> device) {
    if (AudioSystem* s = System()) s->device = std::move(device);
}
}  // namespace Audio

AudioSource::~AudioSource() {
    // The device may already be gone when the engine shuts down.
    if (voice_ != kNoVoice && device_ && System() && &Audio::Device() == device_) device_->DestroyVoice(voice_);
}

// Creates the voice on first use and copies all stored settings to it, since setters called
// earlier changed only the fields.
VoiceId AudioSource::Voice() {
    if (voice_ == kNoVoice) {
        device_ = &Audio::Device();
        voice_ = device_->CreateVoice();
        device_->SetClip(voice_, clip_);
        device_->SetVolume(voice_, volume_);
        device_->SetPitch(voice_, pitch_);
        device_->SetLoop(voice_, loop_);
        device_->SetIgnoreListenerPause(voice_, ignoreListenerPause_);
    }
    return voice_;
}

void AudioSource::SetClip(AudioClipRef clip) {
    clip_ = std::move(clip);
    if (voice_ != kNoVoice) device_->SetClip(voice_, clip_);
}
void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    if (voice_ != kNoVoice) device_->SetVolume(voice_, volume_);
}
void AudioSource::SetPitch(float p) {
    // Stored as given; the device clamps its own copy, so pitch() returns 20 after SetPitch(20)
    // although the voice plays at 8.
    pitch_ = p;
    if (voice_ != kNoVoice) device_->SetPitch(voice_, pitch_);
}
void AudioSource::SetLoop(bool l) {
    loop_ = l;
    if (voice_ != kNoVoice) device_->SetLoop(voice_, loop_);
}
void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    if (voice_ != kNoVoice) device_->SetIgnoreListenerPause(voice_, ignore);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // Must come before device_ is used, which is null until Voice() has run once.
    VoiceId v = Voice();
    device_->Play(v);
}
void AudioSource::Pause() {
    if (voice_ != kNoVoice) device_->Pause(voice_);
}
void AudioSource::UnPause() {
    if (voice_ != kNoVoice) device_->UnPause(voice_);
}
void AudioSource::Stop() {
    if (voice_ != kNoVoice) device_->Stop(voice_);
}
// Plays on the device's own voice, so it can overlap the source's clip, and Stop or disabling the
// source does not end it. A volume of 0.5 with a scale of 0.5 plays at 0.25.
void AudioSource::PlayOneShot(AudioClipRef clip, float volumeScale) {
    if (clip && isActiveAndEnabled()) Audio::Device().PlayOneShot(clip, volume_ * volumeScale, pitch_);
}
bool AudioSource::isPlaying() const { return voice_ != kNoVoice && device_->IsPlaying(voice_); }
float AudioSource::time() const { return voice_ != kNoVoice ? device_->Time(voice_) : 0.0f; }

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}
void AudioSource::OnDisable() { Stop(); }

// The engine's sound: the device of the running engine (silent when
// headless or when no sound device opens), the game's clips by name, and
// one-shots. Clips are the generated sounds (generated/sounds/<name>.wav)
// or any .wav under assets/sounds/.
#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Result.h"
#include "platform/engine/Reflection.h"

using AudioClipRef = std::shared_ptr<const AudioClip>;

namespace Audio {
AudioDevice& Device();
Result<AudioClipRef> Clip(std::string_view name);
void PlayOneShot(const AudioClipRef& clip, float volume, float pitch = 1.0f);
// Everything but the sources that ignore it stands still while paused.
void SetListenerPaused(bool paused);
bool listenerPaused();
// Puts another device under the running engine's sources (tools and tests
// that record the real mix). Sources made before keep their old voices.
void ReplaceDevice(std::unique_ptr<AudioDevice> device);
}  // namespace Audio

// A clip field holds the clip's name in data files and commands.
template <>
struct ValueTraits<AudioClipRef> {
    static Json ToJson(const AudioClipRef& clip, RefResolver&) { return clip ? Json(clip->Name()) : Json(nullptr); }
    static Status FromJson(const Json& j, AudioClipRef& out, RefResolver&) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return MakeError("expected a sound clip name, got " + j.dump());
        Result<AudioClipRef> clip = Audio::Clip(j.get<std::string>());
        if (!clip.ok()) return MakeError(clip.error());
        out = *clip;
        return {};
    }
};

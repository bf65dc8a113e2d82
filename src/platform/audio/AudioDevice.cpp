#include "platform/audio/AudioDevice.h"

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Log.h"

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, std::string_view deviceName) {
    if (headless) return std::make_unique<HeadlessAudioDevice>();
    Result<std::unique_ptr<OpenALAudioDevice>> device = OpenALAudioDevice::Open(deviceName);
    if (device) return std::move(device).value();
    // A desktop without a sound card is ordinary, not a fault to warn about.
    Debug::Log(device.error() + "; the game goes on without sound");
    return std::make_unique<HeadlessAudioDevice>();
}

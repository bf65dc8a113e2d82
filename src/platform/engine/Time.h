// Game-facing time: scaled time stands still while the time scale is 0;
// inside FixedUpdate deltaTime is the fixed step.
#pragma once
#include "platform/engine/Engine.h"

namespace Time {
// Forwards each call to the one Engine instance and keeps no state of its own, so a value is
// whatever the engine holds at that moment. time() and unscaledTime() are cast to float, whose
// steps grow coarser as the value grows, and realtimeSinceStartup() reads the same clock as
// unscaledTime(). The quality level goes through the engine too.
inline float time() { return static_cast<float>(Engine::Get().time()); }
inline float deltaTime() { return Engine::Get().deltaTime(); }
inline float unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
inline float unscaledTime() { return static_cast<float>(Engine::Get().unscaledTime()); }
inline float realtimeSinceStartup() { return static_cast<float>(Engine::Get().unscaledTime()); }
inline float fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
inline void SetFixedDeltaTime(float s) { Engine::Get().SetFixedDeltaTime(s); }
inline float timeScale() { return Engine::Get().timeScale(); }
inline void SetTimeScale(float s) { Engine::Get().SetTimeScale(s); }
inline float maximumDeltaTime() { return Engine::Get().maximumDeltaTime(); }
inline int frameCount() { return static_cast<int>(Engine::Get().frameCount()); }
}  // namespace Time

namespace QualitySettings {
inline int GetQualityLevel() { return Engine::Get().qualityLevel(); }
inline void SetQualityLevel(int level) { Engine::Get().SetQualityLevel(level); }
}  // namespace QualitySettings

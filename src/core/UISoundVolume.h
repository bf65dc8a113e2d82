// The interface toolkit's global volume for its own sounds (button clicks
// and the like). The sound manager sets it together with its effect volume;
// the toolkit reads it whenever it plays something.
#pragma once

class UISoundVolume {
public:
    static float Get() { return value_; }
    // Kept within 0..1.
    static void Set(float volume) { value_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

private:
    static inline float value_ = 1.0f;
};

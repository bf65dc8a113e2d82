// Scalar helpers with the game engine's conventions: angles in degrees,
// rounding halves to even, Sign(0) == 1.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Smallest positive float, a denormal. It is no relative tolerance: 1 + Epsilon is still 1.
inline constexpr float Epsilon = 1.401298e-45f;

// A NaN v fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works on a falling range: InverseLerp(10, 0, 2.5) = -7.5 / -10 = 0.75. Equal ends give 0
// instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
inline float Abs(float f) { return std::fabs(f); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float f) { return std::sqrt(f); }

// Nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
inline float Round(float f) { return std::nearbyint(f); }
// nearbyint follows the current floating-point rounding mode; halves go to even under the default
// one.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand: near 1000 it is 0.001. The Epsilon term keeps
    // it above zero, so 0 and 0 pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// floor wraps negatives upward: Repeat(-30, 360) = -30 + 360 = 330. Rounding can make the result
// equal length, as for a tiny negative t.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::fabs(t - length);
}

// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10: -340 wraps to 20. From 10 to 350: 340 becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// The result is not wrapped: LerpAngle(350, 10, 0.5) is 360.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot and ends the motion on the exact value.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // From 350 towards 10 by at most 5: delta is 20, so this moves from 350 towards 370 and gives
    // 355.
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to: -2t^3 + 3t^2 on a clamped t.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // t = 0.25 becomes -0.03125 + 0.1875 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards target; velocity carries state between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);
}  // namespace Mathf

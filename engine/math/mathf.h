#pragma once

#include <limits>

/// Scalar helpers with the semantics the level data and gameplay code were tuned against.
namespace Engine::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// The smallest positive float (a denormal), not a tolerance: `x > kEpsilon` means "x > 0 and
/// representable". Use Approximately for tolerant comparison.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// value limited to [min, max]; min is expected to be <= max.
float Clamp(float value, float min, float max);
float Clamp01(float value);
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// t wrapped into [0, length); length must be positive.
float Repeat(float t, float length);
/// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
/// Moves current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// Critically damped approach of current to target, reaching it in about smoothTime seconds.
/// velocity carries state between calls (units per second); speed is limited to maxSpeed.
/// A deltaTime <= 0 leaves current and velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
/// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// True when a and b differ by less than a millionth of the larger magnitude (or by a few
/// denormals near zero).
bool Approximately(float a, float b);
/// 1 for value >= 0 (zero included), -1 otherwise.
float Sign(float value);

}  // namespace Engine::Mathf

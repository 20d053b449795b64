#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

float Clamp(float value, float min, float max) { return std::max(min, std::min(value, max)); }

float Clamp01(float value) { return Clamp(value, 0, 1); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  const float wrapped = t - std::floor(t / length) * length;
  // A tiny negative t rounds up to exactly length (-1e-9 + 360 is 360 in float), which is the
  // same place on the cycle as 0.
  return wrapped >= length ? 0 : std::max(wrapped, 0.0f);
}

float PingPong(float t, float length) { return length - std::fabs(Repeat(t, length * 2) - length); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (deltaTime <= 0) return current;
  // The spring is critically damped; exp(-omega * dt) is approximated by a rational polynomial
  // that stays stable for large steps.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float limitedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = limitedTarget + (change + temp) * decay;
  // The approximation can overshoot; stop on the target instead of oscillating around it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360);
  if (delta > 180) delta -= 360;
  return delta;
}

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}

float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

}  // namespace Engine::Mathf

#include "engine/graphics/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr int kSegments = 24;  // round the y axis
constexpr int kRings = 12;     // pole to pole, for spheres and capsule caps

void AddQuad(TriangleList& list, int a, int b, int c, int d) {
  list.triangles.insert(list.triangles.end(), {a, b, c, a, c, d});
}

/// Rings of vertices round the y axis at the given (height, radius) pairs, joined side by side;
/// a ring of radius 0 is a pole.
TriangleList Lathe(const std::vector<std::pair<float, float>>& rings) {
  TriangleList list;
  for (const auto& [y, radius] : rings) {
    for (int s = 0; s < kSegments; ++s) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      list.vertices.push_back({radius * std::cos(angle), y, radius * std::sin(angle)});
    }
  }
  for (int r = 0; r + 1 < static_cast<int>(rings.size()); ++r)
    for (int s = 0; s < kSegments; ++s) {
      const int next = (s + 1) % kSegments;
      AddQuad(list, r * kSegments + s, (r + 1) * kSegments + s, (r + 1) * kSegments + next, r * kSegments + next);
    }
  return list;
}

/// A cap of `rings` rings from the equator (at height `centre`) to the pole, `direction` +1 up or -1 down.
void AddHemisphere(std::vector<std::pair<float, float>>& rings, float centre, float radius, int direction) {
  for (int i = 0; i <= kRings / 2; ++i) {
    const float angle = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / (kRings / 2);
    rings.emplace_back(centre + direction * radius * std::sin(angle), radius * std::cos(angle));
  }
}

TriangleList Box() {
  TriangleList list;
  for (int i = 0; i < 8; ++i)
    list.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) AddQuad(list, f[0], f[1], f[2], f[3]);
  return list;
}

TriangleList Sphere() {
  std::vector<std::pair<float, float>> rings;
  for (int i = 0; i <= kRings; ++i) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / kRings;
    rings.emplace_back(-0.5f * std::cos(angle), 0.5f * std::sin(angle));
  }
  return Lathe(rings);
}

TriangleList Capsule() {
  std::vector<std::pair<float, float>> rings;
  std::vector<std::pair<float, float>> lower;
  AddHemisphere(lower, -0.5f, 0.5f, -1);
  rings.assign(lower.rbegin(), lower.rend());  // from the bottom pole up to the lower equator
  AddHemisphere(rings, 0.5f, 0.5f, 1);
  return Lathe(rings);
}

TriangleList Cylinder() { return Lathe({{-1, 0}, {-1, 0.5f}, {1, 0.5f}, {1, 0}}); }

TriangleList Square(bool vertical) {
  TriangleList list;
  for (const auto& [u, v] : {std::pair{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}})
    list.vertices.push_back(vertical ? Vector3{u, v, 0} : Vector3{u, 0, v});
  AddQuad(list, 0, 1, 2, 3);
  return list;
}

}  // namespace

TriangleList BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return Box();
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Plane:
      return Square(false);
    case PrimitiveType::Quad:
      return Square(true);
  }
  return {};
}

}  // namespace Engine

#pragma once
// The course the race tests run on: 30 m straight along z, a quarter bend of radius 20 m to the
// right, then 30 m along x climbing 10 m. Flat stretches, a bend and a slope, all on one path.

#include <string>

#include "engine/paths/bezier_path.h"

namespace RaceTesting {

inline Engine::BezierPath RaceCourse() {
  const float k = 0.5522847498f * 20;  // the usual cubic approximation of a quarter circle
  Engine::BezierPath path;
  path.points = {{0, 0, 0},       {0, 0, 10},  {0, 0, 20},          {0, 0, 30},          {0, 0, 30 + k},
                 {20 - k, 0, 50}, {20, 0, 50}, {30, 10.0f / 3, 50}, {40, 20.0f / 3, 50}, {50, 10, 50}};
  return path;
}

/// The course as the entity of a scene file: `{"id": id, components: [PathCreator]}`.
inline std::string RaceCourseEntity(const std::string& id = "course") {
  std::string points;
  for (const Engine::Vector3& p : RaceCourse().points)
    points += (points.empty() ? "[" : ", [") + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
              std::to_string(p.z) + "]";
  return R"({ "id": ")" + id +
         R"(", "components": [ { "type": "PathCreator", "fields": { "bezierPath": { "points": [)" + points +
         "] } } } ] }";
}

}  // namespace RaceTesting

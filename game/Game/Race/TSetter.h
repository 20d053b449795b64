#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/paths/path_creator.h"
#include "game/SharedData/Variables/FloatVariable.h"

/// Publishes the path time of a fixed point of the level (the start line, the finish line): once,
/// before its first frame, the closest path time to the entity's position goes into `t`.
class TSetter : public Engine::Component {
 public:
  /// The course.
  Engine::Ref<Engine::PathCreator> path;
  /// Receives the path time.
  Engine::Ref<Tarnwick::SharedData::Variables::FloatVariable> t;

  /// Measures the entity's place on the course.
  void Start() override;
};

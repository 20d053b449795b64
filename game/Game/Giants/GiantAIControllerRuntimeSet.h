#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

class GiantAIController;

/// The level's giants, kept by GiantAIControllerRuntimeSetRegisterers in course order (by path
/// time, ascending): the rivals' ShouldIHide walks it from the start of the course.
class GiantAIControllerRuntimeSet
    : public Tarnwick::SharedData::RuntimeSets::RuntimeSet<Engine::Ref<GiantAIController>> {};

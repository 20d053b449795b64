/*
 * Declares the race's shared-data types to the engine and holds no race logic. The types are
 * aliases of shared templates, so each entry here ties one instantiation to its name. The Describe
 * helpers cover variables, sets and most references, while registerers list their fields by hand.
 */
#include "game/Game/Data/RaceData.h"

#include <limits>

#include "engine/core/reflect.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Race/PathFollower.h"

using Tarnwick::SharedData::References::DescribeReference;
using Tarnwick::SharedData::RuntimeSets::DescribeRuntimeSet;
using Tarnwick::SharedData::Variables::DescribeVariable;

// The race's entries come last in their sub-menus.
constexpr int kLastInMenu = std::numeric_limits<int>::max();

ENGINE_REFLECT(PathCreatorVariable, Engine::Asset) { DescribeVariable(type, "PathCreator", kLastInMenu); }
ENGINE_REFLECT(PathFollowerVariable, Engine::Asset) { DescribeVariable(type, "PathFollower", kLastInMenu); }

ENGINE_REFLECT_RECORD(PathCreatorReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(PathFollowerReference) { DescribeReference(type); }

ENGINE_REFLECT(PathCreatorRegisterer, Engine::Component) {
  // The template calls this member just variable; the string gives it the name specific to the
  // course, as the next entry does for the runner.
  type.Field("pathCreatorVariable", &PathCreatorRegisterer::variable);
}
ENGINE_REFLECT(PathFollowerRegisterer, Engine::Component) {
  type.Field("pathFollowerVariable", &PathFollowerRegisterer::variable);
}

ENGINE_REFLECT(PathCreatorRuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "PathCreator", kLastInMenu); }
// The elements are plain addresses, unlike the Ref handles in the other sets, so an entry does not
// turn empty when its path is destroyed and has to be removed in time.
ENGINE_REFLECT(VertexPathRuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "VertexPath", kLastInMenu); }
ENGINE_REFLECT(PathFollowerRuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "PathFollower", kLastInMenu); }
ENGINE_REFLECT(GiantAIControllerRuntimeSet, Engine::Asset) {
  DescribeRuntimeSet(type, "GiantAIController", kLastInMenu);
}

ENGINE_REFLECT_RECORD(PathCreatorRuntimeSetReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(VertexPathRuntimeSetReference) {
  // Only these two fields are declared, which leaves Constant to be filled from code.
  type.Field("useConstant", &VertexPathRuntimeSetReference::useConstant);
  type.Field("Reference", &VertexPathRuntimeSetReference::Reference);
}
ENGINE_REFLECT_RECORD(PathFollowerRuntimeSetReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(GiantAIControllerRuntimeSetReference) { DescribeReference(type); }

ENGINE_REFLECT(PathFollowerRuntimeSetRegisterer, Engine::Component) {
  // The generic runtimeSet and component members get runner-specific names here too.
  type.Field("pathFollowerRuntimeSet", &PathFollowerRuntimeSetRegisterer::runtimeSet);
  type.Field("pathFollower", &PathFollowerRuntimeSetRegisterer::component);
}

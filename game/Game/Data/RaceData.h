#pragma once
// The race's shared data: the course, the runners, the baked paths and the giants as variables,
// references, runtime sets and registerers. Each is an instantiation of the shared-data
// templates under the name the level data uses; RaceData.cpp declares each name to the engine
// once. The registerers with more to do than the templates' (path components, vertex paths,
// giants) have files of their own.

#include "engine/core/ref.h"
#include "engine/paths/path_creator.h"
#include "engine/paths/vertex_path.h"
#include "game/SharedData/References/RuntimeSetReference.h"
#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Registerers/Registerer.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"
#include "game/SharedData/Variables/Variable.h"

class PathFollower;
class GiantAIController;

/// The level's course. Filled by a PathCreatorRegisterer; it keeps the last course registered,
/// also after that level is gone (it then reads as missing).
using PathCreatorVariable = Tarnwick::SharedData::Variables::Variable<Engine::Ref<Engine::PathCreator>>;
/// A runner's path follower (the player's, typically). Filled by a PathFollowerRegisterer; it
/// keeps the last follower registered.
using PathFollowerVariable = Tarnwick::SharedData::Variables::Variable<Engine::Ref<PathFollower>>;

/// A course field, or a runner field: its own `Constant`, or the one in the variable.
using PathCreatorReference =
    Tarnwick::SharedData::References::VariableReference<Engine::Ref<Engine::PathCreator>, PathCreatorVariable>;
using PathFollowerReference =
    Tarnwick::SharedData::References::VariableReference<Engine::Ref<PathFollower>, PathFollowerVariable>;

/// Publish the course, or a runner, on creation; the last registerer created wins.
using PathCreatorRegisterer = Tarnwick::SharedData::Registerers::Registerer<Engine::PathCreator>;
using PathFollowerRegisterer = Tarnwick::SharedData::Registerers::Registerer<PathFollower>;

/// The level's path components, kept by PathCreatorRuntimeSetRegisterers.
using PathCreatorRuntimeSet = Tarnwick::SharedData::RuntimeSets::RuntimeSet<Engine::Ref<Engine::PathCreator>>;
/// The baked paths of the level's path components. Vertex paths are not engine objects: each is
/// owned by its path component and listed here by address for as long as that component's
/// registerer is live.
using VertexPathRuntimeSet = Tarnwick::SharedData::RuntimeSets::RuntimeSet<const Engine::VertexPath*>;
/// The runners taking part, kept by PathFollowerRuntimeSetRegisterers: a runner is listed while
/// its entity is active, in the order the runners became active.
using PathFollowerRuntimeSet = Tarnwick::SharedData::RuntimeSets::RuntimeSet<Engine::Ref<PathFollower>>;
/// The level's giants, kept by GiantAIControllerRuntimeSetRegisterers in course order (by path
/// time, ascending): the rivals' ShouldIHide walks it from the start of the course.
using GiantAIControllerRuntimeSet = Tarnwick::SharedData::RuntimeSets::RuntimeSet<Engine::Ref<GiantAIController>>;

/// Lists of the same elements: their own `Constant` list, or the `Items` of the set. Vertex paths
/// are not engine objects that level data can name, so their `Constant` is filled in code only;
/// level data sets `useConstant` and `Reference`.
using PathCreatorRuntimeSetReference = Tarnwick::SharedData::References::RuntimeSetReference<PathCreatorRuntimeSet>;
using VertexPathRuntimeSetReference = Tarnwick::SharedData::References::RuntimeSetReference<VertexPathRuntimeSet>;
using PathFollowerRuntimeSetReference = Tarnwick::SharedData::References::RuntimeSetReference<PathFollowerRuntimeSet>;
using GiantAIControllerRuntimeSetReference =
    Tarnwick::SharedData::References::RuntimeSetReference<GiantAIControllerRuntimeSet>;

/// Lists its entity's runner while it is live.
using PathFollowerRuntimeSetRegisterer = Tarnwick::SharedData::Registerers::RuntimeSetRegisterer<PathFollower>;

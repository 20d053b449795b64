/*
 * Registers TransformVariable as an asset; level data may preset the reference that
 * TransformRegisterer overwrites at Awake.
 */
#include "game/SharedData/Variables/TransformVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::TransformVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::TransformVariable::value);
  type.Menu("Shared Data/Variable/Transform", "New Transform Variable", 201);
}

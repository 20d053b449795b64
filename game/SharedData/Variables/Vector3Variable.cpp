/*
 * Registers the shared 3-vector asset with reflection: its one field and its creation menu entry.
 */
#include "game/SharedData/Variables/Vector3Variable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::Vector3Variable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::Vector3Variable::value);
  type.Menu("Shared Data/Variable/Vector3", "New Vector3 Variable", -9998);
}

/*
 * Describes the switch and the asset reference as fields, and leaves the constant list out.
 */
#include "game/Game/Data/VertexPathRuntimeSetReference.h"

ENGINE_REFLECT_RECORD(VertexPathRuntimeSetReference) {
  type.Field("useConstant", &VertexPathRuntimeSetReference::useConstant);
  type.Field("Reference", &VertexPathRuntimeSetReference::Reference);
}

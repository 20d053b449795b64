#pragma once
// RectMask: clips what is drawn below it (and itself) to its rectangle, by a scissor; what lies
// wholly outside is not drawn at all and cannot be hit by the pointer. Masks inside masks clip to
// the intersection. The clip is axis-aligned in canvas space: a rotated mask clips to its bounds.

#include "engine/ui/ui_behaviour.h"

namespace Engine {

class RectMask : public UiBehaviour {};

}  // namespace Engine

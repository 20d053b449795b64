#pragma once
// DontDestroyOnLoad: keeps its entity's whole tree through single scene loads. On creation the
// root of its tree moves to the kept-alive scene, where it stays until it is destroyed.

#include "engine/core/component.h"

namespace Engine {

class DontDestroyOnLoad final : public Component {
 public:
  void Awake() override;
};

}  // namespace Engine

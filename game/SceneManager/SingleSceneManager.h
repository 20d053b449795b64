#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace Tarnwick::SceneManager {

/// Opens and closes one named scene for buttons and inspector events, asynchronously.
class SingleSceneManager : public Engine::Component {
 public:
  std::string sceneName;
  Engine::LoadSceneMode loadSceneMode = Engine::LoadSceneMode::Additive;

  void Open();
  /// Does nothing when no scene of that name is loaded.
  void Close();
};

}  // namespace Tarnwick::SceneManager

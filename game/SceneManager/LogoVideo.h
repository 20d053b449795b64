#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/video/video_player.h"

namespace Tarnwick::SceneManager {

/// A logo that lasts as long as its video: each time the video player on the same entity reaches
/// the clip's end, the life-cycle manager is asked for the first scene.
class LogoVideo : public Engine::Component {
 public:
  /// Found on creation.
  Engine::Ref<Engine::VideoPlayer> videoPlayer;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnVideoCompleted();

  Engine::ListenerId completed_ = 0;
};

}  // namespace Tarnwick::SceneManager

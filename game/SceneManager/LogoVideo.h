#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/video/video_player.h"

namespace Tarnwick::SceneManager {

/// A logo that lasts as long as its video: each time the video player on the same entity reaches
/// the clip's end, the life-cycle manager is asked for the first scene. Start-up never waits on
/// the clip longer than kLongestLogo: a clip still playing then (a long one, one that broke off or
/// one that never started) is left, and the first scene is asked for once.
class LogoVideo : public Engine::Component {
 public:
  /// Seconds of scaled game time from the logo's first frame; a studio logo lasts a few.
  static constexpr double kLongestLogo = 10;

  /// Found on creation.
  Engine::Ref<Engine::VideoPlayer> videoPlayer;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnVideoCompleted();

  Engine::ListenerId completed_ = 0;
  double shownFor_ = 0;
  bool asked_ = false;  // the first scene was asked for, at an end of the clip or at the bound
};

}  // namespace Tarnwick::SceneManager

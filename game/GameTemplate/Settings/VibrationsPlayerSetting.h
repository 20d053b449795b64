#pragma once

#include "game/GameTemplate/Settings/BasicPlayerSetting.h"

namespace Tarnwick::GameTemplate::Settings {

/// The vibrations setting: switches the engine's haptics on or off, and plays one light impact
/// when they come on so the player feels it. The first one created is in charge (see
/// CommonTools::Managers): a second one destroys its own entity.
class VibrationsPlayerSetting : public BasicPlayerSetting {
 public:
  VibrationsPlayerSetting() { key = "vibrations"; }

  /// A duplicate, destroyed at the end of its first frame, neither applies nor announces anything.
  void Start() override;

 protected:
  void OnAwake() override;
  void ApplyState() override;
};

}  // namespace Tarnwick::GameTemplate::Settings

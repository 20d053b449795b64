#pragma once

#include "engine/core/component.h"

namespace Tarnwick::CommonTools {

/// Keeps its entity only on Apple's players (iOS and macOS): elsewhere, enabling it deactivates
/// the entity.
class ActiveOnlyOnIOS : public Engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace Tarnwick::CommonTools

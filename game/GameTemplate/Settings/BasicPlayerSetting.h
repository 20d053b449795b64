#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"

namespace Tarnwick::GameTemplate::Settings {

/// One on/off setting under `key`: read from PlayerSettings before its first frame, applied, and
/// announced as Activated or Deactivated; Toggle flips, applies, saves and announces it. A
/// PlayerSettings must exist by then (the same or an earlier scene).
class BasicPlayerSetting : public Engine::Component {
 public:
  std::string key;
  /// Raised each time the setting is announced as on.
  Engine::InspectorEvent<> Activated;
  /// Raised each time the setting is announced as off.
  Engine::InspectorEvent<> Deactivated;

  /// Flips the setting (a settings button calls it).
  void Toggle();

  bool State() const { return state_; }
  bool IsInitialized() const { return isInitialized_; }

  void Awake() override { OnAwake(); }
  void Start() override;

 protected:
  /// On creation.
  virtual void OnAwake() { isInitialized_ = false; }
  /// Makes State take effect, on the first frame and on each toggle; the base has nothing to do.
  virtual void ApplyState() {}

 private:
  void Dispatch();

  bool state_ = false;
  bool isInitialized_ = false;
};

}  // namespace Tarnwick::GameTemplate::Settings

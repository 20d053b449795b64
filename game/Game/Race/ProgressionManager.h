#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Data/RaceData.h"
#include "game/SharedData/References/FloatReference.h"
#include "game/SharedData/Variables/FloatVariable.h"

/// Publishes the player's progress from the start line (0) to the finish line (1) every frame.
/// The value is not clamped: it is negative behind the start and above 1 past the finish.
class ProgressionManager : public Engine::Component {
 public:
  /// The player's runner; while it is missing, the progress is left as it is.
  PathFollowerReference playerPathFollower;
  /// Path time that counts as progress 0.
  Tarnwick::SharedData::References::FloatReference playerStartT;
  /// Path time that counts as progress 1; must differ from `playerStartT`.
  Tarnwick::SharedData::References::FloatReference finishLineT;
  /// Receives the progress.
  Engine::Ref<Tarnwick::SharedData::Variables::FloatVariable> progression;

  /// Resets the progress to 0 for the new race.
  void Start() override;
  /// Writes the progress of the player's current path time.
  void Update() override;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "game/Game/Data/RaceData.h"
#include "game/SharedData/References/FloatReference.h"

/// Puts a copy of `markerTemplate` (an inactive ProgressionMarker beside the gauge's graphic) at
/// each giant of the race, at the giant's fraction of the way from the start line to the finish
/// line, the fraction the progress gauge shows when the player reaches it.
class GiantMarkers : public Engine::Component {
 public:
  Engine::Ref<GiantAIControllerRuntimeSet> giants;
  Tarnwick::SharedData::References::FloatReference startLineT;
  Tarnwick::SharedData::References::FloatReference finishLineT;
  Engine::Ref<Engine::Entity> markerTemplate;

  /// After the lines' TSetters have measured them; the giants registered when they were enabled.
  void Start() override;
};

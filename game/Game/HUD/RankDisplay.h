#pragma once

#include <string>

#include "engine/animation/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/SharedData/References/IntReference.h"

/// The ordinal text of a rank: "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", "21st".
std::string RankText(int rank);

/// Shows the player's rank as an ordinal in the label on its entity; at each change it plays the
/// clip of the entity's clip player (when it has one) and raises RankUpdated.
class RankDisplay : public Engine::Component {
 public:
  Tarnwick::SharedData::References::IntReference rank;
  Engine::InspectorEvent<> RankUpdated;

  /// Finds the label and the clip player on the same entity.
  void Awake() override;
  /// Builds the text only when the rank changed since the last frame.
  void Update() override;

 private:
  Engine::Ref<Engine::Text> textMesh_;
  Engine::Ref<Engine::ClipPlayer> animation_;
  /// -1 so that the first frame shows the rank.
  int previousRank_ = -1;
};

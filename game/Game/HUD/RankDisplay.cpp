/*
 * Turns a rank into ordinal text and refreshes the label only in frames where the rank differs
 * from the last one shown. The text is set before the clip plays and the event is raised, so
 * listeners find the label up to date.
 */
#include "game/Game/HUD/RankDisplay.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

std::string RankText(int rank) {
  // By the last two digits in magnitude, so that the teens of every hundred take "th" too.
  const int lastTwo = rank < 0 ? -(rank % 100) : rank % 100;
  const char* suffix = "th";
  // 112 leaves 12 and keeps "th"; 122 leaves 22, whose last digit picks "nd".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (lastTwo % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(rank) + suffix;
}

void RankDisplay::Awake() {
  textMesh_ = GetEntity().GetComponent<Engine::Text>();
  animation_ = GetEntity().GetComponent<Engine::ClipPlayer>();
}

void RankDisplay::Update() {
  const int r = rank.Value();
  if (r == previousRank_) return;
  textMesh_->SetText(RankText(r));
  previousRank_ = r;
  if (animation_) animation_->Play();
  RankUpdated.Raise();
}

ENGINE_REFLECT(RankDisplay, Engine::Component) {
  type.Field("rank", &RankDisplay::rank);
  type.Field("RankUpdated", &RankDisplay::RankUpdated);
}

/*
 * Keeps pause reasons as bits and changes the world's time scale only when the set becomes empty
 * or stops being empty.
 */
#include "engine/core/pause.h"

namespace Engine {

void PauseState::Set(PauseReason reason, bool paused) {
  const unsigned before = reasons_;
  const unsigned bit = static_cast<unsigned>(reason);
  reasons_ = paused ? reasons_ | bit : reasons_ & ~bit;
  float& scale = world_.Time().timeScale;
  // Player then Focus takes the bits 0, 1, 3; saving again at 3 would store 0.
  if (before == 0 && reasons_ != 0) {
    resumeScale_ = scale;
    scale = 0;
  } else if (before != 0 && reasons_ == 0) {
    scale = resumeScale_;
  }
}

bool PauseState::TogglePlayer() {
  const int frame = world_.Time().frameCount;
  if (toggledFrame_ != frame) {
    toggledFrame_ = frame;
    Set(PauseReason::Player, !IsPausedBy(PauseReason::Player));
  }
  return IsPausedBy(PauseReason::Player);
}

}  // namespace Engine

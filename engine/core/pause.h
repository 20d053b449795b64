#pragma once
// The game's pause: one state shared by every control that pauses (the window's keys, a lost
// focus, a pause key of the level data), so that none of them undoes another's pause and the time
// scale to resume to is remembered once, by the first pause, whoever makes it.

#include "engine/core/world.h"

namespace Engine {

/// Why the game is paused; several reasons may hold at once.
enum class PauseReason : unsigned { Player = 1, Focus = 2 };

class PauseState : public WorldService {
 public:
  explicit PauseState(World& world) : world_(world) {}

  /// Paused for any reason: the time scale is 0 (unless code changed it since).
  bool IsPaused() const { return reasons_ != 0; }
  bool IsPausedBy(PauseReason reason) const { return (reasons_ & static_cast<unsigned>(reason)) != 0; }
  /// The time scale the game had when the pause began; the game resumes at it.
  float ResumeScale() const { return resumeScale_; }

  /// Sets or clears one reason. The first reason to hold remembers the time scale and sets it to
  /// 0; the last one to clear restores it. Setting a reason that already holds changes nothing.
  void Set(PauseReason reason, bool paused);
  /// The player's pause key: toggles the Player reason and returns whether it holds now. Every
  /// control that sees the key press (the window's P, a pause key of the level data) calls it,
  /// so only the first call of a frame toggles; later ones in that frame answer the state.
  bool TogglePlayer();

 private:
  World& world_;
  unsigned reasons_ = 0;
  float resumeScale_ = 1;
  int toggledFrame_ = -1;
};

}  // namespace Engine

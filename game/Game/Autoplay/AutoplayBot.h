#pragma once
// What the headless race needs of a bot: a step between frames. Each bot decides whether to hold
// the player's "Run" from what it reads of the world; the base presses and releases.

#include <memory>

#include "game/Game/Data/RaceData.h"

namespace Engine {
class ProgrammaticInputSource;
}
class PathFollower;

/// The bots a headless race can be driven by.
enum class AutoplayKind {
  /// Autoplay: reads the giants' state machines and timers, and crosses each in good time.
  Careful,
  /// ReactiveAutoplay: sees only the giants' facing, a reaction time late.
  Reactive,
};

/// A bot at the player's controls. Owned by whoever steps it; it holds the input source, the
/// player's runner and the giant set by reference, and they must outlive it.
class AutoplayBot {
 public:
  explicit AutoplayBot(Engine::ProgrammaticInputSource& input) : input_(input) {}
  virtual ~AutoplayBot() = default;
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  /// Decides from the world as the last frame left it and presses or releases for the next
  /// frame's input phase; `now` is the frame clock.
  virtual void Step(float now) = 0;

 protected:
  /// Presses or releases Run, only on a change.
  void Hold(bool hold);

 private:
  Engine::ProgrammaticInputSource& input_;
  bool held_ = false;
};

/// The bot of `kind` for `player` among `giants`.
std::unique_ptr<AutoplayBot> MakeAutoplay(AutoplayKind kind, Engine::ProgrammaticInputSource& input,
                                          PathFollower& player, GiantAIControllerRuntimeSet& giants);

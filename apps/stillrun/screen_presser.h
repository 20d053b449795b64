#pragma once
// How the whole-game bot gets past the game's screens: as a person would, it presses the button
// shown, where it is on screen, through the input the UI reads.

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace Engine {
class ProgrammaticInputSource;
class World;
}  // namespace Engine

/// The button a person would press on the screen shown: the largest live, interactable, labelled
/// button of the screen scene (a scene named "ui_...") that made the last such button (the topmost
/// screen); null when no screen shows one.
Engine::Button* ScreenButton(Engine::World& world);

class ScreenPresser {
 public:
  explicit ScreenPresser(Engine::ProgrammaticInputSource& input) : input_(input) {}

  /// Between frames: presses the screen's button a moment after it shows, releases the press in
  /// the next step (a click), and presses again after a while when the screen stays (the press
  /// landed while a transition still covered it). `now` is the frame clock.
  void Step(Engine::World& world, double now);

 private:
  Engine::ProgrammaticInputSource& input_;
  Engine::Ref<Engine::Button> shown_;
  double pressAt_ = 0;
  bool pressing_ = false;
};

/*
 * Sends a bot's decisions to the input source as presses and releases, and builds the bot for a
 * requested kind.
 */
#include "game/Game/Autoplay/AutoplayBot.h"

#include "engine/input/programmatic_input_source.h"
#include "game/Game/Autoplay/Autoplay.h"
#include "game/Game/Autoplay/ReactiveAutoplay.h"

void AutoplayBot::Hold(bool hold) {
  // `held_` starts false, so an opening Hold(false) sends nothing.
  if (hold == held_) return;
  held_ = hold;
  if (hold)
    input_.Press();
  else
    input_.Release();
}

std::unique_ptr<AutoplayBot> MakeAutoplay(AutoplayKind kind, Engine::ProgrammaticInputSource& input,
                                          PathFollower& player, GiantAIControllerRuntimeSet& giants) {
  if (kind == AutoplayKind::Reactive) return std::make_unique<ReactiveAutoplay>(input, player, giants);
  return std::make_unique<Autoplay>(input, player, giants);
}

#pragma once

#include "engine/core/entity.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "game/UI/Pagination/AbstractPaginatedItem.h"

namespace Tarnwick::GameTemplate {

/// One level of a page of levels: its number as players count (index + 1), and, when it is
/// unlocked, a button that raises `loadLevel` with its index; a locked level shows `lockIcon` and
/// its button does not answer.
class LevelItem : public AbstractPaginatedItem {
 public:
  Engine::Ref<SharedData::Variables::IntVariable> maxUnlockedLevel;
  /// The boot scene hands it to the game manager, which outlives the screens.
  Engine::Ref<SharedData::GameEvents::IntGameEvent> loadLevel;
  Engine::Ref<Engine::Text> levelLabel;
  Engine::Ref<Engine::Entity> lockIcon;
  /// Found on creation on the same entity.
  Engine::Ref<Engine::Button> button;

  void Init(int index) override;
  int Index() const { return index_; }
  bool Unlocked() const { return index_ <= maxUnlockedLevel->value; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Load();

  int index_ = 0;
  Engine::ListenerId click_ = 0;
};

}  // namespace Tarnwick::GameTemplate

/*
 * Turns a click on one entry of a level page into an event that carries the entry's index. Awake
 * hooks the button, Init stores the index and redraws the entry from the unlocked state, and Load
 * tests that state again at click time.
 */
#include "game/GameTemplate/Levels/LevelItem.h"

#include <string>
#include <utility>

#include "engine/core/reflect.h"

namespace Tarnwick::GameTemplate {

void LevelItem::Awake() {
  button = GetEntity().GetComponent<Engine::Button>();
  click_ = button->onClick.AddListener([this] { Load(); }, this);
}

void LevelItem::OnDestroy() {
  // The button can be gone before this component, so it is looked up first.
  if (Engine::Button* own = button.Get(); own && click_ != 0) own->onClick.RemoveListener(std::exchange(click_, 0));
}

void LevelItem::Init(int index) {
  index_ = index;
  const bool unlocked = Unlocked();
  // Adding 1LL widens the sum, so even the largest int index cannot overflow.
  levelLabel->SetText(std::to_string(index + 1LL));
  lockIcon->SetActive(!unlocked);
  button->interactable = unlocked;
}

void LevelItem::Load() {
  // A button made interactable by other level data still loads no locked level.
  if (Unlocked()) loadLevel->Raise(index_);
}

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::GameTemplate::LevelItem, AbstractPaginatedItem) {
  using Tarnwick::GameTemplate::LevelItem;
  type.Field("maxUnlockedLevel", &LevelItem::maxUnlockedLevel);
  type.Field("loadLevel", &LevelItem::loadLevel);
  type.Field("levelLabel", &LevelItem::levelLabel);
  type.Field("lockIcon", &LevelItem::lockIcon);
  type.Field("button", &LevelItem::button);
}

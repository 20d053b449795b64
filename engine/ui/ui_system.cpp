#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Engine {

UiSystem::UiSystem(World& world) : world_(world) {
  hook_ = world_.AddHook(Stage::UiLayout, [this] { Refresh(); });
}

UiSystem::~UiSystem() { world_.RemoveHook(hook_); }

void UiSystem::Add(Canvas& canvas) {
  // What is on a canvas can be pressed: the event system comes with the first one.
  world_.GetService<EventSystem>();
  canvases_.push_back(&canvas);
  sorted_ = false;
}

void UiSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

const std::vector<Canvas*>& UiSystem::Canvases() {
  if (!sorted_) {
    // The sorting order is a field that may change at any time; the sort is redone when a canvas
    // comes or goes and checked below each frame.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->Sequence() < b->Sequence();
    });
    sorted_ = true;
  }
  for (size_t i = 1; i < canvases_.size(); ++i) {
    const Canvas* a = canvases_[i - 1];
    const Canvas* b = canvases_[i];
    if (a->sortingOrder > b->sortingOrder || (a->sortingOrder == b->sortingOrder && a->Sequence() > b->Sequence())) {
      sorted_ = false;
      return Canvases();
    }
  }
  return canvases_;
}

void UiSystem::Refresh() {
  // A canvas's pass may run game code (layout controllers) that enables or disables canvases.
  for (size_t i = 0; i < Canvases().size(); ++i) canvases_[i]->Refresh();
}

}  // namespace Engine

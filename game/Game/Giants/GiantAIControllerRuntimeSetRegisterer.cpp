/*
 * Keeps a shared list of giants ordered by path time as giants come and go. Both callbacks let the
 * base registerer change the set first and then sort the whole list in place, so no caller has to
 * find the right slot.
 */
#include "game/Game/Giants/GiantAIControllerRuntimeSetRegisterer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"
#include "game/Game/Giants/GiantAIController.h"

void GiantAIControllerRuntimeSetRegisterer::OnEnable() {
  RuntimeSetRegisterer::OnEnable();
  SortItems();
}

void GiantAIControllerRuntimeSetRegisterer::OnDisable() {
  RuntimeSetRegisterer::OnDisable();
  SortItems();
}

void GiantAIControllerRuntimeSetRegisterer::SortItems() const {
  // Giants destroyed since they were listed have no path time; they go first, where the rivals'
  // walk along the course skips them.
  const auto pathTime = [](const Engine::Ref<GiantAIController>& giant) {
    const GiantAIController* g = giant.Get();
    return g ? g->T() : -std::numeric_limits<float>::infinity();
  };
  std::vector<Engine::Ref<GiantAIController>>& items = runtimeSet->Items;
  // Giants with equal path times may land in either order, since std::sort is not stable. Times
  // 0.7, destroyed, 0.2 become destroyed, 0.2, 0.7.
  std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return pathTime(a) < pathTime(b); });
}

ENGINE_REFLECT(GiantAIControllerRuntimeSetRegisterer, Engine::Component) {
  type.Field("runtimeSet", &GiantAIControllerRuntimeSetRegisterer::runtimeSet);
  // Level data names the inherited `component` field aiController.
  type.Field("aiController", &GiantAIControllerRuntimeSetRegisterer::component);
  Tarnwick::Utils::ExecuteAfterAttribute::Of<GiantAIController>().ApplyTo(type);
}

/*
 * Keeps one entry per manager type: Claim fills it or turns a newcomer away, and Get reads it.
 */
#include "game/CommonTools/Managers.h"

#include "engine/core/entity.h"

namespace Tarnwick::CommonTools {

bool Managers::Claim(const void* type, Engine::Component& manager) {
  for (auto& [key, held] : inCharge_) {
    if (key != type) continue;
    // A destroyed manager reads as null, so the next claimant takes over its entry.
    Engine::Component* current = held.Get();
    if (current && current != &manager) {
      world_.Destroy(manager.GetEntity());
      return false;
    }
    held = &manager;
    return true;
  }
  inCharge_.emplace_back(type, &manager);
  return true;
}

Engine::Component* Managers::Get(const void* type) const {
  for (const auto& [key, held] : inCharge_)
    if (key == type) return held.Get();
  return nullptr;
}

}  // namespace Tarnwick::CommonTools

#include "game/Game/Race/Rails.h"

#include <algorithm>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/Game/Race/RailElement.h"

void Rails::Start() {
  if (!road) return;
  std::vector<RailElement*> elements = GetWorld().FindObjectsOfType<RailElement>();
  // Stable, so that equal orders keep the engine's order and a level lines up the same every time.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const RailElement* a, const RailElement* b) { return a->Order() < b->Order(); });
  const float n = static_cast<float>(elements.size());
  const float width = road->Width();
  const Engine::Transform& transform = GetTransform();
  const Engine::Vector3 origin = transform.GetPosition();
  const Engine::Vector3 right = transform.Right();
  const Engine::Quaternion rotation = transform.GetRotation();
  for (size_t i = 0; i < elements.size(); ++i) {
    // Lane centres, each lane width / n wide, from the road's left edge to its right edge.
    const float across = (static_cast<float>(i) + 0.5f) * width / n - width / 2;
    elements[i]->GetTransform().SetPositionAndRotation(origin + right * across, rotation);
  }
}

ENGINE_REFLECT(Rails, Engine::Component) { type.Field("road", &Rails::road); }

#include "game/Game/HUD/GiantMarkers.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Race/TSetter.h"
#include "game/UI/ProgressionMarker.h"

void GiantMarkers::Start() {
  const float start = startLineT.Value();
  const float length = finishLineT.Value() - start;
  Engine::Entity& original = *markerTemplate;
  for (const Engine::Ref<GiantAIController>& giant : giants->Items) {
    if (!giant) continue;
    // The copy shares the template's parent, so it sits beside it in the hierarchy.
    Engine::Entity& marker = GetWorld().Instantiate(original, original.GetTransform().GetParent());
    marker.SetName(original.GetName() + " " + giant->GetEntity().GetName());
    // With lines at 0.1 and 0.9, a giant at 0.5 gets (0.5 − 0.1) ÷ 0.8 = 0.5.
    if (auto* mark = marker.GetComponent<Tarnwick::UI::ProgressionMarker>())
      mark->activationValue = (giant->T() - start) / length;
    // Activated last, once its name and value are set.
    marker.SetActive(true);
  }
}

ENGINE_REFLECT(GiantMarkers, Engine::Component) {
  type.Field("giants", &GiantMarkers::giants);
  type.Field("startLineT", &GiantMarkers::startLineT);
  type.Field("finishLineT", &GiantMarkers::finishLineT);
  type.Field("markerTemplate", &GiantMarkers::markerTemplate);
  Tarnwick::Utils::ExecuteAfterAttribute::Of<TSetter>().ApplyTo(type);
}

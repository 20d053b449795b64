/*
 * Points a canvas at a camera found in the world whenever the component is enabled, so a camera
 * that appears later is picked up only at the next enable.
 */
#include "game/Game/HUD/CanvasCameraSetter.h"

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"

void CanvasCameraSetter::OnEnable() {
  Engine::Canvas* canvas = GetEntity().GetComponent<Engine::Canvas>();
  if (!canvas) {
    Engine::Log::Error("CanvasCameraSetter on '" + GetEntity().GetName() + "': the entity has no Canvas",
                       GetEntity().GetName());
    // Leaves before the canvas pointer is used.
    return;
  }
  canvas->worldCamera = GetWorld().FindObjectOfType<Engine::Camera>();
}

ENGINE_REFLECT(CanvasCameraSetter, Engine::Component) {}

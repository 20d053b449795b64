/*
 * Keeps a Camera in its world's draw list from OnEnable to OnDisable, and exposes four fields to
 * reflection by the string names given here, each tied to its member pointer.
 */
#include "engine/graphics/camera.h"

#include "engine/core/reflect.h"
#include "engine/graphics/draw_lists.h"

namespace Engine {

void Camera::OnEnable() { GetWorld().GetService<DrawLists>().cameras.Add(*this); }
void Camera::OnDisable() { GetWorld().GetService<DrawLists>().cameras.Remove(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::Camera, Engine::Component) {
  type.Field("fieldOfView", &Engine::Camera::fieldOfView);
  type.Field("nearClipPlane", &Engine::Camera::nearClipPlane);
  type.Field("farClipPlane", &Engine::Camera::farClipPlane);
  type.Field("backgroundColor", &Engine::Camera::backgroundColor);
}

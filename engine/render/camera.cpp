/*
 * Registers Camera's field of view, clip planes and background colour for reflection, each under
 * its member's own name.
 */
#include "engine/render/camera.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Engine::Camera, Engine::Component) {
  type.Field("fieldOfView", &Engine::Camera::fieldOfView);
  type.Field("nearClipPlane", &Engine::Camera::nearClipPlane);
  type.Field("farClipPlane", &Engine::Camera::farClipPlane);
  type.Field("backgroundColor", &Engine::Camera::backgroundColor);
}

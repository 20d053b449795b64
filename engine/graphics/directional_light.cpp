/*
 * Lists a DirectionalLight with its world's lights while it is enabled, and exposes its colour,
 * intensity and ambient term to reflection, so the strings below are the names reflection knows.
 */
#include "engine/graphics/directional_light.h"

#include "engine/core/reflect.h"
#include "engine/graphics/draw_lists.h"

namespace Engine {

void DirectionalLight::OnEnable() { GetWorld().GetService<DrawLists>().lights.Add(*this); }
void DirectionalLight::OnDisable() { GetWorld().GetService<DrawLists>().lights.Remove(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::DirectionalLight, Engine::Component) {
  type.Field("color", &Engine::DirectionalLight::color);
  type.Field("intensity", &Engine::DirectionalLight::intensity);
  type.Field("ambientColor", &Engine::DirectionalLight::ambientColor);
}

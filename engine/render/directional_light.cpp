/*
 * Registers DirectionalLight's color, intensity and ambientColor for reflection, each under its
 * member's own name.
 */
#include "engine/render/directional_light.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Engine::DirectionalLight, Engine::Component) {
  type.Field("color", &Engine::DirectionalLight::color);
  type.Field("intensity", &Engine::DirectionalLight::intensity);
  type.Field("ambientColor", &Engine::DirectionalLight::ambientColor);
}

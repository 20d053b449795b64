/*
 * Chooses one of three sprites by the running platform whenever the component is enabled and
 * assigns it to the Image on the same entity. The test methods take the same path but skip the
 * platform check.
 */
#include "game/UI/Components/PlatformBasedImage.h"

#include "engine/base/application.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/ui/image.h"

namespace Tarnwick::UI::Components {

void PlatformBasedImage::Show(const Engine::Ref<Engine::Sprite>& sprite) {
  // Looked up at each call, so no earlier setup is needed before a test method runs.
  auto* image = GetEntity().GetComponent<Engine::Image>();
  if (!image) throw Engine::AuthoringError("a PlatformBasedImage needs an Image on its entity");
  image->sprite = sprite;
}

void PlatformBasedImage::OnEnable() {
  using Engine::Application::RuntimePlatform;
  switch (Engine::Application::Platform()) {
    case RuntimePlatform::Android:
      // An empty sprite is assigned as it is; there is no fallback to defaultImage.
      return Show(androidImage);
    case RuntimePlatform::IPhonePlayer:
      return Show(iosImage);
    default:
      return Show(defaultImage);
  }
}

void PlatformBasedImage::TestAndroid() { Show(androidImage); }

void PlatformBasedImage::TestiOs() { Show(iosImage); }

ENGINE_REFLECT(Tarnwick::UI::Components::PlatformBasedImage, Engine::Component) {
  type.Field("defaultImage", &PlatformBasedImage::defaultImage);
  type.Field("androidImage", &PlatformBasedImage::androidImage);
  type.Field("iosImage", &PlatformBasedImage::iosImage);
  type.Method("TestAndroid", &PlatformBasedImage::TestAndroid);
  type.Method("TestiOs", &PlatformBasedImage::TestiOs);
}

}  // namespace Tarnwick::UI::Components

#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace Tarnwick::UI::Components {

/// An image whose sprite depends on the device's platform (a store badge, a button glyph), set
/// each time it is enabled: `androidImage` on Android, `iosImage` on iPhone and iPad,
/// `defaultImage` everywhere else.
class PlatformBasedImage : public Engine::Component {
 public:
  Engine::Ref<Engine::Sprite> defaultImage;
  Engine::Ref<Engine::Sprite> androidImage;
  Engine::Ref<Engine::Sprite> iosImage;

  void OnEnable() override;
  /// Previews the Android or the iOS sprite on this platform.
  void TestAndroid();
  void TestiOs();

 private:
  void Show(const Engine::Ref<Engine::Sprite>& sprite);
};

}  // namespace Tarnwick::UI::Components

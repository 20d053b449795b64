/*
 * Loads a sprite's picture by normalising its path, reading the file and decoding the PNG, then
 * checks the border against the decoded size. The first step that fails ends the load with the
 * field to blame.
 */
#include "engine/ui/sprite.h"

#include "engine/core/asset_registry.h"
#include "engine/core/reflect.h"

namespace Engine {

std::optional<Asset::ContentProblem> Sprite::LoadContent(const AssetFiles& files) {
  auto path = AssetRegistry::Normalise(texture);
  if (!path) return ContentProblem{"texture", path.error().message};
  auto bytes = files.Read(path.value());
  if (!bytes) return ContentProblem{"texture", bytes.error().message};
  auto decoded = Texture::FromPngBytes(bytes.value(), files.PathOf(path.value()));
  if (!decoded) return ContentProblem{"texture", decoded.error().message};
  // Stored before the border check because Size() reads `pixels_`.
  pixels_ = std::move(decoded.value());
  const Vector2 size = Size();
  // Opposite borders may meet but not overlap: in a picture 64 wide, left 40 and right 24 pass,
  // while 40 and 25 are refused.
  if (border.left < 0 || border.right < 0 || border.bottom < 0 || border.top < 0 ||
      border.left + border.right > size.x || border.bottom + border.top > size.y)
    return ContentProblem{"border", "borders of 0 or more that fit in the " + std::to_string(pixels_.width) + " x " +
                                        std::to_string(pixels_.height) + " picture"};
  return std::nullopt;
}

ENGINE_REFLECT_RECORD(Engine::SpriteBorder) {
  type.Field("left", &SpriteBorder::left);
  type.Field("bottom", &SpriteBorder::bottom);
  type.Field("right", &SpriteBorder::right);
  type.Field("top", &SpriteBorder::top);
}

ENGINE_REFLECT(Engine::Sprite, Engine::Asset) {
  type.ContentFile("texture", &Sprite::texture);
  type.Field("border", &Sprite::border);
}

}  // namespace Engine

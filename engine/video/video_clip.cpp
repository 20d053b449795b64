/*
 * Loads a clip by normalising its path, reading the file and opening it as a TheoraStream to check
 * it; each failure is reported against the field "file".
 */
#include "engine/video/video_clip.h"

#include "engine/core/asset_registry.h"
#include "engine/core/reflect.h"

namespace Engine {

std::optional<Asset::ContentProblem> VideoClip::LoadContent(const AssetFiles& files) {
  auto path = AssetRegistry::Normalise(file);
  if (!path) return ContentProblem{"file", path.error().message};
  auto bytes = files.Read(path.value());
  if (!bytes) return ContentProblem{"file", bytes.error().message};
  auto stream = TheoraStream::Open(bytes.value());
  if (!stream) return ContentProblem{"file", path.value() + ": " + stream.error().message};
  // Members change only after every check has passed. The stream views the local bytes, so it is
  // not used after they move.
  format_ = stream.value()->Format();
  bytes_ = std::move(bytes.value());
  return std::nullopt;
}

ENGINE_REFLECT(Engine::VideoClip, Engine::Asset) { type.ContentFile("file", &VideoClip::file); }

}  // namespace Engine

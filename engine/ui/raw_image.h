#pragma once
// RawImage: draws a texture that code hands it (a video's frame, a picture made at run time)
// stretched over the element's rectangle, or with its aspect kept inside it (`preserveAspect`).
// Without a texture it draws nothing. The texture belongs to whoever set it, who clears it before
// the texture goes away; a new version of the same texture is drawn at the next pass.

#include <cstdint>

#include "engine/ui/graphic.h"

namespace Engine {

class RawImage : public Graphic {
 public:
  bool preserveAspect = false;

  void SetTexture(const Texture* texture) { texture_ = texture; }
  const Texture* GetTexture() const { return texture_; }

  const Texture* MainTexture() const override;
  void Populate(UiMesh& mesh, const Rect& rect) override;
  bool ContentChanged() override;

 private:
  const Texture* texture_ = nullptr;

  struct Inputs {
    const Texture* texture = nullptr;
    uint64_t id = 0, version = 0;
    bool preserveAspect = false;
    bool operator==(const Inputs&) const = default;
  };
  Inputs last_;
};

}  // namespace Engine

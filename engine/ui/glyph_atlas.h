#pragma once
// GlyphAtlas: one coverage texture (8 bits a texel) that holds every glyph the world's text has
// drawn, for every font and pixel size. It grows on demand (doubling, the old texels kept where
// they were), so glyph coordinates, which are in texels, stay valid; the renderer uploads it again
// whenever its version changes. Window size changes only ask for glyphs at new sizes.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/rect.h"

namespace Engine {

class GlyphAtlas : public WorldService {
 public:
  explicit GlyphAtlas(World&);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Width x Height coverage bytes, bottom row first.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// Changes with every change of the pixels or the size.
  uint64_t Version() const { return version_; }

  /// Reserves a `width` x `height` region (plus a one-texel gutter), copies `coverage` (rows of
  /// `width` bytes, top row first, as FreeType renders them) into it and returns the region in
  /// texels, bottom-left origin; grows the atlas when it is full. Nullopt only past the largest
  /// size (4096 x 4096).
  std::optional<Rect> Add(int width, int height, const uint8_t* coverage, int pitch);

 private:
  bool Grow();

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
  // Shelf packing: rows of glyphs, each as tall as its tallest.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace Engine

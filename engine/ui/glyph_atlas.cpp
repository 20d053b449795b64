/*
 * Packs glyph bitmaps into shelves, filled left to right and stacked upwards from the bottom row.
 * When neither the current shelf nor a new one has room, the square texture doubles and the search
 * repeats. Each change to the pixels or the size raises the version.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr int kStartSize = 512;
constexpr int kLargestSize = 4096;

}  // namespace

GlyphAtlas::GlyphAtlas(World&) : width_(kStartSize), height_(kStartSize), pixels_(kStartSize * kStartSize) {}

bool GlyphAtlas::Grow() {
  if (width_ >= kLargestSize) return false;
  const int width = width_ * 2, height = height_ * 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Rows keep their index (bottom row first), so every texel keeps its coordinates.
  for (int row = 0; row < height_; ++row)
    std::memcpy(&pixels[static_cast<size_t>(row) * static_cast<size_t>(width)],
                &pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_)], static_cast<size_t>(width_));
  pixels_ = std::move(pixels);
  width_ = width, height_ = height;
  ++version_;
  return true;
}

std::optional<Rect> GlyphAtlas::Add(int width, int height, const uint8_t* coverage, int pitch) {
  // An empty bitmap, such as a space's, succeeds with an empty rect and takes no room.
  if (width <= 0 || height <= 0) return Rect{};
  // The gutter keeps a neighbour's texels out of a glyph's filtered edge.
  const int needX = width + 1, needY = height + 1;
  for (;;) {
    // A glyph taller than the shelf raises it, so the taller of the two must fit below the top
    // edge.
    if (shelfX_ + needX <= width_ && shelfY_ + std::max(shelfHeight_, needY) <= height_) break;
    // A new shelf helps only if this one has been started; an empty one already offers the full
    // width.
    if (shelfX_ > 0 && needX <= width_ && shelfY_ + shelfHeight_ + needY <= height_) {
      shelfY_ += shelfHeight_;
      shelfX_ = 0, shelfHeight_ = 0;
      break;
    }
    if (!Grow()) return std::nullopt;
  }
  const int x = shelfX_, y = shelfY_;
  for (int row = 0; row < height; ++row) {
    const uint8_t* source = coverage + static_cast<ptrdiff_t>(row) * pitch;
    // Flips the rows, top first in the source and bottom first here: with y 10 and height 3,
    // source rows 0, 1, 2 land on 12, 11, 10.
    const size_t to = static_cast<size_t>(y + height - 1 - row) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    std::memcpy(&pixels_[to], source, static_cast<size_t>(width));
  }
  shelfX_ += needX;
  shelfHeight_ = std::max(shelfHeight_, needY);
  ++version_;
  return Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace Engine

#pragma once
// The FreeType and HarfBuzz state behind a Font: the file's bytes, one FreeType face and one
// HarfBuzz font for each pixel size in use, and each size's glyphs as placed in the glyph atlas.
// Private to the UI library (its users see Font alone).

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/font.h"

namespace Engine {

class GlyphAtlas;

/// A rasterised glyph: where its coverage lies in the atlas, and its bitmap's offset from the pen
/// (left) and the baseline (top), in pixels. An empty atlas rect draws nothing (a space, or a
/// glyph that did not fit).
struct FontGlyph {
  Rect atlas;
  float left = 0, top = 0;
};

/// One pixel size of a font.
struct FontSize {
  FontSize(FT_Library library, const std::string& bytes, int pixels);
  ~FontSize();
  FontSize(const FontSize&) = delete;
  FontSize& operator=(const FontSize&) = delete;

  int pixels = 0;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  /// Pixels above the baseline, below it (negative) and from one baseline to the next.
  float ascender = 0, descender = 0, lineHeight = 0;
  std::unordered_map<uint32_t, FontGlyph> glyphs;
};

struct Font::Faces {
  Faces();
  ~Faces();
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  /// Opens `bytes` as a font; the error says why FreeType refused them.
  std::optional<std::string> Open(std::string bytes);
  bool IsOpen() const { return !bytes_.empty(); }

  /// The face at `pixels` (1 or more), made on first use.
  FontSize& AtPixels(int pixels);
  /// Glyph `id` at `size`, rasterised into `atlas` on first use.
  const FontGlyph& Glyph(FontSize& size, uint32_t id, GlyphAtlas& atlas);

  /// Reused by every shaping of this font, so that shaping allocates nothing once it has grown.
  hb_buffer_t* buffer = nullptr;

 private:
  FT_Library library_ = nullptr;
  std::string bytes_;
  std::vector<std::unique_ptr<FontSize>> sizes_;
};

}  // namespace Engine

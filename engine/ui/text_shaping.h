#pragma once
// Shaping: a text's characters turned into a font's glyphs and their positions by HarfBuzz
// (kerning, ligatures, the script's own rules), one paragraph at a time.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace Engine {

struct FontSize;

struct ShapedGlyph {
  uint32_t id = 0;
  /// The byte offset in the text of the character it draws.
  uint32_t cluster = 0;
  /// In pixels.
  float advance = 0, offsetX = 0, offsetY = 0;
  /// A space: a line may end after it, and it does not count in the width of a line it ends.
  bool space = false;
  /// Stands for a '\n': it ends its line and is not drawn.
  bool newline = false;
};

/// Shapes UTF-8 `text` at `size` into `glyphs` (emptied first). Malformed bytes become the
/// replacement character.
void ShapeText(Font::Faces& faces, FontSize& size, std::string_view text, std::vector<ShapedGlyph>& glyphs);

}  // namespace Engine

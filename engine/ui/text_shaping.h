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

/// The most combining marks (and format characters among them) shaped on one character. HarfBuzz
/// places each mark by looking back past the marks before it to their base, so a run of n marks
/// costs n squared (a label of 'a' and 40,000 accents took 2.2 s); Unicode's stream-safe text
/// format holds a run to 30 for the same reason. Past this, the rest of a run is neither shaped
/// nor drawn, and shaping stays linear in the length of the text.
constexpr int kMaxMarksInARun = 30;

/// Shapes UTF-8 `text` at `size` into `glyphs` (emptied first). Malformed bytes become the
/// replacement character; a run of marks is cut to kMaxMarksInARun.
void ShapeText(Font::Faces& faces, FontSize& size, std::string_view text, std::vector<ShapedGlyph>& glyphs);

}  // namespace Engine

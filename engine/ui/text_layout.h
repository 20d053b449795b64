#pragma once
// Text layout: shaped glyphs broken into lines (at '\n', and at spaces to fit a width, or inside a
// word that is wider than the line by itself) and the lines placed in a rectangle by alignment.
// Everything is in pixels.

#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/text_shaping.h"

namespace Engine {

struct TextLine {
  /// Its glyphs (the '\n' that ends it excluded).
  uint32_t firstGlyph = 0, glyphCount = 0;
  /// Its text, bytes [firstByte, endByte), trailing spaces included.
  uint32_t firstByte = 0, endByte = 0;
  /// Without its trailing spaces.
  float width = 0;
  /// Where its pen starts, on its baseline.
  Vector2 origin;
};

struct LineMetrics {
  /// Above the baseline, below it (negative), and from one baseline to the next.
  float ascender = 0, descender = 0, advance = 0;
};

/// Breaks `glyphs` of a text of `textSize` bytes into `lines` (emptied first); `maxWidth` below 0
/// breaks only at '\n'.
void BreakLines(const std::vector<ShapedGlyph>& glyphs, uint32_t textSize, float maxWidth,
                std::vector<TextLine>& lines);

/// From the first line's top to the last line's bottom.
float BlockHeight(const LineMetrics& metrics, size_t lines);
/// How many of the first `lines` fit in `height` (none when the first does not).
size_t LinesThatFit(const LineMetrics& metrics, size_t lines, float height);
/// Sets the lines' origins in `area`: `alignX` 0, 0.5 or 1 puts each line at the left, the centre
/// or the right, `alignY` the block at the top, the middle or the bottom.
void PlaceLines(std::vector<TextLine>& lines, const LineMetrics& metrics, const Rect& area, float alignX, float alignY);

}  // namespace Engine

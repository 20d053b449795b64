/*
 * Breaks shaped glyphs into lines and positions those lines in a rectangle, with no knowledge of
 * fonts or drawing. BreakLines records glyph ranges and widths, and PlaceLines then turns the
 * widths and the block's height into baseline origins. Lengths only need to share one unit, and y
 * grows upwards.
 */
#include "engine/ui/text_layout.h"

namespace Engine {
namespace {

// Keeps a line that fits exactly from being refused over a float rounding error.
constexpr float kSlack = 1e-3f;

// Trailing spaces stay in the glyph range but not in the width, so right-aligned lines end at
// their last visible glyph.
TextLine MakeLine(const std::vector<ShapedGlyph>& glyphs, uint32_t textSize, uint32_t first, uint32_t end) {
  TextLine line;
  line.firstGlyph = first;
  line.glyphCount = end - first;
  line.firstByte = first < glyphs.size() ? glyphs[first].cluster : textSize;
  line.endByte = end < glyphs.size() ? glyphs[end].cluster : textSize;
  uint32_t visible = end;
  while (visible > first && glyphs[visible - 1].space) --visible;
  for (uint32_t i = first; i < visible; ++i) line.width += glyphs[i].advance;
  return line;
}

}  // namespace

void BreakLines(const std::vector<ShapedGlyph>& glyphs, uint32_t textSize, float maxWidth,
                std::vector<TextLine>& lines) {
  lines.clear();
  const auto count = static_cast<uint32_t>(glyphs.size());
  uint32_t start = 0;
  // The glyph after the line's last space, where a break between words falls; `start` when none.
  uint32_t afterSpace = 0;
  float width = 0;  // of [start, i), trailing spaces included
  for (uint32_t i = 0; i < count; ++i) {
    const ShapedGlyph& glyph = glyphs[i];
    if (glyph.newline) {
      lines.push_back(MakeLine(glyphs, textSize, start, i));
      start = afterSpace = i + 1;
      width = 0;
      continue;
    }
    // Spaces may hang past the edge and never force a break. `i > start` leaves at least one glyph
    // on a line, however narrow the room.
    if (maxWidth >= 0 && !glyph.space && i > start && width + glyph.advance > maxWidth + kSlack) {
      const uint32_t at = afterSpace > start ? afterSpace : i;
      lines.push_back(MakeLine(glyphs, textSize, start, at));
      start = afterSpace = at;
      width = 0;
      // Measures the part of the word carried over. With glyphs 10 wide and a limit of 45, "ab
      // cde" overflows at d, breaks after the space and restarts with c's 10.
      for (uint32_t k = start; k < i; ++k) width += glyphs[k].advance;
      // The rest of the word may still be too wide: then it breaks before this glyph.
      if (i > start && width + glyph.advance > maxWidth + kSlack) {
        lines.push_back(MakeLine(glyphs, textSize, start, i));
        start = afterSpace = i;
        width = 0;
      }
    }
    width += glyph.advance;
    if (glyph.space) afterSpace = i + 1;
  }
  // Added even when empty, so an empty text has one line and a text ending in a newline has a
  // blank last one.
  lines.push_back(MakeLine(glyphs, textSize, start, count));
}

float BlockHeight(const LineMetrics& metrics, size_t lines) {
  if (lines == 0) return 0;
  return metrics.ascender - metrics.descender + static_cast<float>(lines - 1) * metrics.advance;
}

// With those metrics a height of 100 keeps two lines (82). The result is 0 when not even the first
// fits.
size_t LinesThatFit(const LineMetrics& metrics, size_t lines, float height) {
  size_t fit = 0;
  while (fit < lines && BlockHeight(metrics, fit + 1) <= height + kSlack) ++fit;
  return fit;
}

void PlaceLines(std::vector<TextLine>& lines, const LineMetrics& metrics, const Rect& area, float alignX,
                float alignY) {
  const float block = BlockHeight(metrics, lines.size());
  // alignY 0 puts the block at the top and 1 at the bottom. A block taller than the area makes the
  // difference negative, so a centred one sticks out equally above and below.
  const float top = area.y + area.height - (area.height - block) * alignY;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine& line = lines[i];
    line.origin = {area.x + (area.width - line.width) * alignX,
                   top - metrics.ascender - static_cast<float>(i) * metrics.advance};
  }
}

}  // namespace Engine

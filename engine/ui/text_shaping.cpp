/*
 * Turns UTF-8 text into one flat glyph list. ShapeText splits at each '\n' and hands every stretch
 * between them to ShapeParagraph, which appends its glyphs; ShapeText then adds a marker glyph for
 * the '\n' itself. Both go through the one HarfBuzz buffer held by the faces, so it is emptied
 * before each paragraph.
 */
#include "engine/ui/text_shaping.h"

#include <algorithm>

#include "engine/ui/font_faces.h"

namespace Engine {
namespace {

void ShapeParagraph(Font::Faces& faces, FontSize& size, std::string_view text, size_t begin, size_t end,
                    std::vector<ShapedGlyph>& glyphs) {
  if (begin == end) return;
  hb_buffer_t* buffer = faces.buffer;
  hb_buffer_clear_contents(buffer);
  // The whole text is the context, so that shaping at a paragraph's edges sees its neighbours.
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                     static_cast<int>(end - begin));
  // Clearing the buffer also dropped its script, direction and language, and shaping needs them
  // set.
  hb_buffer_guess_segment_properties(buffer);
  static const hb_feature_t kKerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(size.shaper, buffer, &kKerning, 1);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph glyph;
    glyph.id = infos[i].codepoint;
    // Clusters count from the start of the whole text, not of the paragraph, so they index `text`
    // directly.
    glyph.cluster = infos[i].cluster;
    // Positions are in 1/64 pixel: 640 becomes 10.
    glyph.advance = static_cast<float>(positions[i].x_advance) / 64;
    glyph.offsetX = static_cast<float>(positions[i].x_offset) / 64;
    glyph.offsetY = static_cast<float>(positions[i].y_offset) / 64;
    glyph.space = glyph.cluster < text.size() && text[glyph.cluster] == ' ';
    glyphs.push_back(glyph);
  }
}

}  // namespace

void ShapeText(Font::Faces& faces, FontSize& size, std::string_view text, std::vector<ShapedGlyph>& glyphs) {
  glyphs.clear();
  size_t begin = 0;
  for (;;) {
    // "a\n\nb" gives the ranges [0,1), [2,2) and [3,4), with markers at bytes 1 and 2. Without a
    // further '\n', find returns npos and min turns it into the text's end.
    const size_t end = std::min(text.find('\n', begin), text.size());
    ShapeParagraph(faces, size, text, begin, end, glyphs);
    if (end == text.size()) break;
    ShapedGlyph newline;
    newline.cluster = static_cast<uint32_t>(end);
    newline.newline = true;
    glyphs.push_back(newline);
    begin = end + 1;
  }
}

}  // namespace Engine

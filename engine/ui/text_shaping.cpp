#include "engine/ui/text_shaping.h"

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/ui/font_faces.h"

namespace Engine {
namespace {

/// Whether `code` continues the character before it for HarfBuzz's mark placement: a combining
/// mark, or a format character (a zero-width non-joiner, a soft hyphen) that the placement looks
/// past on its way back to the base.
bool ExtendsTheCharacterBefore(hb_unicode_funcs_t* unicode, char32_t code) {
  switch (hb_unicode_general_category(unicode, code)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

/// Adds the characters [begin, end) of `text` to `buffer`, each cluster its byte offset in `text`,
/// leaving out of each run of marks past its first kMaxMarksInARun.
void AddParagraph(hb_buffer_t* buffer, std::string_view text, size_t begin, size_t end) {
  hb_unicode_funcs_t* unicode = hb_buffer_get_unicode_funcs(buffer);
  // The whole text is the context, so that shaping at a paragraph's edges sees its neighbours.
  const auto add = [&](size_t from, size_t to) {
    if (from < to)
      hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(from),
                         static_cast<int>(to - from));
  };
  size_t kept = begin;  // where the characters not yet added begin
  int marks = 0;        // in the run ending here
  for (size_t at = begin; at < end;) {
    const Utf8Character character = DecodeUtf8(text.substr(at, end - at));
    const size_t next = at + character.length;
    marks = ExtendsTheCharacterBefore(unicode, character.code) ? marks + 1 : 0;
    if (marks > kMaxMarksInARun) {
      add(kept, at);
      kept = next;
    }
    at = next;
  }
  add(kept, end);
}

void ShapeParagraph(Font::Faces& faces, FontSize& size, std::string_view text, size_t begin, size_t end,
                    std::vector<ShapedGlyph>& glyphs) {
  if (begin == end) return;
  hb_buffer_t* buffer = faces.buffer;
  hb_buffer_clear_contents(buffer);
  AddParagraph(buffer, text, begin, end);
  hb_buffer_guess_segment_properties(buffer);
  static const hb_feature_t kKerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(size.shaper, buffer, &kKerning, 1);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph glyph;
    glyph.id = infos[i].codepoint;
    glyph.cluster = infos[i].cluster;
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

/*
 * Lays text out in screen pixels and hands back mesh and line data in canvas units. Lay is the
 * shared step: it picks a face size, shapes the text into `glyphs_` and breaks it into lines, for
 * measuring (into `measured_`) and for building (into `lines_`). Populate optionally searches for
 * the best size, lays out once more, places the lines and emits a quad for each visible glyph.
 * ContentChanged compares the present inputs with those it last saw.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/ui/font_faces.h"
#include "engine/ui/glyph_atlas.h"

namespace Engine {
namespace {

// Past this a single glyph outgrows any sensible atlas share.
constexpr int kLargestPixels = 1024;

/// `value` rounded to a whole number in [1, kLargestPixels] (1 for NaN).
int Whole(float value) {
  // The upper limit is tested before the cast, since converting a float too large for an int is
  // undefined.
  const float whole = std::round(value);
  if (whole >= kLargestPixels) return kLargestPixels;
  return whole >= 1 ? static_cast<int>(whole) : 1;
}

UiVertex GlyphCorner(float x, float y, float u, float v) {
  UiVertex vertex;
  vertex.position = {x, y, 0};
  vertex.uv = {u, v};
  vertex.shading = UiShading::Glyph;
  return vertex;
}

}  // namespace

void Text::SetText(std::string_view value) {
  if (text != value) text.assign(value);
}

float Text::UsedFontSize() const { return usedSize_; }

Font::Faces* Text::Faces() {
  Font* asset = font.Get();
  if (asset && asset->GetFaces().IsOpen()) return &asset->GetFaces();
  if (!reportedMissingFont_) {
    reportedMissingFont_ = true;
    Log::Error("Text on '" + GetEntity().GetName() + "': " + (asset ? "its font has no file loaded" : "no font") +
                   "; it draws nothing",
               GetEntity().GetName());
  }
  return nullptr;
}

LineMetrics Text::Metrics(const FontSize& size) const {
  return {size.ascender, size.descender, size.lineHeight * lineSpacing};
}

// `size` is in canvas units but `maxWidth` in pixels. Size 36 at scale 1.25 uses a 45 pixel face.
// Each call overwrites `glyphs_`, which the lines index into, so lines must be used with the
// glyphs of their own call.
FontSize& Text::Lay(Font::Faces& faces, float size, float scale, float maxWidth, std::vector<TextLine>& lines) {
  FontSize& face = faces.AtPixels(Whole(size * scale));
  ShapeText(faces, face, text, glyphs_);
  BreakLines(glyphs_, static_cast<uint32_t>(text.size()), wrapping ? maxWidth : -1, lines);
  return face;
}

// The width test matters even after breaking: with wrapping off, a line can be as long as the text
// makes it.
bool Text::Fits(Font::Faces& faces, float size, float scale, const Rect& area) {
  const FontSize& face = Lay(faces, size, scale, area.width, measured_);
  if (BlockHeight(Metrics(face), measured_.size()) > area.height) return false;
  return std::all_of(measured_.begin(), measured_.end(),
                     [&](const TextLine& line) { return line.width <= area.width; });
}

// Measures at `fontSize` even when `bestFit` is on. A `width` of 0 is a real limit; only a
// negative one means unbounded.
Vector2 Text::GetPreferredSize(float width) {
  Font::Faces* faces = Faces();
  if (!faces || !(fontSize > 0)) return {};
  const float scale = CanvasScale();
  const FontSize& face = Lay(*faces, fontSize, scale, width >= 0 ? width * scale : -1, measured_);
  float widest = 0;
  for (const TextLine& line : measured_) widest = std::max(widest, line.width);
  return {widest / scale, BlockHeight(Metrics(face), measured_.size()) / scale};
}

Text::Inputs Text::Current() const {
  return {font.Id(),     fontSize,  minSize,          maxSize,  lineSpacing,
          CanvasScale(), alignment, verticalOverflow, wrapping, bestFit};
}

// Asking consumes the change: the inputs are stored here, so a second call with nothing altered
// returns false. The text is compared apart from Inputs, so the string is copied only after a
// change.
bool Text::ContentChanged() {
  const Inputs now = Current();
  if (now == last_ && text == lastText_) return false;
  last_ = now;
  lastText_ = text;
  return true;
}

void Text::Populate(UiMesh& mesh, const Rect& rect) {
  lines_.clear();
  usedSize_ = fontSize;
  Font::Faces* faces = Faces();
  if (!faces) return;
  const float scale = CanvasScale();
  // The width is held at 0 or more because Lay takes a negative width as no limit.
  const Rect area{rect.x * scale, rect.y * scale, std::max(rect.width, 0.0f) * scale, rect.height * scale};
  if (bestFit) {
    // Fitting shrinks as the size grows, so the largest fitting whole size is found by halving.
    int low = Whole(std::ceil(minSize)), high = Whole(std::floor(maxSize));
    // The smallest size is the fallback when none fits, or when the range is empty.
    usedSize_ = static_cast<float>(low);
    // If 30 is the largest fit in 10 to 72, the sizes tried are 41, 25, 33, 29, 31 and 30.
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      if (Fits(*faces, static_cast<float>(middle), scale, area)) {
        usedSize_ = static_cast<float>(middle);
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }
  // Written as a negation so that NaN is turned away along with 0 and negative sizes.
  if (!(usedSize_ > 0)) return;
  // Needed after a best fit too: the last size tried may not be the one chosen, and `glyphs_`
  // still holds that trial.
  FontSize& face = Lay(*faces, usedSize_, scale, area.width, lines_);
  const LineMetrics metrics = Metrics(face);
  // Lines are dropped before placing, so the alignment counts only those that remain.
  if (verticalOverflow == Overflow::Truncate) lines_.resize(LinesThatFit(metrics, lines_.size(), area.height));
  // Relies on TextAnchor running row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives
  // 0.5 across and 7 / 3 = 2 gives 1 down.
  const auto anchor = static_cast<int>(alignment);
  PlaceLines(lines_, metrics, area, static_cast<float>(anchor % 3) / 2, static_cast<float>(anchor / 3) / 2);

  GlyphAtlas& atlas = GetWorld().GetService<GlyphAtlas>();
  for (TextLine& line : lines_) {
    // Glyphs start on whole pixels, so that their texels meet the screen's one to one.
    const float baseline = std::round(line.origin.y);
    // The pen keeps its fraction and only each glyph's position is rounded, so rounding errors do
    // not build up along the line.
    float penX = line.origin.x;
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const ShapedGlyph& shaped = glyphs_[i];
      const FontGlyph& glyph = faces->Glyph(face, shaped.id, atlas);
      // A glyph with no picture, such as a space, adds no quad but still advances the pen.
      if (glyph.atlas.width > 0) {
        const float left = (std::round(penX + shaped.offsetX) + glyph.left) / scale;
        const float top = (baseline + std::round(shaped.offsetY) + glyph.top) / scale;
        // One texel covers one screen pixel, so the atlas rectangle gives both the quad's size and
        // its uv; y grows upwards.
        const float right = left + glyph.atlas.width / scale, bottom = top - glyph.atlas.height / scale;
        const Rect& uv = glyph.atlas;
        const UiVertex corners[4] = {GlyphCorner(left, bottom, uv.x, uv.y),
                                     GlyphCorner(left, top, uv.x, uv.y + uv.height),
                                     GlyphCorner(right, top, uv.x + uv.width, uv.y + uv.height),
                                     GlyphCorner(right, bottom, uv.x + uv.width, uv.y)};
        mesh.AddQuad(corners);
      }
      penX += shaped.advance;
    }
    // Converted only after the glyph loop, which needs the origin in pixels; Lines() then reports
    // canvas units.
    line.origin = {line.origin.x / scale, line.origin.y / scale};
    line.width /= scale;
  }
}

ENGINE_REFLECT(Engine::Text, Engine::Graphic) {
  type.Field("text", &Text::text);
  type.Field("font", &Text::font);
  type.Field("fontSize", &Text::fontSize);
  type.Field("alignment", &Text::alignment);
  type.Field("wrapping", &Text::wrapping);
  type.Field("verticalOverflow", &Text::verticalOverflow);
  type.Field("bestFit", &Text::bestFit);
  type.Field("minSize", &Text::minSize);
  type.Field("maxSize", &Text::maxSize);
  type.Field("lineSpacing", &Text::lineSpacing);
  type.Method("SetText", &Text::SetText);
}

}  // namespace Engine

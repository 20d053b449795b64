#pragma once
// Text: a label drawn with a font asset (a TrueType file rasterised by FreeType into the glyph
// atlas and shaped by HarfBuzz: kerning and ligatures, one script a run). The text is laid out in
// the element's rectangle: wrapped at word boundaries (or not), aligned by `alignment`, and lines
// beyond the rectangle's height either drawn (overflow) or dropped (truncate). With `bestFit`
// the largest size in [minSize, maxSize] (steps of 1) whose layout fits is used instead of
// `fontSize`. Glyphs are rasterised at the size they cover on the screen (font size x the
// canvas's scale), so text is crisp at any window size.
//
// Setting the text to what it already is does no work: the mesh is rebuilt only when the text,
// the font, a size or the layout settings change (the canvas's scale among them: a resized window
// rasterises again). Malformed UTF-8 draws as replacement characters; a label without a loaded
// font draws nothing and logs that once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text : public Graphic {
 public:
  enum class Overflow { Overflow = 0, Truncate = 1 };

  /// UTF-8.
  std::string text;
  Ref<Font> font;
  /// The em size in canvas units; lines are the font's line height apart (about 1.16 em for
  /// DejaVu Sans) times `lineSpacing`.
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrapping = true;
  Overflow verticalOverflow = Overflow::Overflow;
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 72;
  float lineSpacing = 1;

  /// Sets the text; the same text again changes nothing.
  void SetText(std::string_view value);
  const std::string& GetText() const { return text; }

  /// The size the text needs at `fontSize`: its widest line and its lines' height, with lines
  /// wrapped at `width` when wrapping (unbounded by default).
  Vector2 GetPreferredSize(float width = -1);
  /// The size used at the last build (fontSize, or the best fit's).
  float UsedFontSize() const;

  /// The lines of the last build, their origins and widths in the element's space (for tests and
  /// carets).
  const std::vector<TextLine>& Lines() const { return lines_; }

  const Texture* MainTexture() const override { return nullptr; }
  void Populate(UiMesh& mesh, const Rect& rect) override;
  bool ContentChanged() override;

 private:
  /// The open font's faces; null (and an error logged once) without one.
  Font::Faces* Faces();
  /// Shapes the text at `size` canvas units and breaks it into `lines` at `maxWidth` pixels (below
  /// 0: at '\n' only).
  FontSize& Lay(Font::Faces& faces, float size, float scale, float maxWidth, std::vector<TextLine>& lines);
  bool Fits(Font::Faces& faces, float size, float scale, const Rect& area);
  LineMetrics Metrics(const FontSize& size) const;

  struct Inputs {
    ObjectId font;
    float fontSize = 0, minSize = 0, maxSize = 0, lineSpacing = 0, scale = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Overflow verticalOverflow = Overflow::Overflow;
    bool wrapping = false, bestFit = false;
    bool operator==(const Inputs&) const = default;
  };
  Inputs Current() const;
  Inputs last_;
  std::string lastText_;
  std::vector<ShapedGlyph> glyphs_;
  std::vector<TextLine> lines_, measured_;
  float usedSize_ = 0;
  bool reportedMissingFont_ = false;
};

}  // namespace Engine

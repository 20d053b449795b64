/*
 * Follows labels from their text and rect through UiSystem's Refresh to the results: lines, quads
 * and atlas texels. Expected line widths are measured on probe labels with the same font, while
 * expected heights come from the fixed metrics below. Lines and meshes are read after a Refresh,
 * since that is what brings them up to date with the fields a test has changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_shaping.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// DejaVu Sans at 40 pixels, as FreeType rounds its metrics to whole pixels.
constexpr float kSize = 40, kAscender = 38, kDescender = -10, kLineHeight = 47;

// Members initialise in declaration order, and both the font and the canvas are made from the
// world, so `world` must stay first. GoogleTest builds a new fixture for each test, so no labels
// or glyphs carry over between tests.
struct TextFixture : ::testing::Test {
  World world{WorldOptions{std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  Font* font = world.Assets().Load<Font>("fonts/dejavu_sans.asset.json");
  Canvas& canvas = MakeCanvas();

  // Runs as the initialiser of `canvas`, so it must not touch that member, which is not bound yet.
  Canvas& MakeCanvas() {
    SetScreen(1080, 1920);  // the reference resolution: one pixel a canvas unit
    Entity& root = world.CreateEntity("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>();
    return root.AddComponent<Canvas>();
  }
  void SetScreen(int width, int height) {
    world.GetService<Screen>().width = width;
    world.GetService<Screen>().height = height;
  }
  /// A label of `width` x `height` at the canvas's centre.
  Text& Label(const std::string& value, float width, float height) {
    Entity& e = world.CreateEntity("Label");
    e.GetTransform().SetParent(&canvas.GetTransform(), false);
    RectTransform& rect = e.AddComponent<RectTransform>();
    rect.sizeDelta = {width, height};
    Text& text = e.AddComponent<Text>();
    text.font = font;
    text.fontSize = kSize;
    text.text = value;
    return text;
  }
  void Refresh() { world.GetService<UiSystem>().Refresh(); }
  // Cuts out the half-open byte range [firstByte, endByte) and drops trailing spaces, so an
  // expected line need not say whether the spaces at a break belong to it.
  static std::string LineText(const Text& text, const TextLine& line) {
    std::string part = text.text.substr(line.firstByte, line.endByte - line.firstByte);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    return part;
  }
  // Measures a throwaway label without giving a wrap width. The result holds only for labels at
  // kSize. The probe is destroyed at once so that it does not join the next Refresh.
  float Width(const std::string& value) {
    Text& probe = Label(value, 100, 100);
    const float width = probe.GetPreferredSize().x;
    world.DestroyImmediate(probe.GetEntity());
    return width;
  }
};

TEST_F(TextFixture, MeasuringWidensWithTheTextKernsPairsAndStacksLines) {
  ASSERT_NE(font, nullptr);
  const float a = Width("A"), v = Width("V"), av = Width("AV");
  EXPECT_GT(a, 0);
  EXPECT_LT(av, a + v - 1);  // kerned
  EXPECT_GT(Width("Hello world"), Width("Hello") + Width(" ") / 2);
  Text& label = Label("one\ntwo", 100, 100);
  // Two lines take one ascender-to-descender span plus one line step: 38 + 10 + 47 = 95.
  EXPECT_NEAR(label.GetPreferredSize().y, kAscender - kDescender + kLineHeight, 0.01f);
  // Wrapped at a width, the widest line is no wider than it.
  label.text = "one two three";
  // The extra unit keeps rounding from pushing "two" onto the next line.
  const Vector2 wrapped = label.GetPreferredSize(Width("one two") + 1);
  EXPECT_LE(wrapped.x, Width("one two") + 1);
  EXPECT_NEAR(wrapped.y, kAscender - kDescender + kLineHeight, 0.01f);
}

TEST_F(TextFixture, LinesBreakAtSpacesAndNewlinesAndAlignInTheirRect) {
  const float twoWords = Width("one two") + 2;
  // `lines` holds the expected text without trailing spaces. Blank lines count, and empty text
  // still gives one line, so front() and back() are valid in the loop below.
  struct Case {
    const char* text;
    float width;
    TextAnchor anchor;
    bool wrapping;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", twoWords, TextAnchor::UpperLeft, true, {"one two", "three"}},
      {"one two three", twoWords, TextAnchor::MiddleCenter, true, {"one two", "three"}},
      {"one two three", twoWords, TextAnchor::LowerRight, true, {"one two", "three"}},
      {"one   two", twoWords, TextAnchor::UpperRight, true, {"one", "two"}},
      {"one two three", twoWords, TextAnchor::LowerLeft, false, {"one two three"}},
      {"a\n\nb c", 400, TextAnchor::MiddleRight, true, {"a", "", "b c"}},
      {"", 400, TextAnchor::UpperCenter, true, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" anchor " << static_cast<int>(c.anchor));
    Text& label = Label(c.text, c.width, 300);
    label.alignment = c.anchor;
    label.wrapping = c.wrapping;
    Refresh();
    const Rect rect = label.GetRectTransform().rect();
    const std::vector<TextLine>& lines = label.Lines();
    // Stops here on a mismatch, because the loop below indexes both lists with the same `i`.
    ASSERT_EQ(lines.size(), c.lines.size());
    const auto anchor = static_cast<int>(c.anchor);
    // Anchors count row by row through a 3 x 3 grid from the upper left. MiddleRight is 5: 5 % 3 =
    // 2 gives alignX 1, and the integer division 5 / 3 = 1 gives alignY 0.5.
    const float alignX = static_cast<float>(anchor % 3) / 2, alignY = static_cast<float>(anchor / 3) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(LineText(label, lines[i]), c.lines[i]) << "line " << i;
      EXPECT_NEAR(lines[i].width, c.lines[i].empty() ? 0 : Width(c.lines[i]), 0.01f);
      // The space left over beside the line is shared out by alignX: none of it goes to the left
      // at 0, half at 0.5, all at 1.
      EXPECT_NEAR(lines[i].origin.x, rect.x + (rect.width - lines[i].width) * alignX, 0.01f);
      EXPECT_NEAR(lines[i].origin.y, lines[0].origin.y - static_cast<float>(i) * kLineHeight, 0.01f);
    }
    const float top = lines.front().origin.y + kAscender, bottom = lines.back().origin.y + kDescender;
    // y grows upwards, so the rect's top is y + height. Two lines are 95 high and leave 205 of the
    // 300 free: an upper anchor puts none of that above the text, a middle one 102.5, a lower one
    // 205.
    const float expectedTop = rect.y + rect.height - (rect.height - (top - bottom)) * alignY;
    EXPECT_NEAR(top, expectedTop, 0.01f);
    world.DestroyImmediate(label.GetEntity());
  }
}

TEST_F(TextFixture, AWordWiderThanItsLineBreaksBetweenGlyphs) {
  const std::string word = "abcdefghijklmnopqrstuvwxyz";
  const float width = Width("abcdefgh") + 1;
  Text& label = Label("x " + word, width, 300);
  Refresh();
  const std::vector<TextLine>& lines = label.Lines();
  // One line for "x" and at least two for the word, as only about eight of its letters fit across.
  ASSERT_GE(lines.size(), 3u);
  // The long word starts on a line of its own before it is split, rather than filling up the line
  // after "x".
  EXPECT_EQ(LineText(label, lines[0]), "x");
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].width, width);
    EXPECT_FALSE(LineText(label, lines[i]).empty());
    joined += LineText(label, lines[i]);
  }
  // Joining the pieces gives the word back, so no letter is lost or repeated at a break.
  EXPECT_EQ(joined, word);
}

TEST_F(TextFixture, BestFitUsesTheLargestWholeSizeThatFits) {
  Text& label = Label("Best fit for a label", 400, 120);
  label.bestFit = true;
  label.minSize = 10;
  label.maxSize = 200;
  Refresh();
  const float used = label.UsedFontSize();
  // Strictly between the limits, so the size was found by fitting and not by clamping, and used +
  // 1 is still a permitted size.
  ASSERT_GT(used, 10);
  ASSERT_LT(used, 200);
  EXPECT_EQ(used, std::floor(used));
  // Sets fontSize on the label itself and measures with the text wrapped at the rect's width of
  // 400.
  const auto fits = [&](float size) {
    label.fontSize = size;
    const Vector2 needed = label.GetPreferredSize(400);
    return needed.x <= 400 && needed.y <= 120;
  };
  EXPECT_TRUE(fits(used));
  EXPECT_FALSE(fits(used + 1));

  // When even the smallest size does not fit, the smallest is used.
  label.text = std::string(200, 'W');
  // Without wrapping the 200 letters share one line, which leaves each W only 2 of the 400 units.
  label.wrapping = false;
  Refresh();
  EXPECT_EQ(label.UsedFontSize(), 10);
}

TEST_F(TextFixture, TruncateDropsTheLinesThatDoNotFit) {
  // Room for two lines and a little.
  Text& label = Label("1\n2\n3\n4", 300, kAscender - kDescender + kLineHeight + 5);
  Refresh();
  EXPECT_EQ(label.Lines().size(), 4u);
  // Four digits at four vertices each. Lines past the rect's edge are still drawn until Truncate
  // is set.
  EXPECT_EQ(label.PlacedMesh().vertices.size(), 16u);
  label.verticalOverflow = Text::Overflow::Truncate;
  Refresh();
  ASSERT_EQ(label.Lines().size(), 2u);
  EXPECT_EQ(LineText(label, label.Lines()[1]), "2");
  EXPECT_EQ(label.PlacedMesh().vertices.size(), 8u);
}

TEST_F(TextFixture, TheSameTextAgainRebuildsNothing) {
  Text& label = Label("Score 10", 400, 100);
  Refresh();
  // Taken after the first Refresh, so the label's initial build is not counted.
  const uint64_t built = canvas.Rebuilds();
  label.SetText("Score 10");
  Refresh();
  EXPECT_EQ(canvas.Rebuilds(), built);
  label.SetText("Score 11");
  Refresh();
  EXPECT_EQ(canvas.Rebuilds(), built + 1);
  // No setter runs here, so the change has to be noticed during Refresh.
  label.lineSpacing = 2;  // as a clip writes a field
  Refresh();
  EXPECT_EQ(canvas.Rebuilds(), built + 2);
}

TEST_F(TextFixture, GlyphQuadsSampleTheirCoverageInAtlasTexels) {
  Text& label = Label("I", 400, 100);
  Refresh();
  const UiMesh& mesh = label.PlacedMesh();
  ASSERT_EQ(mesh.vertices.size(), 4u);
  const GlyphAtlas& atlas = world.GetService<GlyphAtlas>();
  float coverage = 0;
  // Vertices 0 and 2 are opposite corners of the quad, with the lower position and uv at 0.
  const UiVertex &low = mesh.vertices[0], &high = mesh.vertices[2];
  EXPECT_EQ(low.shading, UiShading::Glyph);
  // The quad is as many canvas units as the glyph is texels (one pixel a unit here).
  EXPECT_NEAR(high.position.x - low.position.x, high.uv.x - low.uv.x, 1e-3f);
  EXPECT_NEAR(high.position.y - low.position.y, high.uv.y - low.uv.y, 1e-3f);
  for (int y = static_cast<int>(low.uv.y); y < static_cast<int>(high.uv.y); ++y)
    for (int x = static_cast<int>(low.uv.x); x < static_cast<int>(high.uv.x); ++x)
      coverage += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)];
  // An "I" is a solid bar: most of its box is covered.
  EXPECT_GT(coverage / ((high.uv.x - low.uv.x) * (high.uv.y - low.uv.y)), 200);
}

TEST_F(TextFixture, AScaleChangeRasterisesAgainAndAGrowingAtlasKeepsOldGlyphs) {
  Text& label = Label("Stage", 400, 100);
  Refresh();
  const GlyphAtlas& atlas = world.GetService<GlyphAtlas>();
  // Vertices and texels are copied because later refreshes change the label's mesh and the atlas
  // behind the reference.
  const std::vector<UiVertex> before = label.PlacedMesh().vertices;
  const std::vector<uint8_t> texels = atlas.Pixels();
  const int width = atlas.Width();
  // The row stride is passed in because the atlas gets wider: the same uv then lies at another
  // index in the pixel array.
  const auto texelsAt = [](const std::vector<uint8_t>& pixels, int stride, const UiVertex& low, const UiVertex& high) {
    std::vector<uint8_t> region;
    for (int y = static_cast<int>(low.uv.y); y < static_cast<int>(high.uv.y); ++y)
      for (int x = static_cast<int>(low.uv.x); x < static_cast<int>(high.uv.x); ++x)
        region.push_back(pixels[static_cast<size_t>(y * stride + x)]);
    return region;
  };

  // Twice the pixels: new, larger glyphs, drawn over the same canvas units.
  SetScreen(2160, 3840);
  const uint64_t version = atlas.Version();
  Refresh();
  EXPECT_GT(atlas.Version(), version);
  const std::vector<UiVertex>& after = label.PlacedMesh().vertices;
  ASSERT_EQ(after.size(), before.size());
  // Glyph boxes are whole texels at either scale, so the doubled width may be off by a little.
  EXPECT_NEAR(after[2].uv.x - after[0].uv.x, 2 * (before[2].uv.x - before[0].uv.x), 2);
  EXPECT_NEAR(after[2].position.x - after[0].position.x, before[2].position.x - before[0].position.x, 1);

  // Large glyphs of every letter fill the first atlas size; the first label's texels stay put.
  Text& big = Label("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 8000, 8000);
  // At two pixels a unit these 62 glyphs are rasterised at 400 pixels.
  big.fontSize = 200;
  Refresh();
  // Without growth the comparison below would prove nothing about moving glyphs to a larger atlas.
  ASSERT_GT(atlas.Width(), width);
  for (size_t q = 0; q < before.size(); q += 4)
    EXPECT_EQ(texelsAt(atlas.Pixels(), atlas.Width(), before[q], before[q + 2]),
              texelsAt(texels, width, before[q], before[q + 2]))
        << "glyph " << q / 4;
}

TEST_F(TextFixture, ARunOfMarksIsCutToTheMostOneCharacterCarriesAndTheTextAfterItIsKept) {
  const auto run = [](const std::string& mark, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += mark;
    return text;
  };
  const std::string acute = "\xCC\x81", zwnj = "\xE2\x80\x8C";
  // Returns how many glyph quads the text draws. It also checks that the single line ends at the
  // text's last byte, so marks left undrawn still count in the line's range.
  const auto quads = [&](const std::string& text) {
    Text& label = Label(text, 800, 400);
    Refresh();
    EXPECT_EQ(label.Lines().size(), 1u);
    EXPECT_EQ(label.Lines().back().endByte, text.size());
    const size_t count = label.PlacedMesh().vertices.size() / 4;
    world.DestroyImmediate(label.GetEntity());
    return count;
  };
  struct Case {
    const char* what;
    std::string text, asShaped;
  };
  // Each text is paired with one already cut to the limit, so no glyph count is written down.
  // Non-joiners count towards a run as accents do: 1,000 pairs are cut to kMaxMarksInARun / 2
  // pairs. Every new letter starts a new run.
  const Case cases[] = {
      {"2,000 accents on one letter", "a" + run(acute, 2000) + "b", "a" + run(acute, kMaxMarksInARun) + "b"},
      {"accents and non-joiners in turn", "a" + run(acute + zwnj, 1000) + "b",
       "a" + run(acute + zwnj, kMaxMarksInARun / 2) + "b"},
      {"runs on several letters, each cut", run("e" + run(acute, 40), 3), run("e" + run(acute, kMaxMarksInARun), 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(quads(c.text), quads(c.asShaped));
  }
  // One mark fewer must draw exactly one quad fewer, which shows that the last permitted mark is
  // not cut as well.
  EXPECT_EQ(quads("e" + run(acute, kMaxMarksInARun)), quads("e" + run(acute, kMaxMarksInARun - 1)) + 1)
      << "a run of the most is drawn whole";
}

TEST_F(TextFixture, MalformedUtf8IsDrawnWithReplacementsAndAMissingFontIsReportedOnce) {
  // FF and FE never occur in UTF-8, C3 lacks its second byte, and the text ends two bytes into a
  // three-byte sequence.
  Text& label = Label(std::string("ok \xff\xfe z \xc3") + "\xe2\x82", 400, 100);
  Refresh();
  ASSERT_EQ(label.Lines().size(), 1u);
  EXPECT_GE(label.PlacedMesh().vertices.size(), 4u * 4);  // o, k, z and a replacement at least

  LogCapture log;
  Log::SetConsoleEnabled(false);
  Text& orphan = Label("no font", 400, 100);
  // Named before the Refresh, because the error is expected to contain the entity's name.
  orphan.GetEntity().SetName("Orphan");
  orphan.font = nullptr;
  Refresh();
  // Changing the text gives the label a reason to be built again, so a single error shows the
  // report is not repeated.
  orphan.SetText("still none");
  Refresh();
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Orphan"));
  EXPECT_TRUE(orphan.PlacedMesh().vertices.empty());
}

}  // namespace
}  // namespace Engine

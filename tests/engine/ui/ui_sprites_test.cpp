// The shipped UI sprites: each SVG of assets/ui/art has its PNG at the size the SVG states (so a
// PNG is not stale after a resize), each PNG its asset file, and each asset loads through the
// registry with borders that slice its picture cleanly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "engine/core/asset_registry.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(STILLRUN_SOURCE_DIR) / "assets";
const fs::path kArt = kAssets / "ui/art";
const fs::path kSprites = kAssets / "ui/sprites";

/// The names of the files in `folder` that end with `suffix`, without it.
std::set<std::string> NamesEndingWith(const fs::path& folder, const std::string& suffix) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.size() > suffix.size() && file.ends_with(suffix))
      names.insert(file.substr(0, file.size() - suffix.size()));
  }
  return names;
}

/// The pixel size in the `width` or `height` attribute of the file's <svg> element; -1 without one.
int SvgAttribute(const fs::path& svg, const std::string& attribute) {
  std::ifstream file(svg);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::smatch element, value;
  if (!std::regex_search(text, element, std::regex("<svg[^>]*>"))) return -1;
  const std::string tag = element.str();
  if (!std::regex_search(tag, value, std::regex("\\s" + attribute + "=\"([0-9]+)\""))) return -1;
  return std::atoi(value[1].str().c_str());
}

TEST(UiSprites, EverySvgHasItsPngAtTheSvgsSizeAndEveryPngItsSvgAndItsAsset) {
  const std::set<std::string> svgs = NamesEndingWith(kArt, ".svg");
  const std::set<std::string> pngs = NamesEndingWith(kSprites, ".png");
  const std::set<std::string> assets = NamesEndingWith(kSprites, ".asset.json");
  ASSERT_FALSE(svgs.empty());
  EXPECT_EQ(pngs, svgs) << "run scripts/make-ui-sprites";
  EXPECT_EQ(assets, pngs);
  for (const std::string& name : svgs) {
    SCOPED_TRACE(name);
    const int width = SvgAttribute(kArt / (name + ".svg"), "width");
    const int height = SvgAttribute(kArt / (name + ".svg"), "height");
    ASSERT_GT(width, 0) << "the <svg> element states its width in pixels";
    ASSERT_GT(height, 0) << "the <svg> element states its height in pixels";
    if (!pngs.contains(name)) continue;
    auto png = Texture::FromPng(kSprites / (name + ".png"));
    ASSERT_TRUE(png.has_value()) << png.error().message;
    EXPECT_EQ(png.value().width, width) << "run scripts/make-ui-sprites";
    EXPECT_EQ(png.value().height, height) << "run scripts/make-ui-sprites";
  }
}

/// Whether two premultiplied pixels differ by at most one step in every channel.
bool Same(const Texture& t, int x0, int y0, int x1, int y1) {
  for (int c = 0; c < 4; ++c) {
    const int a = t.rgba[(static_cast<size_t>(y0) * t.width + x0) * 4 + c];
    const int b = t.rgba[(static_cast<size_t>(y1) * t.width + x1) * 4 + c];
    if (std::abs(a - b) > 1) return false;
  }
  return true;
}

// A slice stretches its middle columns sideways and its middle rows up and down, so every middle
// column must equal the first one and every middle row the first one; a border that stops short of
// a rounded corner breaks this, and the stretched corner would smear.
TEST(UiSprites, EverySpriteAssetLoadsItsPictureWithBordersThatSliceItCleanly) {
  World world{WorldOptions{kAssets}};
  for (const std::string& name : NamesEndingWith(kSprites, ".asset.json")) {
    SCOPED_TRACE(name);
    auto loaded = world.Assets().Load("ui/sprites/" + name + ".asset.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    ASSERT_EQ(&loaded.value()->GetType(), &TypeOf<Sprite>());
    const Sprite& sprite = *static_cast<Sprite*>(loaded.value());
    EXPECT_EQ(sprite.texture, "ui/sprites/" + name + ".png");
    const Texture& pixels = sprite.GetTexture();
    ASSERT_GT(pixels.width, 0);
    ASSERT_GT(pixels.height, 0);
    ASSERT_EQ(pixels.rgba.size(), static_cast<size_t>(pixels.width) * pixels.height * 4);
    if (sprite.border.IsZero()) continue;

    const SpriteBorder& b = sprite.border;
    // Rows are stored bottom first, as the bottom border counts them.
    const int left = static_cast<int>(b.left), right = pixels.width - static_cast<int>(b.right);
    const int bottom = static_cast<int>(b.bottom), top = pixels.height - static_cast<int>(b.top);
    ASSERT_LT(left, right) << "the borders leave middle columns to stretch";
    ASSERT_LT(bottom, top) << "the borders leave middle rows to stretch";
    int unevenColumns = 0, unevenRows = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = left + 1; x < right; ++x) unevenColumns += !Same(pixels, x, y, left, y);
    for (int x = 0; x < pixels.width; ++x)
      for (int y = bottom + 1; y < top; ++y) unevenRows += !Same(pixels, x, y, x, bottom);
    EXPECT_EQ(unevenColumns, 0) << "pixels of the middle columns that differ from the first one";
    EXPECT_EQ(unevenRows, 0) << "pixels of the middle rows that differ from the first one";
  }
}

}  // namespace
}  // namespace Engine

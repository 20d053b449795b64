// RawImage: draws nothing until it is handed a texture, then the texture over its rectangle (or
// with the texture's aspect kept), and builds again when the texture's pixels change.

#include "engine/ui/raw_image.h"

#include <gtest/gtest.h>

#include "engine/ui/texture.h"
#include "tests/engine/ui/ui_test_context.h"

namespace Engine::Testing {
namespace {

using RawImageTest = UiTestContext;

TEST_F(RawImageTest, DrawsItsTextureOnlyOnceHandedOneKeepsItsAspectAndRebuildsOnANewVersion) {
  Canvas& canvas = MakeCanvas(1080, 1920);
  RawImage& image = Element(canvas, "Video", {100, 100}).GetEntity().AddComponent<RawImage>();
  Frame();
  EXPECT_TRUE(image.PlacedMesh().vertices.empty()) << "no texture: nothing drawn";

  Texture texture{200, 100, std::vector<uint8_t>(200 * 100 * 4, 255), Texture::NewId(), 0};
  image.SetTexture(&texture);
  Frame();
  ASSERT_EQ(image.PlacedMesh().vertices.size(), 4u);
  EXPECT_EQ(image.MainTexture(), &texture);
  EXPECT_FLOAT_EQ(image.CanvasBounds().width, 100);
  EXPECT_FLOAT_EQ(image.CanvasBounds().height, 100);
  for (const UiVertex& v : image.PlacedMesh().vertices) EXPECT_EQ(v.shading, UiShading::Sprite);

  image.preserveAspect = true;
  Frame();
  EXPECT_FLOAT_EQ(image.CanvasBounds().width, 100);
  EXPECT_FLOAT_EQ(image.CanvasBounds().height, 50);
  EXPECT_FLOAT_EQ(image.CanvasBounds().y, -25);

  const uint64_t built = canvas.Rebuilds();
  Frame();
  EXPECT_EQ(canvas.Rebuilds(), built);
  ++texture.version;
  Frame();
  EXPECT_EQ(canvas.Rebuilds(), built + 1) << "new pixels in the same texture";

  image.SetTexture(nullptr);
  Frame();
  EXPECT_TRUE(image.PlacedMesh().vertices.empty());
}

}  // namespace
}  // namespace Engine::Testing

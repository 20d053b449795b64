// Real frames under a virtual display: a small scene written by the test (ground, a box, a road
// strip, two decals, a camera and a light) is rendered in a window, the frame is written to a PNG
// and read back, and regions of it are checked where the scene puts them: the sky above the
// horizon, the lit box, the ground, the road, a decal sized by its entity's scale and one faded
// out, a gizmo only while the debug overlay is on, a frame that follows the window's size, and
// passes added to the renderer running in slot order.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/debug/gizmos.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/decal_projector.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/render_pass.h"
#include "engine/render/renderer.h"
#include "tests/support/scene_test_context.h"
#include "tests/support/window_scene_context.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace Engine::Testing {
namespace {

/// Notes each frame it is drawn in, with the frame's size.
class NotingPass : public RenderPass {
 public:
  NotingPass(std::vector<std::string>& notes, std::string name) : notes_(notes), name_(std::move(name)) {}
  void Draw(RenderContext&, const FrameView& view) override {
    notes_.push_back(name_ + " " + std::to_string(view.size.width) + "x" + std::to_string(view.size.height));
  }

 private:
  std::vector<std::string>& notes_;
  std::string name_;
};

/// A solid cube in the sky, drawn only by gizmo passes.
class SkyGizmo : public Component {
 public:
  void OnDrawGizmos() override {
    Gizmos::SetColor({1, 0, 1, 1});
    Gizmos::DrawCube(GetTransform().GetPosition(), {4, 4, 4});
  }
};

}  // namespace
}  // namespace Engine::Testing

ENGINE_REFLECT(Engine::Testing::SkyGizmo, Engine::Component) {}

namespace Engine::Testing {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The camera stands 10 m behind the origin, 3 m up, looking along +z and 10 degrees down. The
// light shines down at 45 degrees away from it, so faces turned up and faces turned towards the
// camera both get cos 45 of it: with the ambient of 0.3 they show their colour x 1.007.
constexpr const char* kScene = R"({
  "scene": "frame",
  "entities": [
    { "id": "camera", "transform": { "position": [0, 3, -10], "rotation": [10, 0, 0] },
      "components": [ { "type": "Camera", "fields": { "backgroundColor": [0.2, 0.4, 0.9, 1] } } ] },
    { "id": "sun", "transform": { "rotation": [45, 0, 0] },
      "components": [ { "type": "DirectionalLight",
                        "fields": { "color": [1, 1, 1, 1], "ambientColor": [0.3, 0.3, 0.3, 1] } } ] },
    { "id": "ground", "transform": { "scale": [100, 1, 100] },
      "components": [ { "type": "MeshRenderer", "fields": { "primitive": 4, "color": [0.2, 0.8, 0.2, 1] } } ] },
    { "id": "box", "transform": { "position": [0, 1, 0], "scale": [2, 2, 2] },
      "components": [ { "type": "MeshRenderer", "fields": { "primitive": 0, "color": [0.9, 0.1, 0.1, 1] } } ] },
    { "id": "road",
      "components": [
        { "type": "PathCreator",
          "fields": { "bezierPath": { "points": [[-30, 0, -4], [-10, 0, -4], [10, 0, -4], [30, 0, -4]] },
                      "vertexSpacing": 0.5 } },
        { "type": "PathStripRenderer", "fields": { "path": "road", "width": 2, "color": [0.5, 0.5, 0.5, 1] } } ] },
    { "id": "spot", "transform": { "position": [6, 4, 2], "rotation": [90, 0, 0], "scale": [3, 3, 6] },
      "components": [ { "type": "DecalProjector", "fields": { "color": [1, 1, 0, 0.6], "fadeFactor": 1 } } ] },
    { "id": "faded", "transform": { "position": [-6, 4, 2], "rotation": [90, 0, 0], "scale": [3, 3, 6] },
      "components": [ { "type": "DecalProjector", "fields": { "color": [1, 1, 0, 0.6], "fadeFactor": 0 } } ] },
    { "id": "gizmo", "transform": { "position": [-8, 12, 30] }, "components": [ { "type": "SkyGizmo" } ] }
  ]
})";

struct Rgb {
  float r, g, b;
};

class RenderFrameTest : public InWindow<SceneTestContext> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenWindow("render test", kWidth, kHeight));
    WriteFile("scenes/frame.scene.json", kScene);
    Load("frame");
  }

  /// Renders a frame, writes it as a PNG and reads the file back.
  void RenderAndReadPng() {
    Step();
    window().Present();
    const auto file =
        std::filesystem::temp_directory_path() / ("stillrun-frame-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WritePng(renderer().ReadFrame(), file).has_value());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (const char* keep = std::getenv("KEEP_FRAME"))
      std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(file);
    ASSERT_NE(pixels, nullptr) << "the PNG does not decode";
    png_.width = width, png_.height = height;
    png_.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
  }

  /// Where a world point lands in the image, by the camera's own pinhole (x right, y up, +z ahead).
  std::pair<int, int> PixelOf(Vector3 world) {
    const Transform& eye = MainCamera().GetTransform();
    const Vector3 local = Quaternion::Inverse(eye.GetRotation()) * (world - eye.GetPosition());
    const float tanHalf = std::tan(30 * std::numbers::pi_v<float> / 180);
    const float aspect = static_cast<float>(png_.width) / static_cast<float>(png_.height);
    const float x = local.x / (local.z * tanHalf * aspect), y = local.y / (local.z * tanHalf);
    return {static_cast<int>((x + 1) / 2 * static_cast<float>(png_.width)),
            static_cast<int>((1 - y) / 2 * static_cast<float>(png_.height))};
  }
  Rgb PixelAt(Vector3 world) {
    const auto [x, y] = PixelOf(world);
    EXPECT_TRUE(x >= 0 && x < png_.width && y >= 0 && y < png_.height) << "off screen: " << x << ", " << y;
    const uint8_t* p = png_.At(std::clamp(x, 0, png_.width - 1), std::clamp(y, 0, png_.height - 1));
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  Camera& MainCamera() { return *world().FindObjectOfType<Camera>(); }

  FrameImage png_;
};

void ExpectColor(Rgb actual, Rgb expected, const char* what) {
  constexpr float kTolerance = 0.03f;
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
}

constexpr float kLit = 0.3f + 0.70711f;  // ambient + cos 45 of the light
constexpr Rgb kGround{0.2f * kLit, 0.8f * kLit, 0.2f * kLit};

TEST_F(RenderFrameTest, TheFrameShowsSkyBoxGroundRoadAndDecalsWhereTheSceneHasThemAllOpaque) {
  RenderAndReadPng();
  ASSERT_EQ(png_.width, kWidth);
  ASSERT_EQ(png_.height, kHeight);

  // Above the horizon (10 degrees above the view's centre) only the clear colour.
  for (const int x : {5, kWidth / 2, kWidth - 5}) {
    const uint8_t* p = png_.At(x, 10);
    ExpectColor({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, {0.2f, 0.4f, 0.9f}, "sky");
  }
  ExpectColor(PixelAt({0, 1, -1}), {0.9f * kLit, 0.1f * kLit, 0.1f * kLit}, "the box's face towards the camera");
  ExpectColor(PixelAt({0, 2, 0}), {0.9f * kLit, 0.1f * kLit, 0.1f * kLit}, "the box's top");
  ExpectColor(PixelAt({-3, 0, 0}), kGround, "ground beside the box");
  ExpectColor(PixelAt({-4, 0, 12}), kGround, "ground behind the box");
  ExpectColor(PixelAt({4, 0, -4}), {0.5f * kLit, 0.5f * kLit, 0.5f * kLit}, "the road");
  ExpectColor(PixelAt({4, 0, -6}), kGround, "ground in front of the road");

  // The decal is 3 m across (its x and y scale) round the point below it, 60 % opaque yellow.
  const Rgb tinted{0.6f + 0.4f * kGround.r, 0.6f + 0.4f * kGround.g, 0.4f * kGround.b};
  ExpectColor(PixelAt({6, 0, 2}), tinted, "the middle of the decal");
  ExpectColor(PixelAt({7.2f, 0, 3.2f}), tinted, "inside the decal's corner");
  ExpectColor(PixelAt({8, 0, 2}), kGround, "beyond the decal's 1.5 m half-width");
  ExpectColor(PixelAt({-6, 0, 2}), kGround, "a decal faded to 0");
  // The picture is what the screen shows: opaque, the translucent decal's pixels too.
  const auto [dx, dy] = PixelOf({6, 0, 2});
  EXPECT_EQ(static_cast<int>(png_.At(dx, dy)[3]), 255) << "the decal's pixel";
  int translucent = 0;
  for (size_t i = 3; i < png_.rgba.size(); i += 4) translucent += png_.rgba[i] != 255;
  EXPECT_EQ(translucent, 0) << "pixels that are not opaque";

  ExpectColor(PixelAt({-8, 12, 30}), {0.2f, 0.4f, 0.9f}, "no gizmo without the debug overlay");
}

TEST_F(RenderFrameTest, TheDebugOverlayDrawsGizmosAndTheDecalFollowsScaleAndFade) {
  renderer().SetDebugOverlay(true);
  auto* spot = world().FindObjectOfType<DecalProjector>();
  ASSERT_NE(spot, nullptr);
  spot->GetTransform().SetLocalScale({6, 6, 6});
  spot->fadeFactor = 0.5f;
  RenderAndReadPng();

  const Rgb gizmo = PixelAt({-8, 12, 30});
  EXPECT_GT(gizmo.r, 0.7f);
  EXPECT_LT(gizmo.g, 0.2f);
  EXPECT_GT(gizmo.b, 0.7f) << "the magenta gizmo cube";
  const Rgb halfTinted{0.3f + 0.7f * kGround.r, 0.3f + 0.7f * kGround.g, 0.7f * kGround.b};
  ExpectColor(PixelAt({8, 0, 2}), halfTinted, "the wider decal at half its fade");
}

TEST_F(RenderFrameTest, TheFrameFollowsTheWindowsSize) {
  window().SetFullscreen(true);
  window().PumpEvents(nullptr);
  RenderAndReadPng();
  EXPECT_EQ(png_.width, 1280) << "the virtual screen";
  EXPECT_EQ(png_.height, 720);
  ExpectColor(PixelAt({0, 1, -1}), {0.9f * kLit, 0.1f * kLit, 0.1f * kLit}, "the box, at the new aspect ratio");
  ExpectColor(PixelAt({9, 0, 12}), kGround, "ground at the side");
}

TEST_F(RenderFrameTest, BadRenderersAreReportedOnceNamingTheFieldAndNotDrawn) {
  WriteFile("data/broken.asset.json", R"({ "type": "Mesh", "fields": {
    "vertices": [[0, 0, 5], [1, 0, 5], [0, 1, 5]], "triangles": [0, 1, 5] } })");
  WriteFile("scenes/bad.scene.json", R"({
    "scene": "bad",
    "entities": [
      { "id": "camera", "components": [ { "type": "Camera" } ] },
      { "id": "unpaved", "components": [ { "type": "PathStripRenderer" } ] },
      { "id": "thin", "components": [ { "type": "PathCreator" },
                                      { "type": "PathStripRenderer", "fields": { "path": "thin", "width": 0 } } ] },
      { "id": "odd", "components": [ { "type": "MeshRenderer", "fields": { "primitive": 9 } } ] },
      { "id": "torn", "components": [ { "type": "MeshRenderer", "fields": { "mesh": "data/broken.asset.json" } } ] } ] })");
  Load("bad");
  log_.Clear();
  RenderAndReadPng();
  Step(2);
  EXPECT_EQ(log_.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "PathStripRenderer on 'unpaved': the field 'path' is not set"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the field 'width' must be above zero"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the field 'primitive' must be 0 to 5"));
  EXPECT_TRUE(
      log_.Contains(LogLevel::Error, "the field 'mesh' names a mesh whose triangles do not index its vertices"));
  // Nothing but the clear colour: the camera looks along +z at where the strip and the box would be.
  const uint8_t* middle = png_.At(png_.width / 2, png_.height / 2);
  EXPECT_EQ(middle[0], static_cast<uint8_t>(std::lround(0.19f * 255)));
}

TEST_F(RenderFrameTest, AddedPassesRunEachFrameInSlotOrderThenInTheOrderAdded) {
  std::vector<std::string> notes;
  renderer().AddPass(Renderer::kDebugSlot + 100, std::make_unique<NotingPass>(notes, "overlay"));
  renderer().AddPass(Renderer::kDebugSlot + 50, std::make_unique<NotingPass>(notes, "ui"));
  renderer().AddPass(Renderer::kDebugSlot + 50, std::make_unique<NotingPass>(notes, "ui after"));
  renderer().AddPass(Renderer::kOpaqueSlot - 1, std::make_unique<NotingPass>(notes, "first"));
  RenderAndReadPng();
  EXPECT_EQ(notes, (std::vector<std::string>{"first 640x360", "ui 640x360", "ui after 640x360", "overlay 640x360"}));
  ExpectColor(PixelAt({0, 1, -1}), {0.9f * kLit, 0.1f * kLit, 0.1f * kLit}, "the renderer's own passes still draw");
  Step();
  EXPECT_EQ(notes.size(), 8u) << "once a frame";
}

}  // namespace
}  // namespace Engine::Testing

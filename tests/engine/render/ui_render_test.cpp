// The UI pass under a virtual display: canvases built by the test (images in plain colours,
// sprites made at run time, a sliced sprite, a radial fill, a mask) are rendered in a window and
// the frame is read back where their rectangles lie, at an upright and a wide window; blending is
// premultiplied, canvases draw in their sorting order, the UI draws with or without a camera, a
// camera-space canvas is drawn through its camera, and a screen of images batches into a known, small number of draw
// calls.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/support/scene_test_context.h"
#include "tests/support/window_scene_context.h"

namespace Engine::Testing {
namespace {

struct Rgba {
  int r, g, b, a;
};

/// A texture of `width` x `height` texels, bottom row first, each `texel(x, y)`.
template <class F>
Texture MakeTexture(int width, int height, F texel) {
  Texture t{width, height, {}, Texture::NewId(), 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba c = texel(x, y);
      t.rgba.insert(t.rgba.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                                   static_cast<uint8_t>(c.a)});
    }
  return t;
}

class UiRenderTest : public InWindow<SceneTestContext> {
 protected:
  void Open(int width, int height) { OpenWindow("ui render test", width, height); }

  /// A canvas scaled to the 1080 x 1920 reference by a blend of width and height.
  Canvas& MakeCanvas(int sortingOrder = 0) {
    Entity& root = world().CreateEntity("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }
  /// An element of `size` canvas units centred at `at` in its parent's centre.
  Entity& Element(Entity& parent, Vector2 at, Vector2 size) {
    Entity& e = world().CreateEntity("Element");
    e.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform& rect = e.AddComponent<RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return e;
  }
  Image& AddImage(Entity& parent, Vector2 at, Vector2 size, Color color, Sprite* sprite = nullptr) {
    Image& image = Element(parent, at, size).AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
  }
  Sprite& MakeSprite(Texture texture) {
    Sprite& sprite = world().Assets().Create<Sprite>();
    sprite.SetTexture(std::move(texture));
    return sprite;
  }

  void Render() {
    Step();
    window().Present();
    frame_ = renderer().ReadFrame();
    ASSERT_FALSE(frame_.rgba.empty());
  }
  /// The frame's pixel at a point of `canvas` (canvas space: origin at the screen's centre).
  Rgba At(const Canvas& canvas, Vector2 point) const {
    const float x = point.x * canvas.ScaleFactor() + frame_.width * 0.5f;
    const float y = point.y * canvas.ScaleFactor() + frame_.height * 0.5f;
    const int column = static_cast<int>(std::floor(x)), row = frame_.height - 1 - static_cast<int>(std::floor(y));
    EXPECT_TRUE(column >= 0 && column < frame_.width && row >= 0 && row < frame_.height) << "off the frame";
    const uint8_t* p = frame_.At(std::clamp(column, 0, frame_.width - 1), std::clamp(row, 0, frame_.height - 1));
    return {p[0], p[1], p[2], p[3]};
  }

  FrameImage frame_;
};

void ExpectRgb(Rgba actual, Rgba expected, const char* what) {
  constexpr int kTolerance = 3;
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
}

constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST_F(UiRenderTest, ImagesShowTheirColoursSpritesSlicesAndFillsWhereTheirRectsLieAtBothWindowShapes) {
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
    SCOPED_TRACE(::testing::Message() << width << "x" << height);
    Open(width, height);
    Canvas& canvas = MakeCanvas();
    Entity& root = canvas.GetEntity();
    AddImage(root, {-250, 250}, {200, 200}, Color::Red());
    // Two texels, green then blue: their centres sit a quarter of the way in from each side.
    Sprite& halves = MakeSprite(MakeTexture(2, 1, [](int x, int) { return x == 0 ? kGreen : kBlue; }));
    AddImage(root, {250, 250}, {200, 200}, Color::White(), &halves);
    // 32 texels square, magenta within 12 of an edge (the border), yellow inside.
    Sprite& framed = MakeSprite(MakeTexture(32, 32, [](int x, int y) {
      return std::min({x, y, 31 - x, 31 - y}) < 12 ? kMagenta : kYellow;
    }));
    framed.border = {12, 12, 12, 12};
    AddImage(root, {-250, -250}, {200, 200}, Color::White(), &framed).type = Image::Type::Sliced;
    // A quarter sweep from the bottom, clockwise: the lower left quadrant.
    Image& radial = AddImage(root, {250, -250}, {200, 200}, Color::White());
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillAmount = 0.25f;
    Render();
    ASSERT_EQ(frame_.width, width);
    ASSERT_EQ(frame_.height, height);

    ExpectRgb(At(canvas, {-250, 250}), kRed, "the plain image");
    ExpectRgb(At(canvas, {-340, 340}), kRed, "inside the plain image's corner");
    ExpectRgb(At(canvas, {-360, 250}), kBlack, "left of the plain image");
    ExpectRgb(At(canvas, {200, 250}), kGreen, "the sprite's left texel");
    ExpectRgb(At(canvas, {300, 250}), kBlue, "the sprite's right texel");
    ExpectRgb(At(canvas, {-345, -250}), kMagenta, "the sliced border, kept at its 12 units");
    ExpectRgb(At(canvas, {-320, -250}), kYellow, "30 units in: the stretched middle, not the border");
    ExpectRgb(At(canvas, {-250, -250}), kYellow, "the sliced middle");
    ExpectRgb(At(canvas, {-250, -345}), kMagenta, "the sliced bottom border");
    ExpectRgb(At(canvas, {200, -300}), kWhite, "the radial fill's lower left quadrant");
    ExpectRgb(At(canvas, {300, -300}), kBlack, "lower right: not reached by a quarter");
    ExpectRgb(At(canvas, {200, -200}), kBlack, "upper left: not reached by a quarter");
    ExpectRgb(At(canvas, {0, 0}), kBlack, "between the images, no camera: black");
    world().DestroyImmediate(root);
  }
}

TEST_F(UiRenderTest, AMaskClipsItsChildrenAndHalfTransparentWhiteOverBlackReadsHalf) {
  Open(720, 1280);
  Canvas& canvas = MakeCanvas();
  Entity& mask = Element(canvas.GetEntity(), {0, 300}, {200, 200});
  mask.AddComponent<RectMask>();
  AddImage(mask, {0, 0}, {600, 100}, Color::Green());
  AddImage(canvas.GetEntity(), {-200, -300}, {200, 200}, {1, 1, 1, 0.5f});
  // A sprite of half-transparent white texels, premultiplied as textures are.
  Sprite& veil = MakeSprite(MakeTexture(2, 2, [](int, int) { return Rgba{128, 128, 128, 128}; }));
  AddImage(canvas.GetEntity(), {200, -300}, {200, 200}, Color::White(), &veil);
  Render();

  ExpectRgb(At(canvas, {0, 300}), kGreen, "the child inside the mask");
  ExpectRgb(At(canvas, {90, 300}), kGreen, "the child just inside the mask's edge");
  ExpectRgb(At(canvas, {110, 300}), kBlack, "the child just outside the mask's edge");
  ExpectRgb(At(canvas, {-250, 300}), kBlack, "the child far outside the mask");
  ExpectRgb(At(canvas, {-200, -300}), {128, 128, 128, 255}, "a half-transparent white colour");
  ExpectRgb(At(canvas, {200, -300}), {128, 128, 128, 255}, "a half-transparent white sprite");
}

TEST_F(UiRenderTest, CanvasesDrawInSortingOrderOverTheCamerasFrame) {
  Open(1280, 720);
  Entity& eye = world().CreateEntity("Camera");
  eye.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
  Canvas& high = MakeCanvas(1);
  AddImage(high.GetEntity(), {0, 0}, {200, 200}, Color::Red());
  Canvas& low = MakeCanvas(0);
  AddImage(low.GetEntity(), {0, 0}, {400, 400}, Color::Green());
  Render();
  ExpectRgb(At(high, {0, 0}), kRed, "the higher order covers");
  ExpectRgb(At(low, {150, 0}), kGreen, "the lower canvas where the higher does not reach");
  ExpectRgb(At(low, {300, 0}), kBlue, "the camera's background beside both");

  low.sortingOrder = 2;
  Render();
  ExpectRgb(At(high, {0, 0}), kGreen, "raised above it, the other canvas covers");
}

TEST_F(UiRenderTest, ACameraSpaceCanvasFillsItsCamerasViewAndIsDrawnThroughIt) {
  Open(1280, 720);
  Entity& eye = world().CreateEntity("Camera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 1, 1};
  Canvas& canvas = MakeCanvas();
  canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = camera;
  canvas.planeDistance = 10;
  AddImage(canvas.GetEntity(), {-300, 0}, {200, 200}, Color::Red());
  Render();
  ASSERT_EQ(canvas.CameraInUse(), &camera);
  ExpectRgb(At(canvas, {-300, 0}), kRed, "where an overlay would show it");
  ExpectRgb(At(canvas, {-300, 120}), kBlue, "above it, the camera's background");

  // Through the camera's perspective an element turned about its vertical axis is taller at its
  // near edge than at its far one; an overlay would draw both edges alike.
  Image& turned = AddImage(canvas.GetEntity(), {300, 0}, {200, 200}, Color::Green());
  turned.GetTransform().SetLocalRotation(Quaternion::Euler(0, 60, 0));
  Render();
  const auto heightAt = [&](float x) {
    int rows = 0;
    for (float y = -200; y <= 200; y += 0.5f) rows += At(canvas, {x, y}).g > 128;
    return rows / 2;
  };
  const int left = heightAt(265), right = heightAt(335);
  EXPECT_GT(std::abs(left - right), 10) << left << " and " << right << " canvas units tall";
}

TEST_F(UiRenderTest, AScreenOfImagesBatchesByTextureAndClip) {
  Open(1280, 720);
  Canvas& canvas = MakeCanvas();
  Entity& root = canvas.GetEntity();
  Sprite& a = MakeSprite(MakeTexture(2, 2, [](int, int) { return kWhite; }));
  Sprite& b = MakeSprite(MakeTexture(2, 2, [](int, int) { return kRed; }));
  // Plain colours join any run: 200 images alternating with sprite a's are one batch.
  for (int i = 0; i < 200; ++i)
    AddImage(root, {static_cast<float>(i % 20) * 40 - 400, static_cast<float>(i / 20) * 40 - 200}, {30, 30},
             Color::Blue(), i % 2 ? &a : nullptr);
  // A masked panel of a's is a batch of its own (another clip); then b's, unclipped, another.
  Entity& panel = Element(root, {0, 300}, {400, 100});
  panel.AddComponent<RectMask>();
  for (int i = 0; i < 10; ++i) AddImage(panel, {static_cast<float>(i) * 40 - 180, 0}, {30, 30}, Color::White(), &a);
  for (int i = 0; i < 10; ++i) AddImage(root, {static_cast<float>(i) * 40 - 180, -300}, {30, 30}, Color::White(), &b);
  Render();
  EXPECT_EQ(canvas.DrawData().commands.size(), 3u);
  EXPECT_EQ(renderer().UiDrawCalls(), 3);
  ExpectRgb(At(canvas, {-400, -200}), kBlue, "a plain image of the first batch");
  ExpectRgb(At(canvas, {-180, 300}), kWhite, "a sprite of the masked batch");
  ExpectRgb(At(canvas, {-180, -300}), kRed, "a sprite of the last batch");

  // New pixels under the same texture id: uploaded again, not drawn from the stale copy.
  Texture repainted = MakeTexture(2, 2, [](int, int) { return kGreen; });
  repainted.id = a.GetTexture().id;
  repainted.version = a.GetTexture().version + 1;
  a.SetTexture(std::move(repainted));
  Render();
  EXPECT_EQ(renderer().UiDrawCalls(), 3) << "counted per frame";
  ExpectRgb(At(canvas, {-180, 300}), kGreen, "the repainted sprite");
}

}  // namespace
}  // namespace Engine::Testing

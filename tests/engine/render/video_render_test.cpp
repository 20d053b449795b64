// A raw image fed by a video player, rendered in a window under the virtual display: the screen
// shows the frame on show, right way up, and follows the video as its texture changes every frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "tests/engine/video/clip_encoder.h"
#include "tests/support/scene_test_context.h"
#include "tests/support/window_scene_context.h"

namespace Engine::Testing {
namespace {

class VideoRenderTest : public InWindow<SceneTestContext> {
 protected:
  FrameImage frame_;
};

/// Expects the frame's pixel at `x`, `y` (from the top left) to be `colour` within a few steps.
void ExpectPixel(const FrameImage& frame, int x, int y, Rgb colour, const char* what) {
  const uint8_t* p = frame.At(x, y);
  EXPECT_NEAR(p[0], colour.r, 10) << what;
  EXPECT_NEAR(p[1], colour.g, 10) << what;
  EXPECT_NEAR(p[2], colour.b, 10) << what;
}

TEST_F(VideoRenderTest, ARawImageFedByAPlayerShowsTheFrameOnShowRightWayUp) {
  constexpr int kWidth = 540, kHeight = 960;
  ASSERT_NO_FATAL_FAILURE(OpenWindow("video render test", kWidth, kHeight));

  // Each frame a colour below and another above, the next frame's below; 12 frames a second.
  std::vector<ClipFrame> frames;
  for (int i = 0; i < 12; ++i) frames.push_back({{40 + 15 * i, 200 - 12 * i, 60}, {200 - 12 * i, 60, 40 + 15 * i}});
  WriteFile("video/clip.ogv", EncodeClip(frames, 12));
  WriteFile("video/clip.asset.json", R"({"type": "VideoClip", "fields": {"file": "video/clip.ogv"}})");
  auto* clip = world().Assets().Load<VideoClip>("video/clip.asset.json");
  ASSERT_NE(clip, nullptr);

  Entity& root = world().CreateEntity("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<CanvasScaler>();
  root.AddComponent<Canvas>();
  Entity& screen = world().CreateEntity("Video");
  screen.GetTransform().SetParent(&root.GetTransform(), false);
  RectTransform& rect = screen.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  RawImage& image = screen.AddComponent<RawImage>();
  VideoPlayer& player = screen.AddComponent<VideoPlayer>();
  player.clip = clip;
  player.targetImage = &image;

  // Rendered every frame, so the texture is uploaded again each time the video moves on.
  const auto render = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      Step();
      window().Present();
    }
    frame_ = renderer().ReadFrame();
    ASSERT_EQ(frame_.width, kWidth);
    ASSERT_EQ(frame_.height, kHeight);
  };
  render(1);
  ExpectPixel(frame_, kWidth / 2, kHeight / 4, frames[0].top, "the first frame's upper half, at the top");
  ExpectPixel(frame_, kWidth / 2, kHeight * 3 / 4, frames[0].bottom, "the first frame's lower half, below");
  render(29);  // 0.5 s in all
  ExpectPixel(frame_, kWidth / 2, kHeight / 4, frames[6].top, "after 0.5 s, the 7th frame");
  ExpectPixel(frame_, 20, kHeight - 20, frames[6].bottom, "its lower half, to the picture's corner");
}

}  // namespace
}  // namespace Engine::Testing

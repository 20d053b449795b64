// Clips encoded by the fixture, loaded through the asset registry and played on the game clock in
// a headless world: formats, timing, the end notification with and without looping, stopping, the
// frame fed to a raw image, and damaged files; and the shipped logo clip.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "tests/engine/video/clip_encoder.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

/// Twelve colours, each frame's own, far enough apart that a frame is told by its colour.
std::vector<ClipFrame> TwelveColours() {
  // Frame i is (40 + 15i, 200 - 12i, 180 or 60): frame 0 is (40, 200, 180) and frame 11 is (205,
  // 68, 60). Red alone would not part neighbours under ExpectFrame's tolerance of 8, since 48
  // passes for 40 and for 55, so blue jumps by 120 between even and odd frames.
  std::vector<ClipFrame> colours;
  for (int i = 0; i < 12; ++i) colours.push_back(Solid({40 + 15 * i, 200 - 12 * i, i % 2 ? 60 : 180}));
  return colours;
}

// GoogleTest builds a new fixture for each test, so both counters start at 0 and the first clip of
// a test is video/clip0, the name the damaged-file test looks for in the log.
class VideoTest : public SceneTestContext {
 protected:
  /// Loads `bytes` as the clip video/clip<N>.ogv, N counting the clips of the test.
  VideoClip* LoadClip(const std::string& bytes, std::string* error = nullptr) {
    const std::string name = "video/clip" + std::to_string(clips_++);
    WriteFile(name + ".ogv", bytes);
    WriteFile(name + ".asset.json", R"({"type": "VideoClip", "fields": {"file": ")" + name + R"(.ogv"}})");
    auto loaded = world().Assets().Load(name + ".asset.json");
    // A refused clip comes back as null with the loader's message in `error`, so tests of bad
    // files can check both. The cast below also gives null for an asset of another type.
    if (!loaded) {
      if (error) *error = loaded.error().message;
      return nullptr;
    }
    return dynamic_cast<VideoClip*>(loaded.value());
  }
  // Players made here count their ends in the one `ends_` of the test. The entity's name, Screen,
  // is part of the error text checked for a damaged clip.
  VideoPlayer& MakePlayer(VideoClip& clip, bool looping = false) {
    Entity& entity = world().CreateEntity("Screen");
    VideoPlayer& player = entity.AddComponent<VideoPlayer>();
    player.playOnAwake = false;
    player.isLooping = looping;
    player.clip = &clip;
    player.loopPointReached.AddListener([this] { ++ends_; });
    return player;
  }

  int ends_ = 0;
  int clips_ = 0;
};

/// Whether the texture is the picture's size and shows `frame`: its lower half (the texture's first
/// rows) and its upper half within 8 steps of their colours (neighbouring test colours are 15 apart), a few rows either
/// side of the split left out, where the codec blurs.
void ExpectFrame(const Texture& texture, ClipFrame frame, const char* what) {
  // The sizes come first, since the texel index below relies on them. An ASSERT in a helper leaves
  // only the helper, so the calling test goes on after a failure.
  ASSERT_EQ(texture.width, kClipWidth) << what;
  ASSERT_EQ(texture.height, kClipHeight) << what;
  ASSERT_EQ(texture.rgba.size(), static_cast<size_t>(kClipWidth * kClipHeight * 4)) << what;
  for (int row = 0; row < kClipHeight; ++row) {
    // Skips rows 8 to 15: row 7 gives |15 - 24| = 9 and is checked, row 8 gives 7 and is not. Rows
    // 0 to 7 are left for the bottom colour and 16 to 23 for the top one.
    if (std::abs(row * 2 + 1 - kClipHeight) < 8) continue;
    const Rgb colour = row < kClipHeight / 2 ? frame.bottom : frame.top;
    for (int column = 0; column < kClipWidth; ++column) {
      const uint8_t* p = &texture.rgba[(static_cast<size_t>(row) * kClipWidth + column) * 4];
      if (std::abs(p[0] - colour.r) > 8 || std::abs(p[1] - colour.g) > 8 || std::abs(p[2] - colour.b) > 8 ||
          p[3] != 255) {
        ADD_FAILURE() << what << ": texel " << column << "," << row << " is " << int(p[0]) << "," << int(p[1]) << ","
                      << int(p[2]) << "," << int(p[3]) << ", not " << colour.r << "," << colour.g << "," << colour.b;
        return;
      }
    }
  }
}

TEST_F(VideoTest, EachChromaLayoutLoadsWithItsFormatAndDecodesToItsColours) {
  // The halves differ in each frame, and the top colour of one frame is the bottom colour of the
  // next, so an upside-down texture or a frame shown too early or late fails.
  const std::vector<ClipFrame> colours = {
      {{200, 40, 60}, {30, 180, 90}}, {{30, 180, 90}, {60, 70, 210}}, {{60, 70, 210}, {200, 40, 60}}};
  for (Chroma chroma : {Chroma::Half420, Chroma::Half422, Chroma::Full444}) {
    SCOPED_TRACE(static_cast<int>(chroma));
    VideoClip* clip = LoadClip(EncodeClip(colours, 3, chroma));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Format().width, kClipWidth);
    EXPECT_EQ(clip->Format().height, kClipHeight);
    EXPECT_DOUBLE_EQ(clip->Format().framesPerSecond, 3);
    EXPECT_EQ(clip->Format().frameCount, 3);
    EXPECT_DOUBLE_EQ(clip->Duration(), 1);
    VideoPlayer& player = MakePlayer(*clip);
    EXPECT_TRUE(player.FrameTexture().rgba.empty()) << "nothing decoded before playing";
    player.Play();
    ExpectFrame(player.FrameTexture(), colours[0], "at the start");
    Step(20);
    ExpectFrame(player.FrameTexture(), colours[1], "after 1/3 s");
    Step(20);
    ExpectFrame(player.FrameTexture(), colours[2], "after 2/3 s");
    world().DestroyImmediate(player.GetEntity());
  }
}

TEST_F(VideoTest, PlaysOnTheScaledGameClockReportsItsEndOnceAndStopsOnTheLastFrame) {
  const std::vector<ClipFrame> colours = TwelveColours();
  VideoClip* clip = LoadClip(EncodeClip(colours, 12));
  ASSERT_NE(clip, nullptr);
  VideoPlayer& player = MakePlayer(*clip);
  Entity& picture = world().CreateEntity("Picture");
  picture.AddComponent<RectTransform>();
  RawImage& image = picture.AddComponent<RawImage>();
  player.targetImage = &image;
  player.Play();
  EXPECT_EQ(image.GetTexture(), &player.FrameTexture()) << "the first frame is shown at once";
  // Read after Play, when frame 0 is already in the texture, so the rise of 6 below counts frames
  // 1 to 6 (0.5 s * 12 frames a second).
  const uint64_t firstVersion = player.FrameTexture().version;

  Step(30);  // 0.5 s at 60 frames a second
  EXPECT_NEAR(player.Time(), 0.5, 1e-4);
  EXPECT_TRUE(player.IsPlaying());
  ExpectFrame(player.FrameTexture(), colours[6], "after 0.5 s: the 7th frame");
  EXPECT_EQ(player.FrameTexture().version, firstVersion + 6) << "one new frame for each frame time passed";

  Time::SetTimeScale(0);
  Step(30);
  EXPECT_NEAR(player.Time(), 0.5, 1e-4) << "a stopped clock holds the video";
  Time::SetTimeScale(0.5f);
  // 12 steps of 1/60 s at half scale are 0.1 s, so the time is 0.6 s and 0.6 * 12 = 7.2 falls in
  // frame 7.
  Step(12);  // 0.1 s of game time
  EXPECT_NEAR(player.Time(), 0.6, 1e-4);
  ExpectFrame(player.FrameTexture(), colours[7], "after 0.6 s");
  Time::SetTimeScale(1);

  // 0.6 + 23/60 = 0.983 s is still inside the last frame, so no end is due. Two more steps would
  // reach 1.017 s; the player reports the end and holds its time at exactly the duration.
  Step(23);  // to 0.98 s
  EXPECT_EQ(ends_, 0);
  Step(2);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 1);
  ExpectFrame(player.FrameTexture(), colours[11], "at the end: the last frame");
  Step(60);
  EXPECT_EQ(ends_, 1) << "the end is reported once";

  player.Stop();
  EXPECT_EQ(player.Time(), 0);
  ExpectFrame(player.FrameTexture(), colours[0], "after Stop");
  player.Play();
  Step(3);
  EXPECT_TRUE(player.IsPlaying()) << "played again from the start";
}

TEST_F(VideoTest, ALoopingClipReportsEachRoundAndPausesWhileDisabled) {
  const std::vector<ClipFrame> colours = TwelveColours();
  VideoClip* clip = LoadClip(EncodeClip(colours, 12));
  ASSERT_NE(clip, nullptr);
  VideoPlayer& player = MakePlayer(*clip, true);
  player.Play();
  // The one-second clip ends at 1 s and 2 s, hence two reports, and the time counts within the
  // round: 2.5 s reads as 0.5 s.
  Step(150);  // 2.5 s
  EXPECT_EQ(ends_, 2);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 0.5, 1e-4);
  ExpectFrame(player.FrameTexture(), colours[6], "half way through the third round");

  player.SetEnabled(false);
  Step(30);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 0.5, 1e-4);
  // Enabling again with playOnAwake set resumes from the held time: 0.5 s plus 6 steps gives 0.6
  // s, where a restart would give 0.1 s.
  player.playOnAwake = true;
  player.SetEnabled(true);
  Step(6);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 0.6, 1e-4);
}

TEST_F(VideoTest, AMissingEmptyOrForeignFileIsRefusedNamingTheFileField) {
  const std::string clip = EncodeClip(TwelveColours(), 12);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"text", std::string(500, 'x'), "not an Ogg file"},
      {"Ogg without video", EncodeOggWithoutVideo(), "no Theora video"},
      {"cut inside the headers", clip.substr(0, 200), "headers are cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(LoadClip(c.bytes, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("file"));
    EXPECT_THAT(error, HasSubstr("video/clip"));
    EXPECT_THAT(error, HasSubstr(c.reason));
  }
  // Here the asset's description exists but the .ogv it names was never written, so the message
  // has to carry the name of that file.
  WriteFile("video/none.asset.json", R"({"type": "VideoClip", "fields": {"file": "video/none.ogv"}})");
  auto missing = world().Assets().Load("video/none.asset.json");
  ASSERT_FALSE(missing.has_value());
  EXPECT_THAT(missing.error().message, HasSubstr("none.ogv"));
}

TEST_F(VideoTest, AClipDeclaringFramesOrARateOutOfBoundsIsRefusedAtLoadNamingTheValue) {
  // 4.7 KB of repeated frames declaring 16384 x 16384 once took seconds a frame to convert, and a
  // frame in 4294967295 seconds held a logo on screen for ever.
  const std::string clip = EncodeClip(std::vector<ClipFrame>(120, Solid({200, 40, 60})), 24);
  struct Case {
    const char* what;
    uint32_t width, height, fpsNumerator, fpsDenominator;
    const char* reason;  // empty: the clip loads
  };
  // The limits are separate. 4112 is 257 blocks of 16, the first whole-block side past 4096, and
  // 4112 x 16 is refused though it has few pixels. 4096 x 4096 passes at 24 frames a second
  // (402653184 pixels a second) but not at 60 (1006632960, over 497664000).
  const Case cases[] = {
      {"16384 x 16384", 16384, 16384, 24, 1, "its frames are 16384 x 16384 pixels, larger than the 4096 x 4096"},
      {"one side too wide", 4112, 16, 24, 1, "its frames are 4112 x 16 pixels"},
      {"one side too tall", 16, 4112, 24, 1, "its frames are 16 x 4112 pixels"},
      {"a frame in 4294967295 s", 40, 24, 1, 4294967295u,
       "its frame rate is 1/4294967295 frames a second, outside the 1 to 240 a clip may have"},
      {"just under a frame a second", 40, 24, 999, 1000, "its frame rate is 999/1000"},
      {"past 240 a second", 40, 24, 241, 1, "its frame rate is 241/1"},
      {"4096 x 4096 at 60", 4096, 4096, 60, 1,
       "its 4096 x 4096 frames at 60 a second are 1006632960 pixels a second to decode, more than the 497664000"},
      {"4096 x 4096 at 24", 4096, 4096, 24, 1, ""},
      {"a frame a second", 40, 24, 1, 1, ""},
      {"240 a second", 40, 24, 240, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    VideoClip* loaded = LoadClip(DeclareFormat(clip, c.width, c.height, c.fpsNumerator, c.fpsDenominator), &error);
    if (*c.reason == '\0') {
      ASSERT_NE(loaded, nullptr) << error;
      EXPECT_EQ(loaded->Format().width, static_cast<int>(c.width));
      EXPECT_EQ(loaded->Format().height, static_cast<int>(c.height));
      EXPECT_DOUBLE_EQ(loaded->Format().framesPerSecond, static_cast<double>(c.fpsNumerator) / c.fpsDenominator);
      continue;
    }
    EXPECT_EQ(loaded, nullptr);
    EXPECT_THAT(error, HasSubstr("/fields/file: (asset VideoClip) video/clip"));
    EXPECT_THAT(error, HasSubstr(c.reason));
  }

  std::string error;
  // The frame count comes from the last page's granule position. 1 << 50 leads to a count that no
  // 32-bit int can hold, so the clip is refused and the count is not cut down to fit.
  EXPECT_EQ(LoadClip(SetLastGranule(clip, int64_t{1} << 50), &error), nullptr);
  EXPECT_THAT(error, HasSubstr("frames, more than a clip may have (2147483647)"));
}

TEST_F(VideoTest, AFileDamagedMidwayStopsThePlayerWithOneErrorNamingTheEntityAndTheClip) {
  const std::vector<ClipFrame> colours = TwelveColours();
  std::string bytes = EncodeClip(colours, 12);
  // Scribble over the page of the 7th frame (pages 0 and 1 hold the headers): its checksum fails.
  size_t page = 0;
  // Each search starts one byte past the page found before. n = 0 finds the first header page and
  // n = 8 the ninth page, which is frame index 6 after two header pages.
  for (int n = 0; n <= 2 + 6; ++n) page = bytes.find("OggS", n == 0 ? 0 : page + 1);
  ASSERT_NE(page, std::string::npos);
  // An Ogg page header is 27 bytes plus its segment table, here taken as one byte, so offset 28 is
  // where the frame's data begins. Inverting is certain to change each byte, and the page mark
  // before it stays intact.
  for (size_t i = page + 28; i < page + 36 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
  VideoClip* clip = LoadClip(bytes);
  ASSERT_NE(clip, nullptr) << "the headers are intact";
  VideoPlayer& player = MakePlayer(*clip);
  player.Play();
  Step(120);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "VideoPlayer on 'Screen'"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "video/clip0.asset.json"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "broken"));
  EXPECT_EQ(ends_, 0) << "a broken clip does not report an end";
  // The message counts frames from one: "after frame 6" means that colours[5] is the last one
  // shown.
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "after frame 6")) << "the frames before the damage were shown";
  ExpectFrame(player.FrameTexture(), colours[5], "the last good frame");
}

TEST_F(VideoTest, PlayWithoutAClipLogsTheField) {
  // Play is not called: with playOnAwake at its default the player starts on its own at the first
  // step and finds no clip.
  VideoPlayer& player = world().CreateEntity("Empty").AddComponent<VideoPlayer>();
  Step();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "VideoPlayer on 'Empty': its field 'clip'"));
}

TEST(ShippedVideo, TheLogoClipLoadsAndLastsAboutTwoSeconds) {
  World world(WorldOptions{std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"});
  auto* clip = world.Assets().Load<VideoClip>("video/logo_tarnwick.asset.json");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Duration(), 2, 0.25);
  EXPECT_GT(clip->Format().width, 0);
  EXPECT_LE(clip->Format().width, 540);
  EXPECT_LE(clip->Format().height, 960);

  // Played through: the mark is on show half way (dark pixels on the white), and the end comes once.
  VideoPlayer& player = world.CreateEntity("Logo").AddComponent<VideoPlayer>();
  player.clip = clip;
  int ends = 0;
  player.loopPointReached.AddListener([&] { ++ends; });
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
  const Texture& frame = player.FrameTexture();
  ASSERT_EQ(frame.width, clip->Format().width);
  int dark = 0;
  // A pixel is dark when its three channels sum to less than 300, white being 765; the comparison
  // adds 0 or 1 to the count.
  for (size_t i = 0; i < frame.rgba.size(); i += 4) dark += frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2] < 300;
  EXPECT_GT(dark, 1000);
  // 150 steps in all make 2.5 s, past the longest duration accepted above (2.25 s), so the end
  // must have come.
  for (int i = 0; i < 90; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace Engine::Testing

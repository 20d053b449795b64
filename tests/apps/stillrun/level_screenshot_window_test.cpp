// `stillrun --level 1 --screenshot FILE` in the game window: the PNG has the requested size and
// shows the sky, the ground, the road and a giant where the level's camera puts them; and P or
// Escape pressed during the race pauses it with the pause showing.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "tests/support/ocr.h"
#include "tests/support/temp_folder.h"

namespace {

struct Pixels {
  int width = 0, height = 0;
  std::basic_string<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  /// Whether some pixel of the box [x0, x1) x [y0, y1) passes `test`.
  bool Any(int x0, int y0, int x1, int y1, const std::function<bool(int r, int g, int b)>& test) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (const unsigned char* p = At(x, y); test(p[0], p[1], p[2])) return true;
    return false;
  }
  /// Whether every pixel of the box passes `test`.
  bool All(int x0, int y0, int x1, int y1, const std::function<bool(int r, int g, int b)>& test) const {
    return !Any(x0, y0, x1, y1, [&](int r, int g, int b) { return !test(r, g, b); });
  }
};

bool Sky(int r, int g, int b) { return b > r + 40 && b > g; }
bool Grass(int r, int g, int b) { return g > r + 20 && g > b + 20; }
bool Asphalt(int r, int g, int b) {
  return std::max({r, g, b}) < 140 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
}
bool GiantSkin(int r, int g, int b) { return r > g + 50 && r > b + 15; }

/// The screenshot at `path`, or an empty picture.
Pixels Load(const std::filesystem::path& path) {
  Pixels image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return {};
  image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return image;
}

/// The text tesseract reads in the rows [top, bottom) of `image` (cut out on their own, so the
/// level behind the middle of the screen does not get in the way).
std::string OcrRows(const Pixels& image, int top, int bottom, const std::filesystem::path& png) {
  stbi_write_png(png.c_str(), image.width, bottom - top, 4, image.At(0, top), image.width * 4);
  return Tarnwick::UI::Testing::Ocr(png);
}

TEST(LevelScreenshot, LevelOneAfterAFewSecondsShowsTheSkyTheGroundTheRoadAndAGiant) {
  const Engine::Testing::TempFolder folder("level-01-shot");
  const std::filesystem::path shot = folder.Path() / "shot.png";
  const std::string command = std::string(STILLRUN_BINARY) +
                              " --level 1 --seconds 3 --resolution 640x360 --screenshot " + shot.string() +
                              " --data-dir " + (folder.Path() / "data").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const Pixels image = Load(shot);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 360);

  // The camera stands behind and above the player, at the start, looking down the course.
  // The race HUD covers the top but for a margin.
  EXPECT_TRUE(image.All(0, 0, 10, 40, Sky)) << "the sky over the top left, beside the HUD";
  EXPECT_TRUE(image.All(0, 300, 200, 360, Grass)) << "the ground at the bottom left";
  EXPECT_TRUE(image.Any(300, 180, 340, 240, Asphalt)) << "the road before the player";
  EXPECT_TRUE(image.Any(300, 20, 380, 120, GiantSkin)) << "the first giant, down the course";
}

// The input timeline runs on the game's clock, which the pause stops, so the run is bounded by
// frames: at 60 frames a second at most, the press (at 1 s of game time) comes by the 60th of 240.
class PauseKey : public ::testing::TestWithParam<const char*> {};

TEST_P(PauseKey, PausesTheRaceAndThePauseShows) {
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
  const Engine::Testing::TempFolder temp("pause-key");
  const std::filesystem::path& folder = temp.Path();
  std::ofstream(folder / "input") << "0 press\n1 press key " << GetParam() << "\n";
  const std::filesystem::path shot = folder / "shot.png";
  const std::string command = std::string(STILLRUN_BINARY) + " --level 1 --input " + (folder / "input").string() +
                              " --fps-cap 60 --frames 240 --resolution 540x960 --screenshot " + shot.string() +
                              " --data-dir " + (folder / "data").string() + " > " + (folder / "log").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Pixels image = Load(shot);
  ASSERT_EQ(image.height, 960);
  // The overlay stands in the middle of the screen, the title above the button.
  const std::string text = OcrRows(image, image.height / 4, image.height * 3 / 5, folder / "middle.png");
  EXPECT_NE(text.find("PAUSED"), std::string::npos) << text;
  EXPECT_NE(text.find("RESUME"), std::string::npos) << text;
  // Without the pause the clock would reach 4 s at least; with it, it stops a frame after the press.
  std::ifstream log(folder / "log");
  const std::string summary{std::istreambuf_iterator<char>(log), {}};
  long frames = 0;
  double seconds = 0;
  const size_t line = summary.rfind("stillrun: ");
  ASSERT_NE(line, std::string::npos) << summary;
  ASSERT_EQ(std::sscanf(summary.c_str() + line, "stillrun: %ld frames, %lf s", &frames, &seconds), 2) << summary;
  EXPECT_EQ(frames, 240);
  EXPECT_LT(seconds, 1.5) << summary;
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKey, ::testing::Values("p", "escape"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

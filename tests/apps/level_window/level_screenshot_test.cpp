// `stillrun --level 1 --screenshot FILE` in the game window: the PNG has the requested size and
// shows the sky, the ground, the road and a giant where the level's camera puts them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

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

TEST(LevelScreenshot, LevelOneAfterAFewSecondsShowsTheSkyTheGroundTheRoadAndAGiant) {
  const std::filesystem::path shot = std::filesystem::temp_directory_path() / "stillrun-level-01-shot.png";
  std::filesystem::remove(shot);
  const std::string command = std::string(STILLRUN_BINARY) +
                              " --level 1 --seconds 3 --resolution 640x360 --screenshot " + shot.string() +
                              " --data-dir " + (std::filesystem::temp_directory_path() / "stillrun-shot-data").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Pixels image;
  int channels = 0;
  unsigned char* data = stbi_load(shot.c_str(), &image.width, &image.height, &channels, 4);
  ASSERT_NE(data, nullptr) << shot;
  image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 360);

  // The camera stands behind and above the player, at the start, looking down the course.
  // The race HUD covers the top but for a margin.
  EXPECT_TRUE(image.All(0, 0, 10, 40, Sky)) << "the sky over the top left, beside the HUD";
  EXPECT_TRUE(image.All(0, 300, 200, 360, Grass)) << "the ground at the bottom left";
  EXPECT_TRUE(image.Any(300, 180, 340, 240, Asphalt)) << "the road before the player";
  EXPECT_TRUE(image.Any(300, 20, 380, 120, GiantSkin)) << "the first giant, down the course";
  std::filesystem::remove(shot);
}

}  // namespace

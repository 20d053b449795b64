/*
 * Loads font assets through a World's asset registry. The shipped fonts must load, while a font
 * whose `file` field names unusable data must come back as an error. The bad assets are written
 * into a temporary folder, which then serves as the world's asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/world.h"
#include "engine/ui/font.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

TEST(TextFontTest, TheShippedFontsLoad) {
  World world{WorldOptions{std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  for (const char* path : {"fonts/dejavu_sans.asset.json", "fonts/dejavu_sans_bold.asset.json"}) {
    auto font = world.Assets().Load(path);
    EXPECT_TRUE(font.has_value()) << path << ": " << (font.has_value() ? "" : font.error().message);
  }
}

TEST(TextFontTest, AMissingOrBrokenFileRefusesTheFontNamingItsField) {
  Testing::TempFolder folder("stillrun-font");
  // Creates the parent folders first, because an ofstream makes none, and writes in binary mode so
  // the bytes land exactly as given.
  const auto write = [&](const std::string& path, const std::string& text) {
    std::filesystem::create_directories((folder.Path() / path).parent_path());
    std::ofstream(folder.Path() / path, std::ios::binary) << text;
  };
  write("fonts/broken.ttf", "this is not a font file at all");
  write("fonts/broken.asset.json", R"({"type": "Font", "fields": {"file": "fonts/broken.ttf"}})");
  write("fonts/missing.asset.json", R"({"type": "Font", "fields": {"file": "fonts/nowhere.ttf"}})");
  write("fonts/outside.asset.json", R"({"type": "Font", "fields": {"file": "../outside.ttf"}})");
  Log::SetConsoleEnabled(false);
  World world{WorldOptions{folder.Path()}};
  for (const char* path : {"fonts/broken.asset.json", "fonts/missing.asset.json", "fonts/outside.asset.json"}) {
    SCOPED_TRACE(path);
    auto font = world.Assets().Load(path);
    ASSERT_FALSE(font.has_value());
    // The message has to carry both the asset's path and the JSON path of the field, so the faulty
    // entry can be found from the error alone.
    EXPECT_NE(font.error().message.find(path), std::string::npos) << font.error().message;
    EXPECT_NE(font.error().message.find("/fields/file"), std::string::npos) << font.error().message;
  }
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Engine

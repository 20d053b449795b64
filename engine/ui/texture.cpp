/*
 * Decodes PNG bytes into premultiplied RGBA with the rows flipped, and numbers textures from one
 * counter shared by the whole process. FromPng only reads the file; FromPngBytes does the
 * decoding, and uses the path just to name the file in its error.
 */
#include "engine/ui/texture.h"

#include <atomic>

#include "engine/base/file_io.h"

// The one translation unit that holds stb_image's implementation, limited to PNG: the sprites we
// ship are PNGs made by our own script.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace Engine {

uint64_t Texture::NewId() {
  // Counting starts at 1, so no id handed out here soon equals the 0 of a default Texture; the
  // atomic keeps ids distinct across threads.
  static std::atomic<uint64_t> next{0};
  return ++next;
}

Expected<Texture> Texture::FromPng(const std::filesystem::path& path) {
  auto bytes = ReadFile(path);
  if (!bytes) return Error{bytes.error().message};
  return FromPngBytes(bytes.value(), path);
}

Expected<Texture> Texture::FromPngBytes(const std::string& data, const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()),
                                          &width, &height, &channels, 4);
  if (!pixels) return Error{path.string() + ": not a PNG image stb_image can read (" + stbi_failure_reason() + ")"};
  Texture texture;
  texture.width = width;
  texture.height = height;
  texture.id = NewId();
  texture.rgba.resize(static_cast<size_t>(width) * height * 4);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // PNG rows run top down: with height 3, y 0 copies source row 2.
    const stbi_uc* from = pixels + static_cast<size_t>(height - 1 - y) * stride;
    uint8_t* to = &texture.rgba[static_cast<size_t>(y) * stride];
    for (int x = 0; x < width; ++x) {
      const unsigned a = from[x * 4 + 3];
      // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha 255
      // leaves a colour unchanged.
      for (int c = 0; c < 3; ++c) to[x * 4 + c] = static_cast<uint8_t>((from[x * 4 + c] * a + 127) / 255);
      to[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  stbi_image_free(pixels);
  return texture;
}

}  // namespace Engine

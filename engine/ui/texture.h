#pragma once
// Texture: 8-bit RGBA pixels, premultiplied by their alpha, bottom row first (as GL reads them),
// decoded once from a PNG file. The renderer uploads a texture the first time it draws it and
// again whenever its version changes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/expected.h"

namespace Engine {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// Unique for the run, so that uploads are cached by it.
  uint64_t id = 0;
  uint64_t version = 0;

  /// Decodes a PNG (any bit depth or colour type stb_image reads) into premultiplied RGBA; the
  /// error names the file and what is wrong with it.
  static Expected<Texture> FromPng(const std::filesystem::path& path);
  /// Decodes `data`, the bytes of the PNG file at `path`, as FromPng does.
  static Expected<Texture> FromPngBytes(const std::string& data, const std::filesystem::path& path);
  /// A new id for a texture made at run time.
  static uint64_t NewId();
};

}  // namespace Engine

#pragma once
// FrameImage: 8-bit RGBA pixels, top row first, as a frame read back from the renderer.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/expected.h"

namespace Engine {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4 bytes

  /// The pixel at column x, row y counted from the top: {r, g, b, a} bytes.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes the image as a PNG file, replacing `path` atomically; the error names the file and the
/// reason (an empty image, a missing folder, no permission).
[[nodiscard]] Status WritePng(const FrameImage& image, const std::filesystem::path& path);

}  // namespace Engine

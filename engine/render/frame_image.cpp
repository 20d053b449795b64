#include "engine/render/frame_image.h"

#include <string>

#include "engine/base/file_io.h"

// The one translation unit that holds stb_image_write's implementation; static, so that it never
// meets another copy linked into the same program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Engine {

Status WritePng(const FrameImage& image, const std::filesystem::path& path) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return Error{path.string() + ": no frame to write"};
  std::string bytes;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return Error{path.string() + ": the PNG could not be encoded"};
  return WriteFileAtomically(path, bytes);
}

}  // namespace Engine

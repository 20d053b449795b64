/*
 * Converts a decoded picture to opaque RGBA one visible row at a time, sizing the texture first
 * and bumping its version once the pixels are written. Each pixel takes its own luma sample and
 * the chroma sample covering it.
 */
#include "engine/video/ycbcr.h"

#include <algorithm>

#include "engine/ui/texture.h"

namespace Engine {
namespace {

uint8_t Clamp(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void YCbCrToRgba(const YCbCrPicture& picture, Texture& texture) {
  texture.width = picture.width;
  texture.height = picture.height;
  texture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  for (int row = 0; row < picture.height; ++row) {
    const int sourceRow = picture.y + row;
    const uint8_t* luma = picture.luma.data + static_cast<ptrdiff_t>(sourceRow) * picture.luma.stride;
    // The offset is added before the shift, so an odd crop keeps its chroma: with y 3 and shift 1,
    // rows 0 and 1 read chroma rows 1 and 2.
    const int chromaRow = sourceRow >> picture.chromaShiftY;
    const uint8_t* cb = picture.cb.data + static_cast<ptrdiff_t>(chromaRow) * picture.cb.stride;
    const uint8_t* cr = picture.cr.data + static_cast<ptrdiff_t>(chromaRow) * picture.cr.stride;
    // Flips the picture: of 4 rows, source row 0 lands in texture row 3.
    uint8_t* out = &texture.rgba[static_cast<size_t>(picture.height - 1 - row) * picture.width * 4];
    for (int column = 0; column < picture.width; ++column) {
      const int x = picture.x + column;
      const int chromaX = x >> picture.chromaShiftX;
      // 16.16 fixed point: 255/219 for luma, and the BT.601 chroma weights scaled by 255/224.
      const int c = (luma[x] - 16) * 76309;
      const int d = cb[chromaX] - 128;
      const int e = cr[chromaX] - 128;
      // Adding 32768, half of 65536, rounds to nearest; luma 235 with neutral chroma gives 255,
      // and luma 255 gives 278, which Clamp cuts.
      out[0] = Clamp((c + 104597 * e + 32768) >> 16);
      out[1] = Clamp((c - 25675 * d - 53279 * e + 32768) >> 16);
      out[2] = Clamp((c + 132201 * d + 32768) >> 16);
      out[3] = 255;
      out += 4;
    }
  }
  ++texture.version;
}

}  // namespace Engine

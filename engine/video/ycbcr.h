#pragma once
// Y'CbCr to RGBA: the decoder's planes (top row first, chroma at full size or halved in either
// direction) into a texture (bottom row first, opaque). Video range BT.601, which is what Theora
// streams carry whatever colour space they name.

#include <cstdint>

namespace Engine {

struct Texture;

struct YCbCrPlane {
  const uint8_t* data = nullptr;
  int stride = 0;
};

struct YCbCrPicture {
  YCbCrPlane luma, cb, cr;
  /// 1 where the chroma planes are halved in that direction.
  int chromaShiftX = 1, chromaShiftY = 1;
  /// The visible rectangle in luma pixels, from the top left.
  int x = 0, y = 0, width = 0, height = 0;
};

/// Sizes `texture` to the picture (keeping its storage when the size is the same), fills it and
/// bumps its version.
void YCbCrToRgba(const YCbCrPicture& picture, Texture& texture);

}  // namespace Engine

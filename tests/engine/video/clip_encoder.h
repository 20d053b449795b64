#pragma once
// Encodes test clips with libtheora: each frame one colour over its lower half and one over its
// upper half, in a picture smaller than its coded frame, so that the decoder's crop and the
// texture's row order are both exercised. The first page holds the identification header,
// the second the other two headers, and each frame has a page of its own after them.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Testing {

struct Rgb {
  int r, g, b;
};

struct ClipFrame {
  Rgb bottom, top;
};

inline ClipFrame Solid(Rgb colour) { return {colour, colour}; }

enum class Chroma { Half420, Half422, Full444 };

/// The bytes of an Ogg Theora file of `frames`, 40 x 24 pixels at `framesPerSecond`.
std::string EncodeClip(const std::vector<ClipFrame>& frames, int framesPerSecond, Chroma chroma = Chroma::Half420);

/// An Ogg file whose only stream is not Theora.
std::string EncodeOggWithoutVideo();

/// `clip`, as EncodeClip makes it, with its identification header declaring a picture of `width` x
/// `height` (in a coded frame rounded up to whole 16-pixel blocks) at `fpsNumerator` /
/// `fpsDenominator` frames a second; the frames stay as they were encoded.
std::string DeclareFormat(std::string clip, uint32_t width, uint32_t height, uint32_t fpsNumerator,
                          uint32_t fpsDenominator);

/// `clip` with the granule position (the frame it ends on) of its last page set to `granule`.
std::string SetLastGranule(std::string clip, int64_t granule);

constexpr int kClipWidth = 40, kClipHeight = 24;

}  // namespace Engine::Testing

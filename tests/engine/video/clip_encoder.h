#pragma once
// Encodes test clips with libtheora: one solid colour a frame, in a picture smaller than its coded
// frame so that the decoder's crop is exercised. The first page holds the identification header,
// the second the other two headers, and each frame has a page of its own after them.

#include <string>
#include <vector>

namespace Engine::Testing {

struct Rgb {
  int r, g, b;
};

enum class Chroma { Half420, Half422, Full444 };

/// The bytes of an Ogg Theora file of `frames`, 40 x 24 pixels at `framesPerSecond`.
std::string EncodeClip(const std::vector<Rgb>& frames, int framesPerSecond, Chroma chroma = Chroma::Half420);

/// An Ogg file whose only stream is not Theora.
std::string EncodeOggWithoutVideo();

constexpr int kClipWidth = 40, kClipHeight = 24;

}  // namespace Engine::Testing

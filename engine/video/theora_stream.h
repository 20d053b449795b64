#pragma once
// TheoraStream: the Theora video of an Ogg file held in memory, decoded one frame at a time. Pages
// of other logical streams (an audio track) are passed over. The bytes are read in small pieces
// as frames are asked for, so a steady playback allocates nothing.

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/expected.h"

namespace Engine {

struct Texture;

struct VideoFormat {
  /// The picture's size in pixels (the visible part of the coded frame).
  int width = 0;
  int height = 0;
  double framesPerSecond = 0;
  /// Frames up to the last complete page of the file.
  int frameCount = 0;
};

class TheoraStream {
 public:
  // What a clip may declare. Every frame due is decoded at its coded size, and the last one of a
  // game frame converted, so these bound what a clip costs a frame and what its decoder holds
  // (three frames): a 4K screen's picture either way round fits a side, and the pixel rate is
  // that picture at 60 frames a second. A clip showing less than a frame a second (or far more
  // than a screen) is a damaged or hostile file, not a video.
  static constexpr int kMaxSide = 4096;
  static constexpr double kMinFramesPerSecond = 1, kMaxFramesPerSecond = 240;
  static constexpr double kMaxPixelsPerSecond = 3840.0 * 2160 * 60;

  /// Reads the headers and counts the frames of `bytes`, which must outlive the stream. The error
  /// says what the bytes are instead (empty, not Ogg, no Theora video, headers cut short) or which
  /// declared value is out of the bounds above, before any frame is decoded or its memory taken.
  static Expected<std::unique_ptr<TheoraStream>> Open(std::string_view bytes);
  ~TheoraStream();

  const VideoFormat& Format() const { return format_; }

  enum class Step { Frame, End, Broken };
  /// Decodes the next frame. Broken: the data is damaged there (Problem says how); decoding
  /// stops making sense past it.
  Step Next();
  /// Writes the last decoded frame into `texture` as opaque RGBA, bottom row first, and bumps its
  /// version. Keeps the texture's pixel storage when the size is unchanged.
  void WriteFrame(Texture& texture) const;
  /// Goes back before the first frame.
  void Rewind();
  const std::string& Problem() const { return problem_; }

  struct Codec;

 private:
  explicit TheoraStream(std::string_view bytes);
  /// Feeds the next piece of the file to the page reader; false at its end.
  bool Feed();

  std::string_view bytes_;
  size_t fed_ = 0;
  std::unique_ptr<Codec> codec_;
  VideoFormat format_;
  std::string problem_;
};

}  // namespace Engine

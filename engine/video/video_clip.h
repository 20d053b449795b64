#pragma once
// VideoClip: an Ogg Theora video as a data asset naming its file under the assets folder, e.g.
// video/logo_tarnwick.asset.json: {"type": "VideoClip", "fields": {"file": "video/logo_tarnwick.ogv"}}.
// The file is read and its headers checked when the asset loads (a missing or broken file refuses
// the asset, naming the field); frames are decoded as a player plays it.

#include <string>

#include "engine/core/asset.h"
#include "engine/video/theora_stream.h"

namespace Engine {

class VideoClip : public Asset {
 public:
  /// The .ogv file's path under the assets folder.
  std::string file;

  std::optional<ContentProblem> LoadContent(const AssetFiles& files) override;

  /// Size, frame rate and frame count (all 0 before the clip is loaded).
  const VideoFormat& Format() const { return format_; }
  /// Seconds from the first frame's start to the last frame's end.
  double Duration() const { return format_.frameCount > 0 ? format_.frameCount / format_.framesPerSecond : 0; }
  /// The whole file, which players decode from.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  VideoFormat format_;
};

}  // namespace Engine

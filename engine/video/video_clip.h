#pragma once
// VideoClip: an Ogg Theora video as a data asset naming its file under the assets folder, e.g.
// video/logo_tarnwick.asset.json: {"type": "VideoClip", "fields": {"file": "video/logo_tarnwick.ogv"}}.
// The file is read and its headers checked when the asset loads (a missing or broken file refuses
// the asset, naming the field); frames are decoded as a player plays it.

#include <string>

#include "engine/core/asset.h"

namespace Engine {

class VideoClip : public Asset {
 public:
  /// The .ogv file's path under the assets folder.
  std::string file;
};

}  // namespace Engine

#pragma once
// VideoPlayer: plays a VideoClip (an Ogg Theora file under the assets folder, decoded with
// libtheora and libogg) on the game clock, in headless runs too, where frames are decoded but not
// drawn. The current frame is a Texture that the UI shows (a RawImage naming this player), so a
// logo video is a UI screen like any other. When the clip reaches its end, `loopPointReached` is
// raised (each time round when looping; once when not, and the player stops on the last frame).

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/video/video_clip.h"

namespace Engine {

struct Texture;

class VideoPlayer : public Component {
 public:
  Ref<VideoClip> clip;
  bool playOnAwake = true;
  bool isLooping = false;
  /// Raised when the clip reaches its end.
  InspectorEvent<> loopPointReached;

  void Play();
  void Pause();
  /// Stops and goes back to the first frame.
  void Stop();
  bool IsPlaying() const;
  /// Seconds into the clip.
  double Time() const;
  /// The frame on show (empty before the first frame is decoded).
  const Texture& FrameTexture() const;
};

}  // namespace Engine

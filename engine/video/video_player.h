#pragma once
// VideoPlayer: plays a VideoClip (an Ogg Theora file under the assets folder, decoded with
// libtheora and libogg) on the game clock, in headless runs too, where frames are decoded but not
// drawn. The current frame is a Texture that the UI shows (the RawImage `targetImage` names), so a
// logo video is a UI screen like any other. When the clip reaches its end, `loopPointReached` is
// raised (each time round when looping; once when not, and the player stops on the last frame).
// With `playOnAwake` it plays from its first frame (Start), and again each time it is enabled;
// disabling it pauses it.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/texture.h"
#include "engine/video/theora_stream.h"
#include "engine/video/video_clip.h"

namespace Engine {

class VideoPlayer : public Component {
 public:
  Ref<VideoClip> clip;
  bool playOnAwake = true;
  bool isLooping = false;
  /// Raised when the clip reaches its end.
  InspectorEvent<> loopPointReached;
  /// Shows each new frame, when set.
  Ref<RawImage> targetImage;

  void Play();
  void Pause();
  /// Stops and goes back to the first frame.
  void Stop();
  bool IsPlaying() const;
  /// Seconds into the clip.
  double Time() const;
  /// The frame on show (empty before the first frame is decoded).
  const Texture& FrameTexture() const { return frame_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Makes the decoder for the clip when there is none or the clip changed; false without a
  /// loaded clip.
  bool Ready();
  /// Decodes up to the frame due at `time_` and shows it; false when the stream broke.
  bool CatchUp();
  void Rewind();
  void Show();

  std::unique_ptr<TheoraStream> stream_;
  ObjectId streamClip_;
  Texture frame_{0, 0, {}, Texture::NewId(), 0};
  double time_ = 0;
  int decoded_ = -1;  // index of the last frame decoded since the start
  bool playing_ = false;
  bool finished_ = false;  // reached the end without looping, or broke
  bool started_ = false;
};

}  // namespace Engine

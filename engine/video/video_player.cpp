/*
 * Plays a clip on the game clock and hands its pictures to a UI image. Update moves time_ on, then
 * CatchUp decodes until decoded_ reaches the frame due at that time. Going back means Rewind and
 * decoding again from the first frame. Ready comes before any use of stream_, since it opens the
 * stream and drops it when the clip is gone.
 */
#include "engine/video/video_player.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {

// Playing waits for Start the first time, so that a player added in code has its fields set first.
void VideoPlayer::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && started_) Play();
}

void VideoPlayer::OnDisable() { playing_ = false; }

void VideoPlayer::OnDestroy() {
  RawImage* image = targetImage.Get();
  // The image holds a pointer to frame_, which dies with this player; a texture set by someone
  // else stays.
  if (image && image->GetTexture() == &frame_) image->SetTexture(nullptr);
}

void VideoPlayer::Play() {
  if (!Ready()) {
    Log::Error("VideoPlayer on '" + GetEntity().GetName() + "': its field 'clip' names no loaded video clip",
               GetEntity().GetName());
    return;
  }
  // After a pause, time_ is kept and playback resumes there; only a finished clip starts over.
  if (finished_) {
    Rewind();
    time_ = 0;
  }
  playing_ = CatchUp();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  if (!Ready()) return;
  Rewind();
  time_ = 0;
  CatchUp();
}

bool VideoPlayer::IsPlaying() const { return playing_; }

double VideoPlayer::Time() const { return time_; }

void VideoPlayer::Update() {
  if (!playing_) return;
  if (!Ready()) {
    playing_ = false;
    return;
  }
  const double duration = clip->Duration();
  time_ += GetWorld().Time().deltaTime;
  int ends = 0;
  if (time_ >= duration) {
    if (isLooping) {
      // A long frame can pass several ends: with a 2 s clip, time_ 6.2 becomes 0.2 and ends 3.
      for (; time_ >= duration; ++ends) time_ -= duration;
      Rewind();
    } else {
      ends = 1;
      time_ = duration;
      playing_ = false;
      finished_ = true;
    }
  }
  if (!CatchUp()) return;
  // Raised last, so a handler that calls Play finds finished_ already set and restarts the clip.
  for (int i = 0; i < ends; ++i) loopPointReached.Raise();
}

bool VideoPlayer::Ready() {
  const VideoClip* video = clip.Get();
  if (!video || video->Format().frameCount == 0) {
    stream_.reset();
    return false;
  }
  if (stream_ && streamClip_ == clip.Id()) return true;
  // The clip checked these bytes when it loaded, so opening them again cannot fail.
  stream_ = std::move(TheoraStream::Open(video->Bytes()).value());
  streamClip_ = clip.Id();
  Rewind();
  time_ = 0;
  return true;
}

void VideoPlayer::Rewind() {
  stream_->Rewind();
  // Minus one makes frame 0 due even at time zero. Callers set time_ themselves, as a loop keeps
  // its remainder.
  decoded_ = -1;
  finished_ = false;
}

bool VideoPlayer::CatchUp() {
  const VideoFormat& format = clip->Format();
  // The epsilon keeps a frame's own start time, summed from frame deltas, from falling just short.
  int due = std::min(static_cast<int>(std::floor(time_ * format.framesPerSecond + 1e-6)), format.frameCount - 1);
  bool fresh = false;
  // At 30 frames per second and time_ 0.5, due is 15. Late frames are all decoded, but only the
  // last is shown.
  while (decoded_ < due) {
    switch (stream_->Next()) {
      case TheoraStream::Step::Frame:
        ++decoded_;
        fresh = true;
        break;
      case TheoraStream::Step::End:
        // The stream ended before its stated frame count; lowering due ends the loop, which break
        // alone would not.
        due = decoded_;
        break;
      case TheoraStream::Step::Broken:
        Log::Error("VideoPlayer on '" + GetEntity().GetName() + "': the clip '" + clip->GetPath() +
                       "' is broken after frame " + std::to_string(decoded_ + 1) + " (" + stream_->Problem() +
                       "); playback stopped",
                   GetEntity().GetName());
        playing_ = false;
        // Makes the next Play rewind instead of reading on from the break.
        finished_ = true;
        if (fresh) Show();
        return false;
    }
  }
  if (fresh) Show();
  return true;
}

void VideoPlayer::Show() {
  stream_->WriteFrame(frame_);
  if (RawImage* image = targetImage.Get()) image->SetTexture(&frame_);
}

ENGINE_REFLECT(Engine::VideoPlayer, Engine::Component) {
  type.Field("clip", &VideoPlayer::clip);
  type.Field("playOnAwake", &VideoPlayer::playOnAwake);
  type.Field("isLooping", &VideoPlayer::isLooping);
  type.Field("loopPointReached", &VideoPlayer::loopPointReached);
  type.Field("targetImage", &VideoPlayer::targetImage);
  type.Method("Play", &VideoPlayer::Play);
  type.Method("Pause", &VideoPlayer::Pause);
  type.Method("Stop", &VideoPlayer::Stop);
}

}  // namespace Engine

/*
 * Steps a clip's time each frame, fires the events in the span crossed, then poses the entity at
 * the new time. Events come first, so game code they call can replace the clip before it is
 * sampled.
 */
#include "engine/animation/clip_player.h"

#include <utility>

#include "engine/animation/animation_system.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {

void ClipPlayer::Play() {
  playing_ = true;
  time_ = 0;
  fromStart_ = true;
}

void ClipPlayer::Stop() { playing_ = false; }

void ClipPlayer::OnEnable() {
  // The entity tree may have changed while disabled: fields are looked up again.
  pose_.Clear();
  // Clearing the pose drops its bindings, so -1 makes the next Advance bind again.
  binding_ = -1;
  GetWorld().GetService<AnimationSystem>().Join(*this);
  if (playOnEnable) Play();
}

void ClipPlayer::OnDisable() {
  GetWorld().GetService<AnimationSystem>().Leave(*this);
  Stop();
}

void ClipPlayer::Advance(float deltaSeconds) {
  if (!playing_) return;
  const AnimationClip* played = clip.Get();
  if (!played) {
    playing_ = false;
    return;
  }
  if (played->GetId() != boundClip_) {
    boundClip_ = played->GetId();
    binding_ = -1;
  }
  const double before = time_;
  time_ += deltaSeconds;
  // With length 2, time 1.9 and a delta of 0.2, 2.1 becomes 2; the last events and pose still go
  // out below.
  if (!loop && time_ >= played->length) {
    time_ = played->length;
    playing_ = false;
  }
  const ObjectId self = GetId();
  // The flag is reset before events run, so a Play called by one sets it again for the next frame.
  if (!FireClipEvents(*played, loop, false, before, time_, std::exchange(fromStart_, false), GetEntity(), self,
                      eventWarnings_))
    return;
  // An event may have destroyed the clip or put another in its place.
  played = clip.Get();
  if (!played || played->GetId() != boundClip_) return;
  if (binding_ < 0) binding_ = pose_.Bind(*played, GetEntity());
  pose_.BeginBlend();
  pose_.Blend(binding_, ClipTime(*played, loop, false, time_), 1);
  pose_.Apply();
}

ENGINE_REFLECT(Engine::ClipPlayer, Engine::Component) {
  type.Field("clip", &ClipPlayer::clip);
  type.Field("playOnEnable", &ClipPlayer::playOnEnable);
  type.Field("loop", &ClipPlayer::loop);
  type.Method("Play", &ClipPlayer::Play);
  type.Method("Stop", &ClipPlayer::Stop);
}

}  // namespace Engine

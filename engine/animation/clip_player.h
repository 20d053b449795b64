#pragma once
// ClipPlayer: plays one animation clip on its entity, without a state machine: the clip's curves
// drive fields in the entity's tree and its events call methods of the entity's components. It
// advances in Stage::Animation of each frame (see AnimationSystem) by the scaled delta time.

#include <string>
#include <unordered_set>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_pose.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

class ClipPlayer final : public Component {
 public:
  Ref<AnimationClip> clip;
  /// Starts `clip` from its beginning each time the component becomes live.
  bool playOnEnable = true;
  /// Wraps around at the clip's end (its events fire once per pass); otherwise playback stops at
  /// the end, holding the last pose.
  bool loop = false;

  /// Plays `clip` from its beginning, also when it is playing; the first frame samples it at one
  /// frame's delta time. Does nothing visible until the component is live.
  void Play();
  /// Stops where it is; the fields keep their last values.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Seconds played since Play (passes of a looping clip included).
  double GetTime() const { return time_; }

  /// Joins the animation system; plays when `playOnEnable`.
  void OnEnable() override;
  /// Leaves the animation system and stops.
  void OnDisable() override;

  /// One frame of playback; called by AnimationSystem.
  void Advance(float deltaSeconds);

 private:
  AnimationPose pose_;
  ObjectId boundClip_;
  int binding_ = -1;
  double time_ = 0;
  bool playing_ = false;
  bool fromStart_ = true;
  std::unordered_set<std::string> eventWarnings_;
};

}  // namespace Engine

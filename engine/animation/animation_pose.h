#pragma once
// AnimationPose: what the clip player and the animator share to drive fields from clips. It binds
// a clip's curves to the fields they name below a root entity, blends the values of several clips
// (one per layer) and writes them, and calls a clip's events over a window of playback time.
// Internal to the animation library.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace Engine {

class Entity;

class AnimationPose {
 public:
  /// The index of `clip`'s binding below `root`, bound on first use. A curve whose entity,
  /// component or field can't be found, or whose field is of another type, is skipped with one
  /// warning over the pose's life.
  int Bind(const AnimationClip& clip, Entity& root);
  /// Forgets the bindings (the entity tree may have changed since); warnings given stay given.
  void Clear();

  /// Starts a frame's blend: every field starts from the value it had when it was first bound.
  void BeginBlend();
  /// Blends binding `binding` sampled at `clipTime` seconds over what earlier calls of the frame
  /// gave, by `weight` in (0, 1]: floats and colours move that far towards the clip's values, a
  /// bool takes the clip's value unless an earlier clip weighed more.
  void Blend(int binding, float clipTime, float weight);
  /// Writes the blended value of every field a clip of the frame drove; others are left as they are.
  void Apply();

 private:
  enum class Kind { Float, Bool, Color };
  struct Slot {
    Kind kind;
    ObjectId owner;  // the component, so that a destroyed one is never written
    void* address;
    Color rest;  // the value when bound; floats and bools use r
    Color value;
    float boolWeight;
    bool touched;
  };
  struct Binding {
    ObjectId clip;
    std::vector<std::pair<int, int>> curves;       // (curve index, slot)
    std::vector<std::pair<int, int>> colorCurves;  // (colour curve index, slot)
  };
  int SlotFor(const std::string& path, const std::string& type, const std::string& field, Kind kind, Entity& root,
              const AnimationClip& clip);

  std::vector<Slot> slots_;
  std::unordered_map<std::string, int> slotIndex_;
  std::vector<Binding> bindings_;
  std::unordered_set<std::string> warned_;
};

/// The time within one pass of `clip` after `played` seconds of playback.
float ClipTime(const AnimationClip& clip, bool loop, bool reversed, double played);

/// Calls the events of `clip` met while playback went from `from` to `to` seconds (both counted
/// from the clip's start, passes of a looping clip included): those after `from`, or at it when
/// `fromIncluded`, up to and at `to`. They go, in time order, to every component of `entity` with
/// a reflected method of the event's name; errors are logged against the component, an event that
/// reaches no method warns once per name in `warned`. Returns false when `owner` was destroyed by
/// an event (nothing more is called then).
bool FireClipEvents(const AnimationClip& clip, bool loop, bool reversed, double from, double to, bool fromIncluded,
                    Entity& entity, ObjectId owner, std::unordered_set<std::string>& warned);

}  // namespace Engine

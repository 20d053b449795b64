/*
 * Resolves clip curves to raw field addresses below a root entity, mixes their sampled values and
 * writes the result, and calls a clip's events over a span of playback. Bind turns each curve into
 * a slot, and curves of different clips that name the same field share that slot, which is how
 * layers mix. A frame then runs BeginBlend, one Blend per clip from the lowest layer up, and
 * Apply. Bindings refer to slots by index, so Clear drops both together. FireClipEvents uses no
 * pose state; it runs game code, so it checks after each event what still exists.
 */
#include "engine/animation/animation_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/field_traits.h"
#include "engine/core/guarded_call.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

/// The address of one axis of a Vector2 or Vector3 field, named "anchoredPosition.x" or
/// "localScale.z"; null when `field` names none.
float* VectorAxis(Component& component, std::string_view field) {
  // The last dot splits the name, so the part before it may itself contain dots.
  const size_t dot = field.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  const FieldInfo* base = component.GetType().FindField(field.substr(0, dot));
  if (!base) return nullptr;
  const std::string_view axis = field.substr(dot + 1);
  void* address = base->address(static_cast<Object*>(&component));
  // The address of the ops object stands for the field's type; equality is what makes the cast
  // from void* valid.
  if (base->ops == &OpsFor<Vector2>()) {
    auto& v = *static_cast<Vector2*>(address);
    return axis == "x" ? &v.x : axis == "y" ? &v.y : nullptr;
  }
  if (base->ops == &OpsFor<Vector3>()) {
    auto& v = *static_cast<Vector3*>(address);
    return axis == "x" ? &v.x : axis == "y" ? &v.y : axis == "z" ? &v.z : nullptr;
  }
  return nullptr;
}

}  // namespace

int AnimationPose::SlotFor(const std::string& path, const std::string& type, const std::string& field, Kind kind,
                           Entity& root, const AnimationClip& clip) {
  // The line breaks keep the parts apart: without them path "a" with type "bc" would get the same
  // key as path "ab" with type "c".
  const std::string key = path + '\n' + type + '\n' + field;
  if (auto it = slotIndex_.find(key); it != slotIndex_.end()) return it->second;

  std::string problem;
  void* address = nullptr;
  Component* component = nullptr;
  Transform* transform = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  if (!transform) {
    problem = "no entity at '" + path + "'";
  } else if (!info || info->Kind() != TypeKind::Component) {
    problem = "no component type '" + type + "'";
  } else if (!(component = transform->GetEntity().GetComponent(*info))) {
    problem = "no " + type + " on '" + transform->GetEntity().GetName() + "'";
  } else if (const FieldInfo* found = component->GetType().FindField(field); !found) {
    // A name that is no field as a whole may still be one axis of a vector. A colour curve isn't
    // tried this way, since it needs a whole Color.
    if (kind == Kind::Float) address = VectorAxis(*component, field);
    if (!address) problem = type + " has no field '" + field + "'";
  } else {
    // A float curve may drive a bool too; its kind changes to Bool below, so that Blend picks on
    // or off instead of mixing.
    const bool fits = kind == Kind::Color ? found->ops == &OpsFor<Color>()
                                          : found->ops == &OpsFor<float>() || found->ops == &OpsFor<bool>();
    const bool vector = found->ops == &OpsFor<Vector2>() || found->ops == &OpsFor<Vector3>();
    if (!fits)
      problem = "the field '" + field + "' of " + type + " is not a " +
                (kind == Kind::Color ? "colour" : "float or bool") +
                (kind == Kind::Float && vector ? " (a curve drives one axis of it, as '" + field + ".x')" : "");
    else
      address = found->address(static_cast<Object*>(component));
    if (fits && kind != Kind::Color && found->ops == &OpsFor<bool>()) kind = Kind::Bool;
  }
  if (!address) {
    // A failed curve gets no entry in slotIndex_, so it is looked up again after Clear; its key in
    // warned_ keeps the repeat silent.
    if (warned_.insert(key).second)
      Log::Warning("The clip '" + clip.GetName() + "' animates " + type + "." + field + " at '" + path +
                       "': " + problem + "; the curve is skipped",
                   root.GetName());
    return -1;
  }
  // The field's present value becomes the rest value. After a Clear this reads whatever the field
  // holds by then, which may be a value a clip wrote earlier.
  Slot slot{kind, component->GetId(), address, {}, {}, 0, false};
  switch (kind) {
    case Kind::Float:
      slot.rest.r = *static_cast<float*>(address);
      break;
    case Kind::Bool:
      slot.rest.r = *static_cast<bool*>(address) ? 1.0f : 0.0f;
      break;
    case Kind::Color:
      slot.rest = *static_cast<Color*>(address);
      break;
  }
  slots_.push_back(slot);
  // Handed out as an index because slots_ may move its elements when it grows.
  const int index = static_cast<int>(slots_.size()) - 1;
  slotIndex_.emplace(key, index);
  return index;
}

// The binding is kept by clip id even when no curve found its field, so failed lookups aren't
// repeated every frame. The returned index is good until Clear.
int AnimationPose::Bind(const AnimationClip& clip, Entity& root) {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].clip == clip.GetId()) return static_cast<int>(i);
  Binding binding{clip.GetId(), {}, {}};
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimationClipCurve& c = clip.curves[i];
    if (c.curve.Length() == 0) continue;  // a curve without keys animates nothing
    if (int slot = SlotFor(c.path, c.type, c.field, Kind::Float, root, clip); slot >= 0)
      binding.curves.emplace_back(static_cast<int>(i), slot);
  }
  // Colour curves are bound without a look at their keys; Blend passes over each channel that has
  // none.
  for (size_t i = 0; i < clip.colorCurves.size(); ++i) {
    const AnimationClipColorCurve& c = clip.colorCurves[i];
    if (int slot = SlotFor(c.path, c.type, c.field, Kind::Color, root, clip); slot >= 0)
      binding.colorCurves.emplace_back(static_cast<int>(i), slot);
  }
  bindings_.push_back(std::move(binding));
  return static_cast<int>(bindings_.size()) - 1;
}

void AnimationPose::Clear() {
  slots_.clear();
  slotIndex_.clear();
  bindings_.clear();
}

void AnimationPose::BeginBlend() {
  for (Slot& slot : slots_) {
    // Starting from last frame's result would make partial weights creep: with rest 0, a clip
    // value of 1 and weight 0.5, the field would go 0.5, 0.75, 0.875 instead of staying at 0.5.
    slot.value = slot.rest;
    slot.boolWeight = 0;
    slot.touched = false;
  }
}

void AnimationPose::Blend(int index, float clipTime, float weight) {
  const Binding& binding = bindings_[index];
  if (binding.curves.empty() && binding.colorCurves.empty()) return;
  // The binding holds an id, so a clip destroyed since it was bound is noticed here and adds
  // nothing.
  const auto* clip = static_cast<const AnimationClip*>(FindObject(binding.clip));
  if (!clip) return;
  for (auto [curve, s] : binding.curves) {
    Slot& slot = slots_[s];
    const float v = clip->curves[curve].curve.Evaluate(clipTime);
    if (slot.kind == Kind::Bool) {
      // Bools can't be mixed, so the heaviest clip decides and a later one wins a tie. After a
      // clip of weight 1, one of weight 0.4 changes nothing.
      if (weight >= slot.boolWeight) slot.value.r = v >= 0.5f ? 1.0f : 0.0f, slot.boolWeight = weight;
    } else {
      // From 2 towards a clip value of 10 at weight 0.25 this gives 4; weight 1 replaces what
      // lower layers gave.
      slot.value.r += (v - slot.value.r) * weight;
    }
    slot.touched = true;
  }
  for (auto [curve, s] : binding.colorCurves) {
    Slot& slot = slots_[s];
    const AnimationClipColorCurve& c = clip->colorCurves[curve];
    // A channel without keys keeps the value it has, so a clip can fade alpha alone and leave the
    // colour to lower layers.
    const auto channel = [&](const AnimationCurve& curve, float& value) {
      if (curve.Length() > 0) value += (curve.Evaluate(clipTime) - value) * weight;
    };
    channel(c.r, slot.value.r);
    channel(c.g, slot.value.g);
    channel(c.b, slot.value.b);
    channel(c.a, slot.value.a);
    slot.touched = true;
  }
}

void AnimationPose::Apply() {
  for (const Slot& slot : slots_) {
    // The address points into the component, so the owner must be looked up before each write; a
    // destroyed one would leave it dangling.
    if (!slot.touched || !FindObject(slot.owner)) continue;
    switch (slot.kind) {
      case Kind::Float:
        *static_cast<float*>(slot.address) = slot.value.r;
        break;
      case Kind::Bool:
        *static_cast<bool*>(slot.address) = slot.value.r != 0;
        break;
      case Kind::Color:
        *static_cast<Color*>(slot.address) = slot.value;
        break;
    }
  }
}

// For a clip of 2 seconds after 4.5 seconds played, a looping clip gives 0.5 and one that doesn't
// loop holds at 2; reversed, they give 1.5 and 0. A looping clip played for exactly its length is
// back at 0, or at its length when reversed.
float ClipTime(const AnimationClip& clip, bool loop, bool reversed, double played) {
  const double length = clip.length;
  // Also keeps fmod from dividing by zero, which would give NaN.
  if (length <= 0) return 0;
  const double t = loop ? std::fmod(played, length) : std::min(played, length);
  return static_cast<float>(reversed ? length - t : t);
}

namespace {

/// Calls `event` on every component of `entity` that has its method. Takes copies: a call may
/// destroy the clip.
void CallEvent(AnimationEvent event, std::string clipName, Entity& entity, std::unordered_set<std::string>& warned) {
  // Ids are gathered first because a called method may add or destroy components, which would
  // upset a walk over the live list.
  std::vector<ObjectId> ids;
  for (const auto& c : entity.Components()) ids.push_back(c->GetId());
  const std::string entityName = entity.GetName();
  bool reached = false;
  for (ObjectId id : ids) {
    auto* component = static_cast<Component*>(FindObject(id));
    if (!component) continue;
    const MethodInfo* method = component->GetType().FindMethod(event.method);
    if (!method) continue;
    // Set before the parameters are checked, so that a method with an unsuitable signature gets
    // its own warning and not also the one about no method found.
    reached = true;
    Value argument;
    if (method->parameters.size() == 1) {
      switch (method->parameters[0]) {
        case ValueKind::Int:
          argument = event.intParameter;
          break;
        case ValueKind::Float:
          argument = event.floatParameter;
          break;
        case ValueKind::String:
          argument = event.stringParameter;
          break;
        default:
          break;
      }
    }
    // The argument is still empty here when the single parameter is of a kind other than int,
    // float or string.
    if (method->parameters.size() > 1 || (method->parameters.size() == 1 && KindOf(argument) == ValueKind::None)) {
      if (warned.insert(component->GetType().Name() + "." + event.method).second)
        Log::Warning("The animation event '" + event.method + "' of the clip '" + clipName + "' can't call " +
                         component->GetType().Name() + "." + event.method +
                         ": an event passes no argument or one int, float or string",
                     entityName);
      continue;
    }
    GuardedCall({id, event.method}, [&] {
      method->invoke(*component,
                     method->parameters.empty() ? std::span<const Value>() : std::span<const Value>(&argument, 1));
    });
  }
  if (!reached && warned.insert(event.method).second)
    Log::Warning("The animation event '" + event.method + "' of the clip '" + clipName + "' found no component of '" +
                     entityName + "' with a method of that name",
                 entityName);
}

}  // namespace

bool FireClipEvents(const AnimationClip& clip, bool loop, bool reversed, double from, double to, bool fromIncluded,
                    Entity& entity, ObjectId owner, std::unordered_set<std::string>& warned) {
  if (clip.events.empty() || to < from) return true;
  // Taken now, since the clip may be gone when the id is checked after a call.
  const ObjectId clipId = clip.GetId();
  const double length = clip.length;
  // The window leaves out its start so that adjoining frames don't both fire an event: one at 1.0
  // fires in 0.9 to 1.0 and not again in 1.0 to 1.1. Including the start lets an event at time 0
  // fire on entry.
  const auto within = [&](double at) { return (at > from || (fromIncluded && at == from)) && at <= to; };
  // An event of a looping clip is met at pass * length + its time for every pass; a window of a
  // frame covers few passes, and more than kMaxPasses (a tiny clip in a long frame) are not replayed.
  constexpr long kMaxPasses = 64;
  long firstPass = 0, lastPass = 0;
  if (loop && length > 0) {
    // The walk starts one pass early because the end of a pass is also the start of the next: with
    // length 2, time 4 is both an event at 2 in pass 1 and an event at 0 in pass 2. Passes that
    // don't apply are sifted out by the window test.
    lastPass = static_cast<long>(std::floor(to / length));
    firstPass = std::max(0L, std::max(static_cast<long>(std::floor(from / length)) - 1, lastPass - kMaxPasses));
  }
  const size_t count = clip.events.size();
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (size_t k = 0; k < count; ++k) {
      // Backwards playback meets the events in reverse order, at length - time.
      const AnimationEvent& event = clip.events[reversed ? count - 1 - k : k];
      // An event outside the clip would otherwise land in a neighbouring pass.
      if (event.time < 0 || event.time > length) continue;
      const double local = reversed ? length - event.time : event.time;
      if (!within(pass * length + local)) continue;
      CallEvent(event, clip.GetName(), entity, warned);
      // The call may have destroyed the player or the clip itself.
      if (!FindObject(owner)) return false;
      // True, because the owner is alive and may go on with its frame; only this clip's remaining
      // events are dropped.
      if (!FindObject(clipId)) return true;
    }
  }
  return true;
}

}  // namespace Engine

/*
 * Prepares a loaded clip for playing and lists the fields that loading and saving see. OnEnable
 * repairs a negative length, warns of events that cannot fire and puts the events in time order.
 * The reflection blocks tie each member to its name in the asset's JSON; bindings of curves to
 * components are not checked here.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/reflect.h"
#include "engine/core/serialization_context.h"

namespace Engine {

void AnimationClip::OnEnable() {
  // Must come before the event check, which compares with the repaired length: a clip of length -1
  // becomes 0, and then an event at 0.5 is reported while one at 0 is not.
  if (length < 0) {
    Log::Error(LoadError{GetPath(), "/fields/length",
                         "a clip's length can't be negative (found " + std::to_string(length) + "); 0 is used"}
                   .ToString());
    length = 0;
  }
  // Runs before the sort so that the index in the warning is the event's place in the asset. Both
  // ends are inside the clip, and events outside it are reported but kept.
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].time < 0 || events[i].time > length)
      Log::Warning(LoadError{GetPath(), "/fields/events/" + std::to_string(i) + "/time",
                             "the event '" + events[i].method + "' at " + std::to_string(events[i].time) +
                                 " s lies outside the clip (0 to " + std::to_string(length) + " s) and never fires"}
                       .ToString());
  // Stable, so events with the same time keep the order they have in the asset.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

ENGINE_REFLECT_RECORD(Engine::AnimationClipCurve) {
  type.Field("path", &AnimationClipCurve::path);
  type.Field("type", &AnimationClipCurve::type);
  type.Field("field", &AnimationClipCurve::field);
  type.Field("curve", &AnimationClipCurve::curve);
}

ENGINE_REFLECT_RECORD(Engine::AnimationClipColorCurve) {
  type.Field("path", &AnimationClipColorCurve::path);
  type.Field("type", &AnimationClipColorCurve::type);
  type.Field("field", &AnimationClipColorCurve::field);
  type.Field("r", &AnimationClipColorCurve::r);
  type.Field("g", &AnimationClipColorCurve::g);
  type.Field("b", &AnimationClipColorCurve::b);
  type.Field("a", &AnimationClipColorCurve::a);
}

ENGINE_REFLECT_RECORD(Engine::AnimationEvent) {
  type.Field("time", &AnimationEvent::time);
  type.Field("method", &AnimationEvent::method);
  type.Field("intParameter", &AnimationEvent::intParameter);
  type.Field("floatParameter", &AnimationEvent::floatParameter);
  type.Field("stringParameter", &AnimationEvent::stringParameter);
}

// These strings are the keys under "fields" in the asset, so changing one stops existing clips
// from matching it; OnEnable's error paths spell out "length" and "events" as well.
ENGINE_REFLECT(Engine::AnimationClip, Engine::Asset) {
  type.Field("length", &AnimationClip::length);
  type.Field("loop", &AnimationClip::loop);
  type.Field("curves", &AnimationClip::curves);
  type.Field("colorCurves", &AnimationClip::colorCurves);
  type.Field("events", &AnimationClip::events);
  type.Menu("Animation/Clip", "New Animation Clip");
}

}  // namespace Engine

#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/base/log.h"
#include "engine/core/guarded_call.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

constexpr uint32_t kChunkBits = 10;
constexpr uint32_t kChunkSize = 1u << kChunkBits;

// Process-wide, like object ids: a handle kept past its world never names a tween of a later one.
uint32_t NextSerial() {
  static uint32_t serial = 0;
  if (++serial == 0) ++serial;
  return serial;
}

enum RecordFlag : uint8_t {
  kAlive = 1,  // clear once the tween has ended
  kHasCurve = 2,
  kUnscaled = 4,
  kStarted = 8,  // the start value is captured
  kInSequence = 16,
  kFloat = 32,    // the kind is Kind::Float, kept here too so that the walk's one test covers it
  kInPlace = 64,  // a float tween that writes its value through `value`
};

}  // namespace

enum class TweenManager::Kind : uint8_t {
  Float,
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  RotateBy,
  LookAt,
  Sequence,
};

// All that the per-frame walk reads of a float tween written in place, in 40 bytes: records lie
// back to back in their chunks, so a frame of many float tweens streams through memory as a
// hand-written array of them would, and memory is what such a frame mostly waits on. Hence the
// easing kept in a byte, and whatever else a tween needs (a setter too) kept by slot in its Detail.
struct TweenManager::Record {
  double start = 0;    // on the tween's clock, seconds
  float duration = 0;  // seconds; for a sequence, the length of its timeline
  float floatFrom = 0;
  float floatTo = 0;
  ObjectId target;
  Kind kind = Kind::Float;
  uint8_t ease = 0;        // an Ease; one outside the list is kept as Linear, which eases the same
  uint8_t flags = 0;       // RecordFlag bits, in one byte so that the walk tests them together
  float* value = nullptr;  // a float tween's field, written in place; null when a setter writes it

  bool Is(RecordFlag flag) const { return (flags & flag) != 0; }
  void Set(RecordFlag flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
};

struct TweenManager::Detail {
  struct Child {
    uint32_t slot, serial;
    double offset;  // seconds from the sequence's start
  };
  uint32_t serial = 0;  // the handle's; 0 once the tween has ended
  std::function<float()> getter;
  std::function<void(float)> setter;
  std::function<void()> onComplete;
  AnimationCurve curve;
  std::vector<Child> children;
  double lastStart = 0;  // where Join puts the next tween
  // Transform tweens' ends. A look-at keeps its point in `to` and its up axis in `from`, so that a
  // sequence can capture it again.
  Vector3 from, to;
  Quaternion rotationFrom, rotationTo;
};

TweenManager::TweenManager(World& world) : world_(world) {
  static_assert(sizeof(Record) <= 40, "the walk streams through records; keep them small");
  hook_ = world_.AddHook(Stage::Tweens, [this] { Advance(); });
}

TweenManager::~TweenManager() { world_.RemoveHook(hook_); }

TweenManager::Record& TweenManager::At(uint32_t slot) const {
  return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
}

TweenManager::Detail& TweenManager::DetailAt(uint32_t slot) const {
  return details_[slot >> kChunkBits][slot & (kChunkSize - 1)];
}

TweenManager::Record* TweenManager::Find(Tween tween) const {
  if (tween.serial_ == 0 || tween.slot_ >= slotCount_) return nullptr;
  return DetailAt(tween.slot_).serial == tween.serial_ ? &At(tween.slot_) : nullptr;
}

Tween TweenManager::Make(Kind kind, const Object* target, float seconds) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = slotCount_++;
    if ((slot & (kChunkSize - 1)) == 0) {
      chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
      details_.push_back(std::make_unique<Detail[]>(kChunkSize));
    }
  }
  Record& record = At(slot);
  DetailAt(slot).serial = NextSerial();
  record.kind = kind;
  record.target = target ? target->GetId() : ObjectId{};
  record.duration = seconds > 0 ? seconds : 0;
  record.start = world_.Time().time;
  record.ease = 0;
  record.flags = kind == Kind::Float ? kAlive | kFloat : kAlive;
  record.value = nullptr;
  running_.push_back(slot);
  return Tween(slot, DetailAt(slot).serial);
}

Tween TweenManager::MakeTransformTween(Kind kind, Transform& target, float seconds, const Ends& ends) {
  const Tween tween = Make(kind, &target, seconds);
  Detail& detail = DetailAt(tween.slot_);
  detail.to = ends.to;
  detail.from = ends.from;
  detail.rotationTo = ends.rotationTo;
  Capture(tween.slot_);
  return tween;
}

Tween TweenManager::TweenPosition(Transform& target, Vector3 position, float seconds) {
  return MakeTransformTween(Kind::Position, target, seconds, {.to = position});
}

Tween TweenManager::TweenLocalPosition(Transform& target, Vector3 localPosition, float seconds) {
  return MakeTransformTween(Kind::LocalPosition, target, seconds, {.to = localPosition});
}

Tween TweenManager::TweenRotation(Transform& target, Quaternion rotation, float seconds) {
  return MakeTransformTween(Kind::Rotation, target, seconds, {.rotationTo = rotation.Normalized()});
}

Tween TweenManager::TweenLocalRotation(Transform& target, Quaternion localRotation, float seconds) {
  return MakeTransformTween(Kind::LocalRotation, target, seconds, {.rotationTo = localRotation.Normalized()});
}

Tween TweenManager::TweenRotateBy(Transform& target, Vector3 eulerDegrees, float seconds) {
  return MakeTransformTween(Kind::RotateBy, target, seconds, {.to = eulerDegrees});
}

Tween TweenManager::TweenLookAt(Transform& target, Vector3 worldPoint, float seconds, Vector3 up) {
  return MakeTransformTween(Kind::LookAt, target, seconds, {.to = worldPoint, .from = up});
}

Tween TweenManager::TweenFloat(float& value, float end, float seconds, Object& owner) {
  const Tween tween = Make(Kind::Float, &owner, seconds);
  Record& record = At(tween.slot_);
  record.floatTo = end;
  record.value = &value;
  record.Set(kInPlace, true);
  Capture(tween.slot_);
  return tween;
}

Tween TweenManager::TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float seconds, Object* target) {
  assert(getter && setter);
  const Tween tween = Make(Kind::Float, target, seconds);
  Record& record = At(tween.slot_);
  record.floatTo = end;
  Detail& detail = DetailAt(tween.slot_);
  detail.getter = std::move(getter);
  detail.setter = std::move(setter);
  Capture(tween.slot_);
  return tween;
}

Sequence TweenManager::MakeSequence() {
  const Tween tween = Make(Kind::Sequence, nullptr, 0);
  return Sequence(tween.slot_, tween.serial_);
}

void TweenManager::Capture(uint32_t slot) {
  Record& record = At(slot);
  record.Set(kStarted, true);
  if (record.kind == Kind::Float) {
    record.floatFrom = record.value ? *record.value : DetailAt(slot).getter();
    return;
  }
  if (record.kind == Kind::Sequence) return;
  // Transform tweens are only advanced after their target was found alive.
  auto& transform = *static_cast<Transform*>(FindObject(record.target));
  Detail& detail = DetailAt(slot);
  switch (record.kind) {
    case Kind::Position:
      detail.from = transform.GetPosition();
      break;
    case Kind::LocalPosition:
      detail.from = transform.GetLocalPosition();
      break;
    case Kind::Rotation:
    case Kind::RotateBy:
      detail.rotationFrom = transform.GetRotation();
      break;
    case Kind::LocalRotation:
      detail.rotationFrom = transform.GetLocalRotation();
      break;
    case Kind::LookAt: {
      detail.rotationFrom = transform.GetRotation();
      const Vector3 forward = detail.to - transform.GetPosition();
      detail.rotationTo =
          forward.SqrMagnitude() < 1e-12f ? detail.rotationFrom : Quaternion::LookRotation(forward, detail.from);
      break;
    }
    case Kind::Float:
    case Kind::Sequence:
      break;
  }
}

void TweenManager::Apply(const Record& record, const Detail& detail, Transform* transform, float fraction, bool atEnd) {
  switch (record.kind) {
    case Kind::Float: {
      const float value = atEnd ? record.floatTo : record.floatFrom + (record.floatTo - record.floatFrom) * fraction;
      if (record.value)
        *record.value = value;
      else
        detail.setter(value);
      break;
    }
    case Kind::Position:
      transform->SetPosition(atEnd ? detail.to : Vector3::LerpUnclamped(detail.from, detail.to, fraction));
      break;
    case Kind::LocalPosition:
      transform->SetLocalPosition(atEnd ? detail.to : Vector3::LerpUnclamped(detail.from, detail.to, fraction));
      break;
    case Kind::Rotation:
    case Kind::LookAt:
      transform->SetRotation(atEnd ? detail.rotationTo
                                   : Quaternion::SlerpUnclamped(detail.rotationFrom, detail.rotationTo, fraction));
      break;
    case Kind::LocalRotation:
      transform->SetLocalRotation(atEnd ? detail.rotationTo
                                        : Quaternion::SlerpUnclamped(detail.rotationFrom, detail.rotationTo, fraction));
      break;
    case Kind::RotateBy:
      // Through the angles rather than between two orientations, so that turns of 180 degrees
      // and more go the way they were given. At the end fraction is exactly 1.
      transform->SetRotation((Quaternion::Euler(detail.to * fraction) * detail.rotationFrom).Normalized());
      break;
    case Kind::Sequence:
      break;
  }
}

size_t TweenManager::AdvanceInPlace(size_t i, size_t count, double scaledNow, double unscaledNow) {
  // Nothing here calls out to game code, which could add tweens or destroy objects, so the lists
  // and the object registry stay where they are for the whole run and the compiler keeps them in
  // registers.
  const uint32_t* const running = running_.data();
  const std::unique_ptr<Record[]>* const chunks = chunks_.data();
  constexpr uint8_t kEasedInPlace = kFloat | kInPlace | kAlive | kStarted;
  constexpr uint8_t kTested = kEasedInPlace | kInSequence | kHasCurve;
  for (; i < count; ++i) {
    const Record& record = chunks[running[i] >> kChunkBits][running[i] & (kChunkSize - 1)];
    const double elapsed = (record.Is(kUnscaled) ? unscaledNow : scaledNow) - record.start;
    if ((record.flags & kTested) != kEasedInPlace || elapsed >= record.duration || !FindObject(record.target)) return i;
    const float fraction = EvaluateEase(static_cast<Ease>(record.ease), static_cast<float>(elapsed / record.duration));
    *record.value = record.floatFrom + (record.floatTo - record.floatFrom) * fraction;
  }
  return i;
}

void TweenManager::Advance() {
  const TimeState& time = world_.Time();
  const double scaledNow = time.time, unscaledNow = time.unscaledTime;
  // Tweens made by callbacks during the walk are appended and start next frame. Runs of in-place
  // float tweens between their ends, most of what a frame runs, take the tight loop; the rest of
  // the walk takes each of the others in turn.
  const size_t count = running_.size();
  for (size_t i = AdvanceInPlace(0, count, scaledNow, unscaledNow); i < count;
       i = AdvanceInPlace(i + 1, count, scaledNow, unscaledNow)) {
    const uint32_t slot = running_[i];
    Record& record = At(slot);
    const double elapsed = (record.Is(kUnscaled) ? unscaledNow : scaledNow) - record.start;
    // A float tween with a setter between its ends, inline, as the tight loop takes in-place ones.
    constexpr uint8_t kEasedFloat = kFloat | kAlive | kStarted;
    const bool easedFloat = (record.flags & (kEasedFloat | kInPlace | kInSequence | kHasCurve)) == kEasedFloat;
    if (easedFloat && elapsed < record.duration && (record.target.generation == 0 || FindObject(record.target))) {
      const float fraction =
          EvaluateEase(static_cast<Ease>(record.ease), static_cast<float>(elapsed / record.duration));
      const float value = record.floatFrom + (record.floatTo - record.floatFrom) * fraction;
      if (!GuardedCall(record.target, [&] { DetailAt(slot).setter(value); })) KillRecord(slot);
      continue;
    }
    if (Runs(slot)) AdvanceRecord(slot, elapsed);
  }
  if (compact_) {
    std::erase_if(running_, [this](uint32_t slot) { return !Runs(slot); });
    compact_ = false;
  }
  Release();
}

void TweenManager::AdvanceRecord(uint32_t slot, double elapsed) {
  Record& record = At(slot);
  Transform* transform = nullptr;
  if (record.target.generation != 0) {
    Object* target = FindObject(record.target);
    if (!target) return KillRecord(slot);
    if (record.kind != Kind::Float) transform = static_cast<Transform*>(target);
  }

  if (record.kind == Kind::Sequence) {
    Detail& detail = DetailAt(slot);
    // By index: a completion callback may append to this very sequence.
    for (size_t i = 0; i < detail.children.size(); ++i) {
      const Detail::Child child = detail.children[i];
      if (DetailAt(child.slot).serial != child.serial || elapsed < child.offset) continue;
      AdvanceRecord(child.slot, elapsed - child.offset);
      if (!record.Is(kAlive)) return;
    }
    if (elapsed >= record.duration) CompleteRecord(slot);
    return;
  }

  const bool atEnd = elapsed >= record.duration;
  float fraction = 1;
  if (!atEnd) {
    const float t = static_cast<float>(elapsed / record.duration);
    fraction =
        record.Is(kHasCurve) ? DetailAt(slot).curve.Evaluate(t) : EvaluateEase(static_cast<Ease>(record.ease), t);
  }
  // Only float tweens call out to game code here; an error there ends the tween with one log line.
  const bool applied = GuardedCall(record.target, [&] {
    if (!record.Is(kStarted)) Capture(slot);
    Apply(record, DetailAt(slot), transform, fraction, atEnd);
  });
  if (!applied) return KillRecord(slot);
  if (atEnd && record.Is(kAlive)) Finish(slot);
}

void TweenManager::Finish(uint32_t slot) {
  Record& record = At(slot);
  Detail& detail = DetailAt(slot);
  std::function<void()> callback = std::move(detail.onComplete);
  detail.onComplete = nullptr;
  record.Set(kAlive, false);
  detail.serial = 0;
  ended_.push_back(slot);
  compact_ = true;
  if (callback) GuardedCall(record.target, callback);
}

void TweenManager::CompleteRecord(uint32_t slot) {
  Record& record = At(slot);
  if (record.kind == Kind::Sequence) {
    const Detail& detail = DetailAt(slot);
    for (size_t i = 0; i < detail.children.size(); ++i) {
      const Detail::Child child = detail.children[i];
      if (DetailAt(child.slot).serial == child.serial) CompleteRecord(child.slot);
      if (!record.Is(kAlive)) return;
    }
    return Finish(slot);
  }
  Transform* transform = nullptr;
  if (record.target.generation != 0) {
    Object* target = FindObject(record.target);
    if (!target) return KillRecord(slot);
    if (record.kind != Kind::Float) transform = static_cast<Transform*>(target);
  }
  const bool applied = GuardedCall(record.target, [&] {
    if (!record.Is(kStarted)) Capture(slot);
    Apply(record, DetailAt(slot), transform, 1, true);
  });
  if (!applied) return KillRecord(slot);
  if (record.Is(kAlive)) Finish(slot);
}

void TweenManager::KillRecord(uint32_t slot) {
  Record& record = At(slot);
  if (!record.Is(kAlive)) return;
  record.Set(kAlive, false);
  DetailAt(slot).serial = 0;
  ended_.push_back(slot);
  compact_ = true;
  if (record.kind != Kind::Sequence) return;
  for (const Detail::Child& child : DetailAt(slot).children)
    if (DetailAt(child.slot).serial == child.serial) KillRecord(child.slot);
}

void TweenManager::Release() {
  // Only here, outside every call into game code, are functions destroyed and slots reused: a
  // setter may kill its own tween while it runs.
  for (uint32_t slot : ended_) {
    Record& record = At(slot);
    Detail& detail = DetailAt(slot);
    detail.getter = nullptr;
    detail.setter = nullptr;
    detail.onComplete = nullptr;
    if (record.Is(kHasCurve)) detail.curve = AnimationCurve();
    detail.children.clear();
    detail.lastStart = 0;
    freeSlots_.push_back(slot);
  }
  ended_.clear();
}

bool TweenManager::Holds(uint32_t slot, ObjectId target) const {
  const Record& record = At(slot);
  if (record.target == target) return true;
  if (record.kind != Kind::Sequence) return false;
  for (const Detail::Child& child : DetailAt(slot).children)
    if (DetailAt(child.slot).serial == child.serial && At(child.slot).target == target) return true;
  return false;
}

void TweenManager::KillTweensOf(const Object& target) {
  const ObjectId id = target.GetId();
  for (uint32_t slot : running_)
    if (Runs(slot) && Holds(slot, id)) KillRecord(slot);
}

bool TweenManager::Runs(uint32_t slot) const {
  const Record& record = At(slot);
  return record.Is(kAlive) && !record.Is(kInSequence);
}

size_t TweenManager::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(running_.begin(), running_.end(), [this](uint32_t slot) { return Runs(slot); }));
}

bool TweenManager::IsAlive(Tween tween) const { return Find(tween) != nullptr; }

void TweenManager::Kill(Tween tween) {
  if (Find(tween)) KillRecord(tween.slot_);
}

void TweenManager::Complete(Tween tween) {
  if (Find(tween)) CompleteRecord(tween.slot_);
}

void TweenManager::SetEase(Tween tween, Ease ease) {
  Record* record = Find(tween);
  if (!record) return;
  assert(record->kind != Kind::Sequence && "a sequence has no easing of its own");
  const bool listed = ease >= Ease::Linear && ease <= Ease::InOutBounce;
  record->ease = static_cast<uint8_t>(listed ? ease : Ease::Linear);
  record->Set(kHasCurve, false);
}

void TweenManager::SetEase(Tween tween, AnimationCurve curve) {
  Record* record = Find(tween);
  if (!record) return;
  assert(record->kind != Kind::Sequence && "a sequence has no easing of its own");
  record->Set(kHasCurve, true);
  DetailAt(tween.slot_).curve = std::move(curve);
}

void TweenManager::SetUnscaled(Tween tween, bool unscaled) {
  Record* record = Find(tween);
  if (!record || record->Is(kUnscaled) == unscaled) return;
  // Keep the time already elapsed, now counted on the other clock.
  const TimeState& time = world_.Time();
  const double elapsed = (record->Is(kUnscaled) ? time.unscaledTime : time.time) - record->start;
  record->Set(kUnscaled, unscaled);
  record->start = (unscaled ? time.unscaledTime : time.time) - elapsed;
}

void TweenManager::SetOnComplete(Tween tween, std::function<void()> callback) {
  if (Find(tween)) DetailAt(tween.slot_).onComplete = std::move(callback);
}

void TweenManager::Append(Sequence sequence, Tween tween, bool join) {
  Record* owner = Find(sequence);
  if (!owner) return;
  Record* record = Find(tween);
  if (!record || record->Is(kInSequence) || record == owner) {
    Log::Error("A sequence can only take a running tween that is in no sequence yet; this one is ignored");
    return;
  }
  assert(record->kind != Kind::Sequence && "sequences do not nest");
  Detail& detail = DetailAt(sequence.slot_);
  const double offset = join ? detail.lastStart : owner->duration;
  detail.lastStart = offset;
  detail.children.push_back({tween.slot_, tween.serial_, offset});
  owner->duration = std::max(owner->duration, static_cast<float>(offset + record->duration));
  record->Set(kInSequence, true);
  record->Set(kStarted, false);
  compact_ = true;
}

void TweenManager::AppendInterval(Sequence sequence, float seconds) {
  if (Record* owner = Find(sequence)) owner->duration += seconds > 0 ? seconds : 0;
}

namespace {
// A transform's tweens run in its own world; a float, a sequence or a kill may name no entity at
// all (a data asset's value, a getter), so those act on the current world.
TweenManager& ManagerOf(const Transform& target) { return target.GetWorld().GetService<TweenManager>(); }
TweenManager& Manager() { return World::Current().GetService<TweenManager>(); }
}  // namespace

Tween TweenPosition(Transform& target, Vector3 position, float seconds) {
  return ManagerOf(target).TweenPosition(target, position, seconds);
}
Tween TweenLocalPosition(Transform& target, Vector3 localPosition, float seconds) {
  return ManagerOf(target).TweenLocalPosition(target, localPosition, seconds);
}
Tween TweenRotation(Transform& target, Quaternion rotation, float seconds) {
  return ManagerOf(target).TweenRotation(target, rotation, seconds);
}
Tween TweenLocalRotation(Transform& target, Quaternion localRotation, float seconds) {
  return ManagerOf(target).TweenLocalRotation(target, localRotation, seconds);
}
Tween TweenRotateBy(Transform& target, Vector3 eulerDegrees, float seconds) {
  return ManagerOf(target).TweenRotateBy(target, eulerDegrees, seconds);
}
Tween TweenLookAt(Transform& target, Vector3 worldPoint, float seconds, Vector3 up) {
  return ManagerOf(target).TweenLookAt(target, worldPoint, seconds, up);
}
Tween TweenFloat(float& value, float end, float seconds, Object& owner) {
  return Manager().TweenFloat(value, end, seconds, owner);
}
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds,
                 Object* target) {
  return Manager().TweenFloat(std::move(getter), std::move(setter), end, seconds, target);
}
Sequence MakeSequence() { return Manager().MakeSequence(); }
void KillTweensOf(const Object& target) { Manager().KillTweensOf(target); }

}  // namespace Engine

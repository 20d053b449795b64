/*
 * Runs the animators' state machines and turns the result into field values. Sync ties an animator
 * to a record in the table of its controller's build, and the setters write parameters into that
 * record. In a frame, AdvanceRecords goes through a table: Walk handles plain layers straight from
 * the record arrays and hands a layer that needs game code to AdvanceLayers or FireAndAdvance, and
 * Pose then blends the clips. Hooks and clip events can rebind or destroy the animator in the
 * middle of a step, so the layer code checks after them that the object still exists and that
 * IsSynced holds.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/animation/animation_system.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Trigger leaves the switch without a default case, so a value outside the enum also reads as
// "trigger".
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      break;
  }
  return "trigger";
}

// The result can carry a minus sign, since identifiers are hashes stored as signed ints.
std::string IdName(int id) { return "#" + std::to_string(id); }

}  // namespace

// The arithmetic is unsigned, so overflow wraps, and bytes are read as unsigned char so that
// values above 127 are not sign-extended. "a" gives 0xE40C292C, which is -468965076 as an int.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return static_cast<int>(hash);
}

// ---- Binding to the controller ----

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  if (table_) table_->MarkMoved(record_);
}

// Comparing the controller's id catches another controller being assigned; Current() catches the
// same controller being rebuilt. Both leave table_ set, so a non-null table_ alone does not mean
// synced.
bool Animator::IsSynced() const { return table_ && controller_.Id() == table_->controller && table_->Current(); }

// Rebinding starts the animator over. The old record goes back first because Bind expects an
// animator without one, and the pose is cleared because its bindings belong to the old clips.
// Without a controller the animator ends unbound, with bound_ null.
bool Animator::Sync() {
  if (IsSynced()) return true;
  pose_.Clear();
  ReleaseRecord();
  const AnimatorController* c = controller_.Get();
  bound_ = c;
  if (!c) return false;
  if (!system_) system_ = &GetWorld().GetService<AnimationSystem>();
  system_->Bind(*this, *c);
  return true;
}

// A record comes only through Sync, which sets system_ before binding, so a non-null table_
// implies a non-null system_.
void Animator::ReleaseRecord() {
  if (table_) system_->Release(*this);
}

// Leaves the step before giving the record back. system_ is null if the animator was never enabled
// or bound.
Animator::~Animator() {
  if (system_) system_->Leave(*this);
  ReleaseRecord();
}

// The key, not the message, decides what counts as a repeat: a later message under a used key is
// dropped even if its text differs.
void Animator::Warn(const std::string& key, const std::string& message) const {
  if (warned_.insert(key).second) Log::Warning(message, GetEntity().GetName());
}

// `found` picks the message: negative for a missing parameter, otherwise the index of one with
// another type. A missing controller uses the empty key, so it is reported once however many
// parameters are touched. The same parameter used by name and by identifier has two keys and can
// warn twice.
void Animator::WarnParameter(int id, AnimatorParameterType type, const std::string* name, int found) const {
  const std::string shown = name ? *name : IdName(id);
  const AnimatorController* c = controller_.Get();
  if (!c)
    Warn("", "Animator on '" + GetEntity().GetName() + "' has no controller; parameter '" + shown + "' ignored");
  else if (found < 0)
    Warn(shown, "Animator on '" + GetEntity().GetName() + "': the controller '" + c->GetName() +
                    "' has no parameter '" + shown + "'");
  else
    Warn(shown, "Animator on '" + GetEntity().GetName() + "': the parameter '" + shown + "' is a " +
                    TypeName(c->parameterTypes_[found]) + ", not a " + TypeName(type));
}

// Searches the controller rather than the record, so getters work on an unbound animator. The
// first parameter with the hash decides: if its type differs the lookup fails, even if a later
// duplicate would match.
int Animator::Lookup(int id, AnimatorParameterType type, const std::string* name) const {
  const AnimatorController* c = controller_.Get();
  int found = -1;
  if (c) {
    const auto& hashes = c->parameterHashes_;
    if (auto at = std::find(hashes.begin(), hashes.end(), id); at != hashes.end())
      found = static_cast<int>(at - hashes.begin());
    if (found >= 0 && c->parameterTypes_[found] == type) return found;
  }
  WarnParameter(id, type, name, found);
  return -1;
}

float* Animator::Writable(int id, AnimatorParameterType type, const std::string* name) {
  // A controller changed since binding is picked up (and starts over) in the next step; until
  // then the setters write the record of the build the animator plays.
  if (!table_) Sync();
  if (table_) {
    const std::vector<Table::ParameterKey>& keys = table_->parameters;
    for (uint32_t i = 0; i < table_->parameterCount; ++i)
      if (keys[i].hash == id) {
        // The declaration index and the place of the value differ: positions maps parameter i to
        // its offset in values_.
        if (keys[i].type == type) return values_ + table_->positions[i];
        WarnParameter(id, type, name, static_cast<int>(i));
        return nullptr;
      }
  }
  WarnParameter(id, type, name, -1);
  return nullptr;
}

// ---- Parameters ----

void Animator::SetFloat(const std::string& name, float value) {
  if (float* v = Writable(StringToHash(name), AnimatorParameterType::Float, &name)) *v = value;
}
// While the animator is not synced the getters answer the controller's authored default, even if
// an old record still holds a value, because the index found belongs to the controller's present
// parameters.
float Animator::GetFloat(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Float, &name);
  return p < 0 ? 0 : IsSynced() ? ValueOf(p) : controller_->parameters[p].defaultFloat;
}
float Animator::GetFloat(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Float, nullptr);
  return p < 0 ? 0 : IsSynced() ? ValueOf(p) : controller_->parameters[p].defaultFloat;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (float* v = Writable(StringToHash(name), AnimatorParameterType::Int, &name)) StoreInteger(v, value);
}
// Reads the exact copy in integers_, not the float used by conditions, which cannot hold every
// int: 16777217 would come back as 16777216.
int Animator::GetInteger(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Int, &name);
  return p < 0 ? 0 : IsSynced() ? IntegerOf(p) : controller_->parameters[p].defaultInt;
}
int Animator::GetInteger(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Int, nullptr);
  return p < 0 ? 0 : IsSynced() ? IntegerOf(p) : controller_->parameters[p].defaultInt;
}

// Bools and triggers share the float array with the other parameters, as 1 or 0.
void Animator::SetBool(const std::string& name, bool value) {
  if (float* v = Writable(StringToHash(name), AnimatorParameterType::Bool, &name)) *v = static_cast<float>(value);
}
bool Animator::GetBool(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Bool, &name);
  return p < 0 ? false : IsSynced() ? ValueOf(p) != 0 : controller_->parameters[p].defaultBool;
}
bool Animator::GetBool(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Bool, nullptr);
  return p < 0 ? false : IsSynced() ? ValueOf(p) != 0 : controller_->parameters[p].defaultBool;
}

void Animator::SetTrigger(const std::string& name) {
  if (float* v = Writable(StringToHash(name), AnimatorParameterType::Trigger, &name)) *v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (float* v = Writable(StringToHash(name), AnimatorParameterType::Trigger, &name)) *v = 0;
}

// A build number of 0 leaves the key at all ones, so the setters fall back to the identifier,
// which is filled in either way. The key packs build and type into one word: build 5 with a type
// of value 2 gives 5 * 4 + 2 = 22.
Animator::ParameterId Animator::ResolveParameter(std::string_view name) const {
  ParameterId resolved;
  resolved.id = StringToHash(name);
  const AnimatorController* c = controller_.Get();
  if (!c || c->build_ == 0) return resolved;
  const std::vector<int32_t>& hashes = c->parameterHashes_;
  // The first parameter of that identifier, as the setters take.
  const auto at = std::find(hashes.begin(), hashes.end(), resolved.id);
  if (at == hashes.end()) return resolved;
  const auto p = static_cast<size_t>(at - hashes.begin());
  resolved.key = BuildKey(c->build_) | static_cast<uint8_t>(c->parameterTypes_[p]);
  resolved.position = c->positions_[p];
  return resolved;
}

bool Animator::HasParameter(const std::string& name) const {
  const AnimatorController* c = controller_.Get();
  return c && c->FindParameter(name) >= 0;
}

// ---- Layers and states ----

int Animator::LayerCount() const {
  const AnimatorController* c = controller_.Get();
  return c ? static_cast<int>(c->built_.size()) : 0;
}

// Reads the weight in the record when synced; otherwise it clamps the authored weight to the same
// range that SetLayerWeight enforces.
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return IsSynced() ? extras_[layer].weight : std::clamp(controller_->layers[layer].weight, 0.0f, 1.0f);
}

// Unlike the parameter setters, this syncs even when a record is held, so a pending controller
// change takes effect here and the weight lands in the new record.
void Animator::SetLayerWeight(int layer, float weight) {
  if (!Sync() || layer < 0 || layer >= BoundLayerCount()) {
    Warn("layer " + std::to_string(layer),
         "Animator on '" + GetEntity().GetName() + "' has no layer " + std::to_string(layer));
    return;
  }
  // NaN needs its own test, because its comparisons are false and clamp would pass it through.
  extras_[layer].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

// Before binding, this describes the default state at time 0, which is where the animator would
// start. A clip of 2 seconds at speed -0.5 reports a length of 2 / 0.5 = 4; at speed 0 the length
// is infinite, or 0 when there is no clip length to play.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= LayerCount()) return info;
  const bool synced = IsSynced();
  const int state = synced ? layers_[layer].state : controller_->built_[layer].defaultState;
  if (state < 0) return info;
  const AnimatorState& authored = controller_->layers[layer].states[state];
  const AnimationClip* clip = authored.clip.Get();
  const float clipLength = clip ? clip->length : 0;
  info.name = authored.name;
  info.nameHash = StringToHash(authored.name);
  info.speed = authored.speed;
  info.length = authored.speed == 0 ? (clipLength > 0 ? std::numeric_limits<float>::infinity() : 0)
                                    : clipLength / std::abs(authored.speed);
  info.normalizedTime = synced ? NormalizedTime(layer) : 0;
  return info;
}

// Syncs first, so that the name is looked up in the build whose record is about to change.
void Animator::Play(const std::string& stateName, int layer) {
  if (!Sync() || layer < 0 || layer >= BoundLayerCount()) {
    Warn("layer " + std::to_string(layer),
         "Animator on '" + GetEntity().GetName() + "' has no layer " + std::to_string(layer));
    return;
  }
  const int state = bound_->FindState(layer, stateName);
  if (state < 0) {
    Warn("state " + stateName, "Animator on '" + GetEntity().GetName() + "': no state '" + stateName + "' in layer '" +
                                   bound_->layers[layer].name + "' of '" + bound_->GetName() + "'");
    return;
  }
  Enter(layer, state);
}

// Setting `entered` keeps the next step from calling the hooks again, and binding -1 makes Pose
// bind the new clip. The entry counter goes up even when the same state is entered again, which
// lets callers notice a restart that the state index would hide.
void Animator::Begin(Layer& l, AnimatorLayerExtras& extras, int state) {
  l.state = state;
  l.time = 0;
  l.eventsFromStart = true;
  l.entered = true;
  extras.binding = -1;
  ++extras.entry;
}

bool Animator::Enter(int layer, int state) {
  Begin(layers_[layer], extras_[layer], state);
  return CallHooks(layer);
}

// Returns false only when the animator is gone; true does not promise that it is still bound, so
// callers test IsSynced themselves. The layer must be in a state.
bool Animator::CallHooks(int layer) {
  // The id is kept because `this` cannot be touched after a hook until FindObject confirms that
  // the animator exists.
  const ObjectId self = GetId();
  const AnimatorController* c = bound_;
  const uint32_t entry = extras_[layer].entry;
  const AnimatorState& state = c->layers[layer].states[layers_[layer].state];
  if (state.behaviours.empty()) return true;
  // Copies: a hook may rebuild the controller or play another state.
  const std::string name = state.name;
  const std::vector<Ref<StateMachineBehaviour>> behaviours = state.behaviours;
  for (const Ref<StateMachineBehaviour>& behaviour : behaviours) {
    StateMachineBehaviour* hook = behaviour.Get();
    if (!hook) continue;
    GuardedCall(self, [&] { hook->OnStateEnter(*this, name, layer); });
    // The hook may have edited states or clips, so what the table has read from them must be read
    // again.
    Table::Invalidate();
    if (!FindObject(self)) return false;
    // The remaining hooks belong to a state that is no longer current. If the first of two hooks
    // calls Play, the entry counter moves from 3 to 4, say, and the second hook is skipped.
    if (!IsSynced() || extras_[layer].entry != entry) break;
  }
  return true;
}

// Not wrapped for loops: 3 seconds into a 2-second clip is 1.5. A missing or zero-length clip
// counts as one finished pass.
float Animator::NormalizedTime(int layer) const {
  const Layer& l = layers_[layer];
  const AnimationClip* clip = bound_->layers[layer].states[l.state].clip.Get();
  return clip && clip->length > 0 ? static_cast<float>(l.time / clip->length) : 1.0f;
}

// ---- The frame ----

void Animator::OnEnable() {
  if (!system_) system_ = &GetWorld().GetService<AnimationSystem>();
  Sync();
  // The entity tree may have changed while disabled: fields are looked up again.
  pose_.Clear();
  // These are indices into the pose just cleared, so both must be reset together.
  for (int layer = 0; layer < BoundLayerCount(); ++layer) extras_[layer].binding = -1;
  system_->Join(*this);
}

// The record is kept, which is what preserves parameters and states while disabled.
void Animator::OnDisable() { system_->Leave(*this); }

// The reference points into the table's resolved data, so fetch it again after game code instead
// of holding it. The layer must be in a state.
const AnimatorMachineTable::State& Animator::StateOf(int layer) const {
  if (!table_->IsResolved()) table_->Refresh();
  const Table::Machine& machine = table_->GetMachine();
  return machine.states[machine.StateIndex(layer, layers_[layer].state)];
}

// Triggers are consumed before the target is entered, so a hook that sets the same trigger again
// keeps it set for a later transition.
bool Animator::Fire(int layer, int transition) {
  const Table::Transition& t = table_->GetMachine().transitions[transition];
  table_->GetMachine().Consume(t, values_);
  // No game code runs for a state without hooks, so the animator stays bound.
  if (bound_->layers[layer].states[t.target].behaviours.empty()) {
    Begin(layers_[layer], extras_[layer], t.target);
    return true;
  }
  return Enter(layer, t.target) && IsSynced();
}

// Walk comes here having already advanced `layer` and chosen its transition, so the step resumes
// at the next layer.
void Animator::FireAndAdvance(int layer, int transition, bool posed, float deltaSeconds) {
  if (!Fire(layer, transition)) return;
  // Hooks of the entered state may have played states, but the animator is still bound.
  AdvanceLayers(layer + 1, posed || (StateOf(layer).flags & Table::kCurves), deltaSeconds);
}

// Takes at most one transition per layer. A return from inside the loop means that the animator
// was destroyed or lost its binding, and then no pose is applied.
void Animator::AdvanceLayers(int first, bool posed, float deltaSeconds) {
  for (int layer = first; layer < BoundLayerCount(); ++layer) {
    if (layers_[layer].state < 0) continue;
    if (!layers_[layer].entered) {
      // Set before the hooks run, since afterwards layers_ may point elsewhere or the animator may
      // be gone.
      layers_[layer].entered = true;
      if (!CallHooks(layer) || !IsSynced()) return;
    }
    // A hook may have played another state of the layer, or rebound the animator (to a record of
    // the same build): the layer is read through the animator's pointers after game code.
    const uint32_t entry = extras_[layer].entry;
    const double before = layers_[layer].time;
    // Time grows even for reversed states; the sign of the speed only matters when the clip is
    // sampled or its events are fired. At speed -2, a delta of 0.02 adds 0.04.
    layers_[layer].time += deltaSeconds * StateOf(layer).absSpeed;
    if (StateOf(layer).flags & Table::kEvents) {
      const ObjectId self = GetId();
      const AnimatorState& state = bound_->layers[layer].states[layers_[layer].state];
      // Cleared before the events run: an event that calls Play sets the flag for the new entry,
      // and clearing it afterwards would lose that.
      const bool fromStart = std::exchange(layers_[layer].eventsFromStart, false);
      const bool alive = FireClipEvents(*state.clip.Get(), state.clip->loop, state.speed < 0, before,
                                        layers_[layer].time, fromStart, GetEntity(), self, eventWarnings_);
      Table::Invalidate();
      if (!alive) return;
      // An event may have played another state or rebuilt the controller: this frame is done then.
      if (!IsSynced()) return;
      if (extras_[layer].entry != entry) continue;
    } else {
      layers_[layer].eventsFromStart = false;
    }
    const Layer& l = layers_[layer];
    const Table::Machine& machine = table_->GetMachine();
    const int transition = machine.FindTransition(machine.StateIndex(layer, l.state), l.time, values_);
    if (transition >= 0 && !Fire(layer, transition)) return;
    // Read after Fire, so it is the state now current that decides whether a pose is needed.
    posed = posed || (StateOf(layer).flags & Table::kCurves);
  }
  if (posed) Pose();
}

void Animator::Advance(float deltaSeconds) {
  if (Sync()) AdvanceLayers(0, false, deltaSeconds);
}

// A failed Refresh means that the build is gone, so each animator takes the long way. One layer,
// one page and 2 rows picks Walk<1, 1, 2>; 3 rows falls out of the switch to the general walk.
void Animator::AdvanceRecords(Table& table, float deltaSeconds) {
  if (!table.Refresh()) return AdvanceEach(table, 0, deltaSeconds);
  if (table.layerCount == 1 && table.GetMachine().pages == 1) switch (table.GetMachine().rows) {
      case 0:
        return Walk<1, 1, 0>(table, deltaSeconds);
      case 1:
        return Walk<1, 1, 1>(table, deltaSeconds);
      case 2:
        return Walk<1, 1, 2>(table, deltaSeconds);
    }
  Walk<-1, -1, -1>(table, deltaSeconds);
}

void Animator::AdvanceEach(Table& table, uint32_t first, float deltaSeconds) {
  // Records taken during the step start in the next frame, so the count is the one at the start.
  for (uint32_t record = first, count = table.records; record < count; ++record)
    if (Animator* animator = table.Stepper(record)) animator->Advance(deltaSeconds);
}

// Advances plain layers using the record arrays alone and calls into the animator only for a pose
// or for work that may run game code. A non-negative kLayers fixes the layer count at compile
// time.
template <int kLayers, int kPages, int kRows>
void Animator::Walk(Table& table, float deltaSeconds) {
  const Table::Machine machine = table.GetMachine();
  const uint32_t layerCount = kLayers >= 0 ? kLayers : table.layerCount;
  const uint32_t valueCount = table.valueCount;
  const double delta = deltaSeconds;
  // Chunks made during the step hold only records that start in the next frame.
  for (uint32_t c = 0, chunks = static_cast<uint32_t>(table.chunks.size()); c < chunks; ++c) {
    Table::Chunk& chunk = *table.chunks[c];
    Layer* layers = chunk.layers.get();
    AnimatorLayerExtras* extras = chunk.extras.get();
    float* values = chunk.values.get();
    // The three pointers move in step with i, so a skipped record still moves them on. Record i of
    // chunk c has number c * kChunk + i.
    for (uint32_t i = 0; i < Table::kChunk; ++i, layers += layerCount, extras += layerCount, values += valueCount) {
      // An animator pointer with the kMoved flag folded into its bits; zero means that nobody
      // steps with this record.
      const uintptr_t stepper = chunk.steppers[i];
      if (!stepper) continue;
      auto* animator = reinterpret_cast<Animator*>(stepper & ~Table::kMoved);
      if (stepper & Table::kMoved) [[unlikely]] {
        // Perhaps given another controller since: the long way binds it anew if so (it steps with
        // another table from the next frame on, or not at all) and takes this frame's step now.
        chunk.steppers[i] = reinterpret_cast<uintptr_t>(animator);
        // The flag was cleared first because Advance may give up this record, or its game code may
        // call SetController and set the flag anew.
        animator->Advance(deltaSeconds);
      } else {
        bool posed = false;
        // Tells apart the two ways out of the layer loop: a transition already chosen, or, at -1,
        // a layer not advanced at all.
        int fired = -1;
        uint32_t layer = 0;
        for (; layer < layerCount; ++layer) {
          Layer& l = layers[layer];
          // A single layer with transitions has states, so it is always in one.
          if ((kLayers != 1 || kPages < 1) && l.state < 0) continue;
          const uint32_t index = kLayers == 1 ? static_cast<uint32_t>(l.state) : machine.StateIndex(layer, l.state);
          const Table::State& state = machine.states[index];
          // Clip events, and hooks of a state not entered yet, are game code: the long way.
          if (state.flags & (Table::kEvents | (l.entered ? 0 : Table::kBehaviours))) break;
          // Kept local until the transition is known, since entering a state resets the layer's
          // time to 0.
          const double time = l.time + delta * state.absSpeed;
          const int transition = machine.FindTransition<kPages, kRows>(index, time, values);
          l.entered = true;
          if (transition < 0) {
            l.time = time;
            l.eventsFromStart = false;
            posed |= (state.flags & Table::kCurves) != 0;
            continue;
          }
          const Table::Transition& t = machine.transitions[transition];
          // Such a transition needs Fire, for the target's hooks or for Consume; any other clears
          // at most one trigger, done in place below.
          if (t.flags & (Table::kBehaviours | Table::kTriggers)) {
            l.time = time;
            l.eventsFromStart = false;
            fired = transition;
            break;
          }
          if (t.trigger != Table::kNoTrigger) values[t.trigger] = 0;
          Begin(l, extras[layer], t.target);
          // These flags describe the target state, which is the one Pose will sample.
          posed |= (t.flags & Table::kCurves) != 0;
        }
        if (layer == layerCount) {
          if (posed) animator->Pose();
          continue;
        }
        // If layer 1 of three has clip events, layer 0 is finished here and AdvanceLayers starts
        // at 1; with a chosen transition on layer 1, FireAndAdvance fires it and goes on from 2.
        // `posed` carries over what the earlier layers found.
        if (fired >= 0)
          animator->FireAndAdvance(static_cast<int>(layer), fired, posed, deltaSeconds);
        else
          animator->AdvanceLayers(static_cast<int>(layer), posed, deltaSeconds);
      }
      // Game code may have run: it may have edited clips or states (read again), or rebuilt or
      // destroyed the controller (the rest of the table binds anew).
      if (!table.IsResolved() && !table.Refresh()) return AdvanceEach(table, c * Table::kChunk + i + 1, deltaSeconds);
    }
  }
}

// Layers are blended in index order and the fields written once by Apply. Clips are bound on first
// use after an entry, so a layer at weight 0 costs no lookup until its weight rises.
void Animator::Pose() {
  pose_.BeginBlend();
  for (int index = 0; index < BoundLayerCount(); ++index) {
    const Layer& l = layers_[index];
    AnimatorLayerExtras& extras = extras_[index];
    const float weight = index == 0 ? 1.0f : extras.weight;
    if (l.state < 0 || weight <= 0) continue;
    const AnimatorState& state = bound_->layers[index].states[l.state];
    const AnimationClip* clip = state.clip.Get();
    if (!clip) continue;
    if (extras.binding < 0) extras.binding = pose_.Bind(*clip, GetEntity());
    pose_.Blend(extras.binding, ClipTime(*clip, clip->loop, state.speed < 0, l.time), weight);
  }
  pose_.Apply();
}

// The casts pick the overload by name; each setter has several, so its bare address would be
// ambiguous.
ENGINE_REFLECT(Engine::Animator, Engine::Component) {
  type.Field("controller", Animator::ControllerField());
  type.Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  type.Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
  type.Method("SetBool", static_cast<void (Animator::*)(const std::string&, bool)>(&Animator::SetBool));
  type.Method("SetFloat", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::SetFloat));
  type.Method("SetInteger", static_cast<void (Animator::*)(const std::string&, int)>(&Animator::SetInteger));
}

}  // namespace Engine

#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animation_system.h"
#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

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

std::string IdName(int id) { return "#" + std::to_string(id); }

}  // namespace

int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return static_cast<int>(hash);
}

// ---- Binding to the controller ----

bool Animator::IsSynced() const {
  const AnimatorController* c = controller.Get();
  return c && c == bound_ && c->GetId() == boundId_ && c->revision_ == boundRevision_;
}

bool Animator::Sync() {
  if (IsSynced()) return true;
  AnimatorController* c = controller.Get();
  bound_ = c;
  pose_.Clear();
  ReleaseRecord();
  if (!c) return false;
  boundId_ = c->GetId();
  boundRevision_ = c->revision_;
  if (!system_) system_ = &World::Current().GetService<AnimationSystem>();
  table_ = &system_->TableFor(*c);
  record_ = table_->Acquire(*c);
  layers_ = table_->Layers(record_);
  values_ = table_->Parameters(record_);
  return true;
}

void Animator::ReleaseRecord() {
  if (!table_) return;
  AnimatorMachineTable* table = std::exchange(table_, nullptr);
  layers_ = nullptr;
  values_ = nullptr;
  system_->Release(*table, record_);
}

Animator::~Animator() { ReleaseRecord(); }

void Animator::Warn(const std::string& key, const std::string& message) const {
  if (warned_.insert(key).second) Log::Warning(message, GetEntity().GetName());
}

void Animator::WarnParameter(int id, AnimatorParameterType type, const std::string* name, int found) const {
  const std::string shown = name ? *name : IdName(id);
  const AnimatorController* c = controller.Get();
  if (!c)
    Warn("", "Animator on '" + GetEntity().GetName() + "' has no controller; parameter '" + shown + "' ignored");
  else if (found < 0)
    Warn(shown, "Animator on '" + GetEntity().GetName() + "': the controller '" + c->GetName() +
                    "' has no parameter '" + shown + "'");
  else
    Warn(shown, "Animator on '" + GetEntity().GetName() + "': the parameter '" + shown + "' is a " +
                    TypeName(c->parameterTypes_[found]) + ", not a " + TypeName(type));
}

int Animator::Lookup(int id, AnimatorParameterType type, const std::string* name) const {
  const AnimatorController* c = controller.Get();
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

Animator::Parameter* Animator::Writable(int id, AnimatorParameterType type, const std::string* name) {
  // Setters run every frame for many animators, so they search the animator's own copy of the
  // identifiers; a controller changed since is picked up (and starts over) in the next step.
  if (!table_) Sync();
  if (table_) {
    const int32_t* hashes = table_->hashes.data();
    for (uint32_t i = 0, count = table_->parameterCount; i < count; ++i)
      if (hashes[i] == id) {
        if (table_->types[i] == type) return &Parameters()[i];
        WarnParameter(id, type, name, static_cast<int>(i));
        return nullptr;
      }
  }
  WarnParameter(id, type, name, -1);
  return nullptr;
}

// ---- Parameters ----

void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Float, &name)) p->value = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Float, &name);
  return p < 0 ? 0 : IsSynced() ? Parameters()[p].value : controller->parameters[p].defaultFloat;
}
float Animator::GetFloat(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Float, nullptr);
  return p < 0 ? 0 : IsSynced() ? Parameters()[p].value : controller->parameters[p].defaultFloat;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Int, &name)) p->SetInteger(value);
}
int Animator::GetInteger(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Int, &name);
  return p < 0 ? 0 : IsSynced() ? Parameters()[p].integer : controller->parameters[p].defaultInt;
}
int Animator::GetInteger(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Int, nullptr);
  return p < 0 ? 0 : IsSynced() ? Parameters()[p].integer : controller->parameters[p].defaultInt;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Bool, &name)) p->SetBool(value);
}
bool Animator::GetBool(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Bool, &name);
  return p < 0 ? false : IsSynced() ? Parameters()[p].GetBool() : controller->parameters[p].defaultBool;
}
bool Animator::GetBool(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Bool, nullptr);
  return p < 0 ? false : IsSynced() ? Parameters()[p].GetBool() : controller->parameters[p].defaultBool;
}

void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Trigger, &name)) p->SetBool(true);
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Trigger, &name)) p->SetBool(false);
}

bool Animator::HasParameter(const std::string& name) const {
  const AnimatorController* c = controller.Get();
  return c && c->FindParameter(name) >= 0;
}

// ---- Layers and states ----

int Animator::GetLayerCount() const {
  const AnimatorController* c = controller.Get();
  return c ? static_cast<int>(c->built_.size()) : 0;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return 0;
  return IsSynced() ? Layers()[layer].weight : std::clamp(controller->layers[layer].weight, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!Sync() || layer < 0 || layer >= LayerCount()) {
    Warn("layer " + std::to_string(layer),
         "Animator on '" + GetEntity().GetName() + "' has no layer " + std::to_string(layer));
    return;
  }
  Layers()[layer].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= GetLayerCount()) return info;
  const bool synced = IsSynced();
  const int state = synced ? Layers()[layer].state : controller->built_[layer].defaultState;
  if (state < 0) return info;
  const AnimatorState& authored = controller->layers[layer].states[state];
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

void Animator::Play(const std::string& stateName, int layer) {
  if (!Sync() || layer < 0 || layer >= LayerCount()) {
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

void Animator::Begin(int layer, int state) {
  Layer& l = Layers()[layer];
  l.state = state;
  l.time = 0;
  l.eventsFromStart = true;
  l.binding = -1;
  l.entered = true;
  ++l.entry;
}

bool Animator::Enter(int layer, int state) {
  Begin(layer, state);
  return CallHooks(layer);
}

bool Animator::CallHooks(int layer) {
  const ObjectId self = GetId();
  const AnimatorController* c = bound_;
  const uint32_t entry = Layers()[layer].entry;
  const AnimatorState& state = c->layers[layer].states[Layers()[layer].state];
  if (state.behaviours.empty()) return true;
  // Copies: a hook may rebuild the controller or play another state.
  const std::string name = state.name;
  const std::vector<Ref<StateMachineBehaviour>> behaviours = state.behaviours;
  for (const Ref<StateMachineBehaviour>& behaviour : behaviours) {
    StateMachineBehaviour* hook = behaviour.Get();
    if (!hook) continue;
    try {
      hook->OnStateEnter(*this, name, layer);
    } catch (const std::exception& error) {
      if (FindObject(self)) World::Current().ReportCallError(this, error);
    }
    AnimatorController::InvalidateResolved();
    if (!FindObject(self)) return false;
    if (!IsSynced() || Layers()[layer].entry != entry) break;
  }
  return true;
}

float Animator::NormalizedTime(int layer) const {
  const Layer& l = Layers()[layer];
  const AnimationClip* clip = bound_->layers[layer].states[l.state].clip.Get();
  return clip && clip->length > 0 ? static_cast<float>(l.time / clip->length) : 1.0f;
}

// ---- The frame ----

void Animator::OnEnable() {
  Sync();
  // The entity tree may have changed while disabled: fields are looked up again.
  pose_.Clear();
  if (table_)
    for (int layer = 0; layer < LayerCount(); ++layer) Layers()[layer].binding = -1;
  World::Current().GetService<AnimationSystem>().Join(*this);
}

void Animator::OnDisable() { World::Current().GetService<AnimationSystem>().Leave(*this); }

inline bool Animator::Fire(int layer, int transition) {
  const AnimatorController::Transition& t = bound_->transitions_[transition];
  for (uint32_t k = t.conditionsBegin; k < t.conditionsEnd; ++k) {
    const AnimatorController::Condition& condition = bound_->conditions_[k];
    if (condition.consumes) values_[condition.parameter].value = 0;
  }
  // No game code runs for a state without hooks, so the animator stays bound.
  if (!bound_->ResolvedStates(layer)[t.target].hasBehaviours) {
    Begin(layer, t.target);
    return true;
  }
  return Enter(layer, t.target) && IsSynced();
}

void Animator::AdvanceLayers(int first, bool posed, float deltaSeconds) {
  for (int layer = first; layer < LayerCount(); ++layer) {
    Layer* l = &layers_[layer];
    if (l->state < 0) continue;
    if (!l->entered) {
      l->entered = true;
      if (!CallHooks(layer) || !IsSynced()) return;
      l = &layers_[layer];
    }
    const uint32_t entry = l->entry;
    const AnimatorController::ResolvedState* states = bound_->ResolvedStates(layer);
    const double before = l->time;
    l->time += static_cast<double>(deltaSeconds) * states[l->state].absSpeed;
    if (states[l->state].hasEvents) {
      const ObjectId self = GetId();
      const AnimatorState& state = bound_->layers[layer].states[l->state];
      const bool fromStart = std::exchange(l->eventsFromStart, false);
      const bool alive = FireClipEvents(*state.clip.Get(), state.clip->loop, state.speed < 0, before, l->time,
                                        fromStart, GetEntity(), self, eventWarnings_);
      AnimatorController::InvalidateResolved();
      if (!alive) return;
      // An event may have played another state or rebuilt the controller: this frame is done then.
      if (!IsSynced()) return;
      l = &layers_[layer];
      if (l->entry != entry) continue;
      states = bound_->ResolvedStates(layer);
    } else {
      l->eventsFromStart = false;
    }
    if (const int transition = bound_->FindTransition(states[l->state], l->time, values_); transition >= 0) {
      if (!Fire(layer, transition)) return;
      states = bound_->ResolvedStates(layer);
      l = &layers_[layer];
    }
    posed = posed || states[l->state].hasCurves;
  }
  if (posed) Pose();
}

inline void Animator::Advance(float deltaSeconds) {
  // The common frame, inline in AdvanceAll: a bound animator whose layers' states have no clip
  // events and were entered before. Anything else continues in AdvanceLayers from that layer.
  if (!IsSynced()) {
    if (Sync()) AdvanceLayers(0, false, deltaSeconds);
    return;
  }
  const AnimatorController& c = *bound_;
  bool posed = false;
  for (int layer = 0, count = static_cast<int>(table_->layerCount); layer < count; ++layer) {
    Layer& l = layers_[layer];
    if (l.state < 0) continue;
    const AnimatorController::ResolvedState* states = c.ResolvedStates(layer);
    if (!l.entered || states[l.state].hasEvents) return AdvanceLayers(layer, posed, deltaSeconds);
    l.time += static_cast<double>(deltaSeconds) * states[l.state].absSpeed;
    l.eventsFromStart = false;
    if (const int transition = c.FindTransition(states[l.state], l.time, values_); transition >= 0) {
      if (!Fire(layer, transition)) return;
      // Hooks of the entered state may have played states, but the animator is still bound.
      return AdvanceLayers(layer + 1, posed || c.ResolvedStates(layer)[layers_[layer].state].hasCurves, deltaSeconds);
    }
    posed = posed || states[l.state].hasCurves;
  }
  if (posed) Pose();
}

void Animator::AdvanceAll(const std::vector<Animator*>& animators, size_t count, float deltaSeconds) {
  // Indexed afresh each time: a member joining from game code may move the list.
  for (size_t i = 0; i < count; ++i)
    if (Animator* animator = animators[i]) animator->Advance(deltaSeconds);
}

void Animator::Pose() {
  pose_.BeginBlend();
  for (int index = 0; index < LayerCount(); ++index) {
    Layer& l = Layers()[index];
    const float weight = index == 0 ? 1.0f : l.weight;
    if (l.state < 0 || weight <= 0) continue;
    const AnimatorState& state = bound_->layers[index].states[l.state];
    const AnimationClip* clip = state.clip.Get();
    if (!clip) continue;
    if (l.binding < 0) l.binding = pose_.Bind(*clip, GetEntity());
    pose_.Blend(l.binding, ClipTime(*clip, clip->loop, state.speed < 0, l.time), weight);
  }
  pose_.Apply();
}

ENGINE_REFLECT(Engine::Animator, Engine::Component) {
  type.Field("controller", &Animator::controller);
  type.Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  type.Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
  type.Method("SetBool", static_cast<void (Animator::*)(const std::string&, bool)>(&Animator::SetBool));
  type.Method("SetFloat", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::SetFloat));
  type.Method("SetInteger", static_cast<void (Animator::*)(const std::string&, int)>(&Animator::SetInteger));
}

}  // namespace Engine

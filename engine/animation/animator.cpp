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
  parameters_.clear();
  hashes_.clear();
  types_.clear();
  layers_.clear();
  if (!c) return false;
  boundId_ = c->GetId();
  boundRevision_ = c->revision_;
  for (const AnimatorParameter& p : c->parameters) parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  hashes_ = c->parameterHashes_;
  types_ = c->parameterTypes_;
  for (size_t l = 0; l < c->built_.size(); ++l) {
    Layer layer;
    layer.state = c->built_[l].defaultState;
    layer.weight = std::clamp(c->layers[l].weight, 0.0f, 1.0f);
    layers_.push_back(layer);
  }
  return true;
}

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
  if (!bound_) Sync();
  for (size_t i = 0; i < hashes_.size(); ++i)
    if (hashes_[i] == id) {
      if (types_[i] == type) return &parameters_[i];
      WarnParameter(id, type, name, static_cast<int>(i));
      return nullptr;
    }
  WarnParameter(id, type, name, -1);
  return nullptr;
}

// ---- Parameters ----

void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Float, &name)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Float, nullptr)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Float, &name);
  return p < 0 ? 0 : IsSynced() ? parameters_[p].f : controller->parameters[p].defaultFloat;
}
float Animator::GetFloat(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Float, nullptr);
  return p < 0 ? 0 : IsSynced() ? parameters_[p].f : controller->parameters[p].defaultFloat;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Int, &name)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Int, nullptr)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Int, &name);
  return p < 0 ? 0 : IsSynced() ? parameters_[p].i : controller->parameters[p].defaultInt;
}
int Animator::GetInteger(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Int, nullptr);
  return p < 0 ? 0 : IsSynced() ? parameters_[p].i : controller->parameters[p].defaultInt;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Bool, &name)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Bool, nullptr)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
  const int p = Lookup(StringToHash(name), AnimatorParameterType::Bool, &name);
  return p < 0 ? false : IsSynced() ? parameters_[p].b : controller->parameters[p].defaultBool;
}
bool Animator::GetBool(int id) const {
  const int p = Lookup(id, AnimatorParameterType::Bool, nullptr);
  return p < 0 ? false : IsSynced() ? parameters_[p].b : controller->parameters[p].defaultBool;
}

void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Trigger, &name)) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Trigger, nullptr)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Writable(StringToHash(name), AnimatorParameterType::Trigger, &name)) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (Parameter* p = Writable(id, AnimatorParameterType::Trigger, nullptr)) p->b = false;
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
  return IsSynced() ? layers_[layer].weight : std::clamp(controller->layers[layer].weight, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!Sync() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Warn("layer " + std::to_string(layer),
         "Animator on '" + GetEntity().GetName() + "' has no layer " + std::to_string(layer));
    return;
  }
  layers_[layer].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= GetLayerCount()) return info;
  const bool synced = IsSynced();
  const int state = synced ? layers_[layer].state : controller->built_[layer].defaultState;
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
  if (!Sync() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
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

bool Animator::Enter(int layer, int state) {
  Layer& l = layers_[layer];
  l.state = state;
  l.time = 0;
  l.eventsFromStart = true;
  l.binding = -1;
  l.entered = true;
  ++l.entry;
  return CallHooks(layer);
}

bool Animator::CallHooks(int layer) {
  const ObjectId self = GetId();
  const AnimatorController* c = bound_;
  const uint32_t entry = layers_[layer].entry;
  const AnimatorState& state = c->layers[layer].states[layers_[layer].state];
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
    if (!FindObject(self)) return false;
    if (!IsSynced() || layers_[layer].entry != entry) break;
  }
  return true;
}

float Animator::NormalizedTime(int layer) const {
  const Layer& l = layers_[layer];
  const AnimationClip* clip = bound_->layers[layer].states[l.state].clip.Get();
  return clip && clip->length > 0 ? static_cast<float>(l.time / clip->length) : 1.0f;
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const Parameter& p = parameters_[condition.parameter];
  const float value = condition.isInt ? static_cast<float>(p.i) : p.f;
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      return p.b;
    case AnimatorConditionMode::IfNot:
      return !p.b;
    case AnimatorConditionMode::Greater:
      return value > condition.threshold;
    case AnimatorConditionMode::Less:
      return value < condition.threshold;
    case AnimatorConditionMode::Equals:
      return value == condition.threshold;
    case AnimatorConditionMode::NotEquals:
      return value != condition.threshold;
  }
  return false;
}

int Animator::FindTransition(int layer, float normalizedTime) const {
  const AnimatorController& c = *bound_;
  const AnimatorController::Layer& built = c.built_[layer];
  const int state = layers_[layer].state;
  const auto passes = [&](uint32_t index) {
    const AnimatorController::Transition& t = c.transitions_[index];
    if (t.exitTime >= 0 && normalizedTime < t.exitTime) return false;
    for (uint32_t k = t.conditionsBegin; k < t.conditionsEnd; ++k)
      if (!Holds(c.conditions_[k])) return false;
    return true;
  };
  for (uint32_t i = built.anyBegin; i < built.anyEnd; ++i)
    if (c.transitions_[i].target != state && passes(i)) return static_cast<int>(i);
  const AnimatorController::State& s = built.states[state];
  for (uint32_t i = s.transitionsBegin; i < s.transitionsEnd; ++i)
    if (passes(i)) return static_cast<int>(i);
  return -1;
}

// ---- The frame ----

void Animator::OnEnable() {
  Sync();
  // The entity tree may have changed while disabled: fields are looked up again.
  pose_.Clear();
  for (Layer& layer : layers_) layer.binding = -1;
  World::Current().GetService<AnimationSystem>().Join(*this);
}

void Animator::OnDisable() { World::Current().GetService<AnimationSystem>().Leave(*this); }

void Animator::Advance(float deltaSeconds) {
  if (!Sync()) return;
  const ObjectId self = GetId();
  bool posed = false;  // whether a current clip drives fields
  for (size_t index = 0; index < layers_.size(); ++index) {
    const int layer = static_cast<int>(index);
    if (layers_[layer].state < 0) continue;
    if (!layers_[layer].entered) {
      layers_[layer].entered = true;
      if (!CallHooks(layer) || !IsSynced()) return;
    }
    Layer& l = layers_[layer];
    const uint32_t entry = l.entry;
    const AnimatorState& state = bound_->layers[layer].states[l.state];
    const AnimationClip* clip = state.clip.Get();
    const double before = l.time;
    l.time += static_cast<double>(deltaSeconds) * std::abs(state.speed);
    if (clip && !clip->events.empty()) {
      const bool fromStart = std::exchange(l.eventsFromStart, false);
      if (!FireClipEvents(*clip, clip->loop, state.speed < 0, before, layers_[layer].time, fromStart, GetEntity(), self,
                          eventWarnings_))
        return;
      // An event may have played another state or rebuilt the controller: this frame is done then.
      if (!IsSynced()) return;
      if (layers_[layer].entry != entry) continue;
      clip = bound_->layers[layer].states[l.state].clip.Get();
    } else {
      l.eventsFromStart = false;
    }
    const float normalized = clip && clip->length > 0 ? static_cast<float>(l.time / clip->length) : 1.0f;
    if (const int transition = FindTransition(layer, normalized); transition >= 0) {
      const AnimatorController::Transition& t = bound_->transitions_[transition];
      for (uint32_t k = t.conditionsBegin; k < t.conditionsEnd; ++k) {
        const AnimatorController::Condition& condition = bound_->conditions_[k];
        if (condition.consumes) parameters_[condition.parameter].b = false;
      }
      if (!Enter(layer, t.target) || !IsSynced()) return;
      clip = bound_->layers[layer].states[layers_[layer].state].clip.Get();
    }
    posed = posed || (clip && (!clip->curves.empty() || !clip->colorCurves.empty()));
  }
  if (!posed) return;

  pose_.BeginBlend();
  for (size_t index = 0; index < layers_.size(); ++index) {
    Layer& l = layers_[index];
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

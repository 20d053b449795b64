#pragma once
// Animator: plays an AnimatorController on its entity. Each frame, in the animation phase (after
// Update, routines and scene loads; before tweens and LateUpdate), every layer advances its current
// state's clip by the frame's scaled delta time, fires the clip's events, takes at most one
// transition, and then the clips of the layers' current states are blended (layer 0 at full
// weight, each later layer over it by its weight) into the fields they animate in the entity's
// tree.
//
// Parameters and states are kept while the animator is disabled. Assigning another controller, or
// rebuilding the one it plays, starts it over from the default states with default parameters.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/animation_pose.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_machine_table.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

class AnimationSystem;

/// What a layer plays now.
struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  /// Seconds one pass of the state takes: its clip's length / |speed|; infinite at speed 0.
  float length = 0;
  /// Passes of the clip played since the state was entered (1.5: half-way through the second).
  float normalizedTime = 0;
  float speed = 1;
};

class Animator final : public Component {
 public:
  Ref<AnimatorController> controller;

  /// The identifier of a parameter or state name: FNV-1a (32 bits) of its bytes. Compute it once
  /// and pass it to the setters in per-frame code.
  static int StringToHash(std::string_view name);

  // Parameters, by name or by identifier. An unknown parameter, or one of another type, is warned
  // about once per name and animator and the call does nothing (a getter answers 0 / false).
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Float)) p->value = value;
  }
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Int)) p->SetInteger(value);
  }
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Bool)) p->SetBool(value);
  }
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  /// Sets a trigger: it stays set until a transition that tests it fires (which clears it) or it
  /// is reset. Setting it twice before that is setting it once.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Trigger)) p->SetBool(true);
  }
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id) {
    if (Parameter* p = Writable(id, AnimatorParameterType::Trigger)) p->SetBool(false);
  }
  /// Whether the controller declares a parameter of that name (any type). No warning.
  bool HasParameter(const std::string& name) const;

  /// Enters the state `stateName` of `layer` now, from its start, and calls its state-enter hooks
  /// before returning. An unknown state or layer is warned about and changes nothing.
  void Play(const std::string& stateName, int layer = 0);

  int GetLayerCount() const;
  float GetLayerWeight(int layer) const;
  /// Weights are clamped to [0, 1]; a layer of weight 0 still runs its state machine but drives no
  /// field. Layer 0 blends at full weight whatever its weight says.
  void SetLayerWeight(int layer, float weight);
  /// The state `layer` is in; an empty info (length 0) for a layer that does not exist.
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;

  /// Gives its runtime record back to the animation system.
  ~Animator() override;

  /// Binds the clips' fields anew and joins the animation system.
  void OnEnable() override;
  void OnDisable() override;

  /// One frame of the state machine, `deltaSeconds` of scaled time.
  void Advance(float deltaSeconds);
  /// Advances the first `count` of `animators` in order, skipping null entries (members that left
  /// during the step); called by AnimationSystem. One loop here lets each advance inline.
  static void AdvanceAll(const std::vector<Animator*>& animators, size_t count, float deltaSeconds);

 private:
  using Parameter = AnimatorParameterValue;
  using Layer = AnimatorLayerState;

  /// Brings the runtime in line with `controller`; false when there is none.
  bool Sync();
  bool IsSynced() const;
  /// Index of the parameter `id` of `type` in the controller, or -1 (warned once under `name`, or
  /// under the identifier when `name` is null).
  int Lookup(int id, AnimatorParameterType type, const std::string* name) const;
  /// The animator's value of the parameter `id` of `type`, or nullptr (warned as by Lookup).
  Parameter* Writable(int id, AnimatorParameterType type, const std::string* name);
  /// Writable for setters by identifier, which run every frame for many animators: a bound
  /// animator finds the value inline; everything else (binding first, warnings) goes the long way.
  Parameter* Writable(int id, AnimatorParameterType type) {
    if (table_) {
      const int32_t* hashes = table_->hashes.data();
      for (uint32_t i = 0, count = table_->parameterCount; i < count; ++i)
        if (hashes[i] == id && table_->types[i] == type) return Parameters() + i;
    }
    return Writable(id, type, nullptr);
  }
  void WarnParameter(int id, AnimatorParameterType type, const std::string* name, int found) const;
  /// Enters `state` of `layer` and calls its hooks; false when a hook destroyed the animator.
  bool Enter(int layer, int state);
  /// Enters `state` of `layer` without calling hooks.
  void Begin(int layer, int state);
  bool CallHooks(int layer);
  /// The step of layers `first` on (see Advance), `posed` telling whether an earlier layer's
  /// clip drives fields; then the pose.
  void AdvanceLayers(int first, bool posed, float deltaSeconds);
  /// Takes `transition` of `layer`: consumes its triggers and enters its target. False when the
  /// animator was destroyed or unbound by a hook, which ends the step.
  bool Fire(int layer, int transition);
  /// Blends the current states' clips into the fields they drive.
  void Pose();
  float NormalizedTime(int layer) const;
  void Warn(const std::string& key, const std::string& message) const;

  /// The runtime record's layers and parameter values (valid while bound). Game code called from
  /// the step may rebind the animator, so the step reads these again after each such call.
  Layer* Layers() const { return layers_; }
  Parameter* Parameters() const { return values_; }
  int LayerCount() const { return table_ ? static_cast<int>(table_->layerCount) : 0; }
  void ReleaseRecord();

  // Read by every step and setter, so kept together next to `controller`.
  const AnimatorController* bound_ = nullptr;
  ObjectId boundId_;
  uint32_t boundRevision_ = 0;
  uint32_t record_ = 0;
  AnimatorMachineTable* table_ = nullptr;  // owned by the animation system; null while unbound
  Layer* layers_ = nullptr;                // the record's, in table_
  Parameter* values_ = nullptr;
  AnimationSystem* system_ = nullptr;
  AnimationPose pose_;
  std::unordered_set<std::string> eventWarnings_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace Engine

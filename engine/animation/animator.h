#pragma once
// Animator: plays an AnimatorController on its entity. Each frame, in Stage::Animation (after
// Update, routines and scene loads; before tweens and LateUpdate), every layer advances its current
// state's clip by the frame's scaled delta time, fires the clip's events, takes at most one
// transition, and then the clips of the layers' current states are blended (layer 0 at full
// weight, each later layer over it by its weight) into the fields they animate in the entity's
// tree.
//
// Parameters and states are kept while the animator is disabled. Giving it another controller, or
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
  /// The controller played (level data's "controller"). Giving the animator another one starts it
  /// over, from that one's defaults, in the next step; until then it plays the one it had.
  AnimatorController* GetController() const { return controller_.Get(); }
  void SetController(AnimatorController* controller);
  /// The field level data sets, for the reflection: code sets it through SetController, which lets
  /// the step know, so that the step reads no animator's controller otherwise.
  static Ref<AnimatorController> Animator::*ControllerField() { return &Animator::controller_; }

  /// The identifier of a parameter or state name: FNV-1a (32 bits) of its bytes. Compute it once
  /// and pass it to the setters in per-frame code.
  static int StringToHash(std::string_view name);

  /// A parameter resolved once by name (ResolveParameter), for setters that run every frame for
  /// many animators: it names the controller's build it was resolved against and where that build
  /// keeps the value, so that a setter on an animator playing that build writes the value at once.
  /// On any other animator (another controller, a rebuilt one, none) it does what the setter by
  /// identifier does, warnings included; so does an identifier of a name the controller lacks.
  struct ParameterId {
    /// The build and the parameter's type as one word, as the setters compare them (see
    /// BuildKey); all ones when unresolved.
    uint64_t key = ~uint64_t{0};
    uint32_t position = 0;
    int id = 0;  // StringToHash of the name
  };
  /// The parameter `name` of the controller assigned now, as its current build keeps it. Binds
  /// nothing and warns of nothing: the setters do, as by identifier.
  ParameterId ResolveParameter(std::string_view name) const;

  // Parameters, by name, by identifier or by resolved identifier. An unknown parameter, or one of
  // another type, is warned about once per name and animator and the call does nothing (a getter
  // answers 0 / false).
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value) {
    if (float* v = Writable(id, AnimatorParameterType::Float)) *v = value;
  }
  void SetFloat(ParameterId id, float value) {
    if (Resolved(id, AnimatorParameterType::Float))
      values_[id.position] = value;
    else
      SetFloat(id.id, value);
  }
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value) {
    if (float* v = Writable(id, AnimatorParameterType::Int)) StoreInteger(v, value);
  }
  void SetInteger(ParameterId id, int value) {
    if (Resolved(id, AnimatorParameterType::Int))
      StoreInteger(values_ + id.position, value);
    else
      SetInteger(id.id, value);
  }
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value) {
    if (float* v = Writable(id, AnimatorParameterType::Bool)) *v = static_cast<float>(value);
  }
  void SetBool(ParameterId id, bool value) {
    if (Resolved(id, AnimatorParameterType::Bool))
      values_[id.position] = static_cast<float>(value);
    else
      SetBool(id.id, value);
  }
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  /// Sets a trigger: it stays set until a transition that tests it fires (which clears it) or it
  /// is reset. Setting it twice before that is setting it once.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id) {
    if (float* v = Writable(id, AnimatorParameterType::Trigger)) *v = 1;
  }
  void SetTrigger(ParameterId id) {
    if (Resolved(id, AnimatorParameterType::Trigger))
      values_[id.position] = 1;
    else
      SetTrigger(id.id);
  }
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id) {
    if (float* v = Writable(id, AnimatorParameterType::Trigger)) *v = 0;
  }
  void ResetTrigger(ParameterId id) {
    if (Resolved(id, AnimatorParameterType::Trigger))
      values_[id.position] = 0;
    else
      ResetTrigger(id.id);
  }
  /// Whether the controller declares a parameter of that name (any type). No warning.
  bool HasParameter(const std::string& name) const;

  /// Enters the state `stateName` of `layer` now, from its start, and calls its state-enter hooks
  /// before returning. An unknown state or layer is warned about and changes nothing.
  void Play(const std::string& stateName, int layer = 0);

  int LayerCount() const;
  float GetLayerWeight(int layer) const;
  /// Weights are clamped to [0, 1]; a layer of weight 0 still runs its state machine but drives no
  /// field. Layer 0 blends at full weight whatever its weight says.
  void SetLayerWeight(int layer, float weight);
  /// The state `layer` is in; an empty info (length 0) for a layer that does not exist.
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;

  /// Leaves the animation system and gives its runtime record back.
  ~Animator() override;

  /// Binds the clips' fields anew and joins the animation system.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  using Layer = AnimatorLayerState;
  using Table = AnimatorMachineTable;

  /// One frame of the machines of every animator stepping with a record of `table`, in record
  /// order, by `deltaSeconds` of scaled time; called by AnimationSystem. The common frame (no
  /// hooks, no clip events, bound as the table's build) is done here from the record alone.
  static void AdvanceRecords(Table& table, float deltaSeconds);
  /// The walk of AdvanceRecords over a table of `kLayers` layers, `kPages` pages of transitions
  /// per state and `kRows` rows of tests per page (negative: as the table says), so that the
  /// common small shapes run without loops over them.
  template <int kLayers, int kPages, int kRows>
  static void Walk(Table& table, float deltaSeconds);
  /// Advance for every animator stepping with `table`, from record `first` on: the table's
  /// build is gone, so each binds anew and takes this frame's step as it does.
  static void AdvanceEach(Table& table, uint32_t first, float deltaSeconds);
  /// One frame of this animator's machine, binding it first if its controller changed.
  void Advance(float deltaSeconds);

  /// Brings the runtime in line with `controller`; false when there is none.
  bool Sync();
  /// Holding a record of the table of the controller's current build.
  bool IsSynced() const;
  /// Index of the parameter `id` of `type` in the controller, or -1 (warned once under `name`, or
  /// under the identifier when `name` is null).
  int Lookup(int id, AnimatorParameterType type, const std::string* name) const;
  /// The animator's value of the parameter `id` of `type`, or nullptr (warned as by Lookup).
  float* Writable(int id, AnimatorParameterType type, const std::string* name);
  /// Writable for setters by identifier, which run every frame for many animators: a bound
  /// animator finds the value at its table's slot for `id`; everything else (binding first, a
  /// slot taken by another parameter, warnings) goes the long way. An unbound animator's one
  /// slot is empty, so it needs no test of its own.
  float* Writable(int id, AnimatorParameterType type) {
    const uint32_t slot = static_cast<uint32_t>(id) & slotMask_;
    if (slots_[slot] == Table::SlotKey(id, type)) return values_ + slot;
    return Writable(id, type, nullptr);
  }
  /// A build's number shifted past the two bits of a parameter type, which a ParameterId's key adds.
  static constexpr uint64_t BuildKey(uint64_t build) { return build << 2; }
  /// Whether `id` was resolved against the build the animator plays, for a parameter of `type`.
  /// An unbound animator's build is 0, which no resolved identifier names.
  bool Resolved(ParameterId id, AnimatorParameterType type) const {
    return id.key == (buildKey_ | static_cast<uint8_t>(type));
  }
  /// Writes an int parameter's value `v` (from Writable): exact, and converted for conditions.
  void StoreInteger(float* v, int value) {
    *v = static_cast<float>(value);
    integers_[v - values_] = value;
  }
  /// The value of the controller's parameter `parameter` (valid while synced).
  float ValueOf(int parameter) const { return values_[table_->positions[parameter]]; }
  int IntegerOf(int parameter) const { return integers_[table_->positions[parameter]]; }
  void WarnParameter(int id, AnimatorParameterType type, const std::string* name, int found) const;
  /// Enters `state` of `layer` and calls its hooks; false when a hook destroyed the animator.
  bool Enter(int layer, int state);
  /// Puts `layer` (`extras` its other half) at the start of `state`, without calling hooks.
  static void Begin(Layer& layer, AnimatorLayerExtras& extras, int state);
  bool CallHooks(int layer);
  /// The state `layer` is in, as the table read it (read again if game code ran since; valid
  /// while synced).
  const Table::State& StateOf(int layer) const;
  /// The step of layers `first` on (see Advance), `posed` telling whether an earlier layer's
  /// clip drives fields; then the pose.
  void AdvanceLayers(int first, bool posed, float deltaSeconds);
  /// Takes `transition` of `layer`: consumes its triggers and enters its target. False when the
  /// animator was destroyed or unbound by a hook, which ends the step.
  bool Fire(int layer, int transition);
  /// Fire, then the step of the later layers.
  void FireAndAdvance(int layer, int transition, bool posed, float deltaSeconds);
  /// Blends the current states' clips into the fields they drive.
  void Pose();
  float NormalizedTime(int layer) const;
  void Warn(const std::string& key, const std::string& message) const;

  int BoundLayerCount() const { return table_ ? static_cast<int>(table_->layerCount) : 0; }
  void ReleaseRecord();

  // Read by every setter, so kept together. The record's pointers (and the table's slots, copied
  // here to spare the setters a step) are valid while bound; game code called from the step may
  // rebind the animator, so the step reads them again after each such call.
  const uint64_t* slots_ = Table::kNoSlots;
  uint32_t slotMask_ = 0;
  uint64_t buildKey_ = 0;  // BuildKey of table_'s build
  float* values_ = nullptr;
  Table* table_ = nullptr;  // owned by the animation system; null while unbound
  int* integers_ = nullptr;
  Layer* layers_ = nullptr;
  AnimatorLayerExtras* extras_ = nullptr;
  uint32_t record_ = 0;
  Ref<AnimatorController> controller_;
  bool joined_ = false;                        // live, and so a member of the animation system
  const AnimatorController* bound_ = nullptr;  // the controller of table_'s build
  AnimationSystem* system_ = nullptr;
  AnimationPose pose_;
  std::unordered_set<std::string> eventWarnings_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace Engine

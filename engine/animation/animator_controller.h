#pragma once
// AnimatorController: the state machine an Animator plays, as a data asset, e.g.
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Run", "type": "bool"}, {"name": "Jump", "type": "trigger"},
//                    {"name": "Speed", "type": "float", "defaultFloat": 0}],
//     "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [{"name": "Idle", "clip": "data/anim/idle.asset.json", "speed": 1,
//                   "behaviours": ["data/anim/idle_hook.asset.json"]}, {"name": "Run", ...}],
//       "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "if"}]},
//                       {"from": "Any State", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
//                       {"from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}}
//
// Layer 0 is the base layer; later layers blend over it by their weight. Parameter types are
// "float", "int", "bool" and "trigger"; condition modes are "if" and "ifNot" (bool, trigger: only
// "if"), "greater" and "less" (float, int), "equals" and "notEquals" (int). Transitions are
// immediate: the target state starts at time 0 in the frame the transition fires.
//
// The fields are checked when the asset is loaded (OnEnable, through Build): a default state,
// transition end or condition parameter that names nothing, a mode that does not suit its
// parameter, or a transition with neither conditions nor exit time is logged as an error naming the
// file and field. The controller still loads; what is wrong is left out (the transition is dropped,
// a layer falls back to its first state), so an animator plays the rest.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/core/serialization_context.h"

namespace Engine {

struct AnimatorParameter {
  static constexpr bool kReflectedRecord = true;
  std::string name;
  std::string type = "float";  // "float", "int", "bool" or "trigger"
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  static constexpr bool kReflectedRecord = true;
  std::string parameter;
  std::string mode = "if";
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr bool kReflectedRecord = true;
  /// A state of the layer, or "Any State": then it is tried from every state but its target.
  std::string from;
  std::string to;
  /// All must hold; triggers among them are consumed when the transition fires.
  std::vector<AnimatorCondition> conditions;
  /// With an exit time the transition waits until the state's normalised time (1 = one pass of
  /// its clip) reaches exitTime, and may fire at any later frame its conditions hold.
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorState {
  static constexpr bool kReflectedRecord = true;
  std::string name;
  /// May be empty: such a state has length 0 and counts as played through at once.
  Ref<AnimationClip> clip;
  /// Playback rate; a negative speed plays the clip backwards from its end.
  float speed = 1;
  std::vector<Ref<StateMachineBehaviour>> behaviours;
};

struct AnimatorLayer {
  static constexpr bool kReflectedRecord = true;
  std::string name;
  /// The weight a new animator starts with; layer 0 always counts as 1.
  float weight = 1;
  /// Empty means the first state.
  std::string defaultState;
  std::vector<AnimatorState> states;
  /// Tried in the order given: any-state transitions first, then those of the current state.
  std::vector<AnimatorTransition> transitions;
};

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  /// Index of the parameter named `name`, or -1.
  int FindParameter(std::string_view name) const;
  /// Index of the state named `name` in `layer`, or -1.
  int FindState(int layer, std::string_view name) const;

  /// Checks the fields and rebuilds the tables animators play from; returns every problem found.
  /// OnEnable calls it (and logs the problems) after a load; code that fills a controller's fields
  /// calls it once they are set. Animators playing the controller start over after a rebuild.
  std::vector<LoadError> Build();
  void OnEnable() override;

 private:
  friend class Animator;
  friend class AnimationSystem;
  friend struct AnimatorMachineTable;
  // The checked build, which the animation system's tables compile, one table a build.
  /// Every mode as one test of the parameter's value as conditions read it (see
  /// AnimatorMachineTable::Chunk), without a branch on the mode: it holds when low <= value <=
  /// high, or when not, if `negate`.
  struct Condition {
    int parameter;
    float low, high;
    bool negate;
    bool consumes;  // a trigger, cleared when its transition fires
  };
  static Condition Compile(int parameter, AnimatorConditionMode mode, float threshold, bool consumes);
  struct Transition {
    int target;
    float exitTime;  // negative: none
    uint32_t conditionsBegin, conditionsEnd;
  };
  struct State {
    uint32_t transitionsBegin, transitionsEnd;  // any-state transitions first, then the state's own
  };
  struct Layer {
    int defaultState;  // -1 only for a layer without states
    std::vector<State> states;
  };
  std::vector<Layer> built_;
  std::vector<Transition> transitions_;
  std::vector<Condition> conditions_;
  std::vector<int32_t> parameterHashes_;
  std::vector<AnimatorParameterType> parameterTypes_;
  /// Where the build keeps each parameter's value in an animator's record (see
  /// AnimatorMachineTable::Slots): a function of the parameters alone, laid out once per build, so
  /// that an identifier resolved against the build holds for every animator playing it.
  std::vector<uint64_t> slots_;
  std::vector<uint32_t> positions_;  // per parameter
  uint32_t valueCount_ = 0;
  void LayOutSlots();
  /// The build's number, unique among the builds of every controller (0: never built).
  uint64_t build_ = 0;
  static inline uint64_t builds_ = 0;
};

}  // namespace Engine

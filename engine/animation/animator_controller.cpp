/*
 * Checks a state machine authored with text names and compiles it into flat arrays linked by
 * index. Build drives this: parameters come first, because a condition's mode is parsed against
 * its parameter's type, then each layer's states and transitions, whose conditions Compile turns
 * into numeric ranges. A built state holds a range of transitions_, and a transition a range of
 * conditions_, so these arrays must be rebuilt together. LayOutSlots then places the parameter
 * values, and a fresh build number marks the result. OnEnable runs Build and logs its errors; the
 * reflection blocks bind the fields that feed it.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/animation/animator_machine_table.h"
#include "engine/base/log.h"
#include "engine/core/reflect.h"

namespace Engine {
namespace {

// Reserved source name: a transition from it is stored with source -1 instead of a state index, so
// Build reports a state that takes this name.
constexpr std::string_view kAnyState = "Any State";

std::optional<AnimatorParameterType> ParseType(std::string_view type) {
  if (type == "float") return AnimatorParameterType::Float;
  if (type == "int") return AnimatorParameterType::Int;
  if (type == "bool") return AnimatorParameterType::Bool;
  if (type == "trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

// Validity depends on the type as well as the word: "ifNot" gives IfNot for a bool but nullopt for
// a trigger.
std::optional<AnimatorConditionMode> ParseMode(std::string_view mode, AnimatorParameterType type) {
  using enum AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Trigger:
      if (mode == "if") return If;
      break;
    case AnimatorParameterType::Bool:
      if (mode == "if") return If;
      if (mode == "ifNot") return IfNot;
      break;
    case AnimatorParameterType::Int:
      if (mode == "equals") return Equals;
      if (mode == "notEquals") return NotEquals;
      // An int also takes the float modes, so "greater" on an int is matched by the next case.
      [[fallthrough]];
    case AnimatorParameterType::Float:
      if (mode == "greater") return Greater;
      if (mode == "less") return Less;
      break;
  }
  return std::nullopt;
}

// Completes Build's message about a bad mode, so these lists must stay in step with what ParseMode
// accepts.
const char* ModesOf(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "\"greater\" or \"less\"";
    case AnimatorParameterType::Int:
      return "\"greater\", \"less\", \"equals\" or \"notEquals\"";
    case AnimatorParameterType::Bool:
      return "\"if\" or \"ifNot\"";
    case AnimatorParameterType::Trigger:
      break;
  }
  return "\"if\"";
}

}  // namespace

// Reduces a mode to a closed range with an optional negation. "greater" 3 gives low = the next
// float above 3 and high = infinity, so 3 fails and 4 passes. "notEquals" 3 gives both bounds 3
// with negate set, so again 3 fails and 4 passes. If and IfNot ignore the threshold.
AnimatorController::Condition AnimatorController::Compile(int parameter, AnimatorConditionMode mode, float threshold,
                                                          bool consumes) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Condition condition{parameter, 0, 0, false, consumes};
  switch (mode) {
    case AnimatorConditionMode::If:
      // Bools and triggers are stored as 1.0 or 0.0, so a range of exactly 1 tests for set.
      condition.low = condition.high = 1;
      break;
    case AnimatorConditionMode::IfNot:
      condition.low = condition.high = 0;
      break;
    case AnimatorConditionMode::Greater:
      // value > t is value >= the next float above t; nothing is greater than +inf (or than NaN,
      // which the NaN bound keeps false).
      condition.low = threshold == kInfinity ? nan : std::nextafter(threshold, kInfinity);
      condition.high = kInfinity;
      break;
    case AnimatorConditionMode::Less:
      condition.low = -kInfinity;
      // Mirrors Greater. nextafter would leave a threshold of -infinity where it is, and a value
      // of -infinity would then pass, hence the NaN bound.
      condition.high = threshold == -kInfinity ? nan : std::nextafter(threshold, -kInfinity);
      break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals:
      condition.low = condition.high = threshold;
      condition.negate = mode == AnimatorConditionMode::NotEquals;
      break;
  }
  return condition;
}

// Returns the first match, which is why conditions naming a duplicated parameter use the first
// one.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// An out-of-range layer gives -1, like an unknown name. The index found fits both the authored
// states and the built ones, which Build keeps in the same order.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<LoadError> AnimatorController::Build() {
  std::vector<LoadError> errors;
  // Collects a problem instead of stopping, so one run returns them all. Pointers look like
  // /fields/layers/0/transitions/2/to.
  const auto report = [&](std::string pointer, std::string message) {
    errors.push_back({GetPath(), "/fields" + std::move(pointer), std::move(message)});
  };

  // Cleared because Build can run again on the same controller. One hash and one type are pushed
  // per parameter, even a faulty one, so an index into parameters fits both arrays.
  parameterHashes_.clear();
  parameterTypes_.clear();
  for (size_t p = 0; p < parameters.size(); ++p) {
    const std::string at = "/parameters/" + std::to_string(p);
    auto type = ParseType(parameters[p].type);
    if (!type) {
      report(at + "/type", "expected \"float\", \"int\", \"bool\" or \"trigger\", found \"" + parameters[p].type +
                               "\"; read as a float");
      type = AnimatorParameterType::Float;
    }
    const int32_t hash = Animator::StringToHash(parameters[p].name);
    // Compares identifiers, not names, so two different names that hash alike are caught too.
    // Every earlier match is reported: a third copy of a name gives two errors.
    for (size_t q = 0; q < p; ++q)
      if (parameterHashes_[q] == hash)
        report(at + "/name", parameters[q].name == parameters[p].name
                                 ? "a second parameter named '" + parameters[p].name + "'; only the first is used"
                                 : "'" + parameters[p].name + "' has the same identifier as '" + parameters[q].name +
                                       "'; rename one");
    parameterHashes_.push_back(hash);
    parameterTypes_.push_back(*type);
  }

  built_.clear();
  transitions_.clear();
  conditions_.clear();
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    const std::string at = "/layers/" + std::to_string(l);
    Layer built;
    built.states.resize(layer.states.size());
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const std::string& name = layer.states[s].name;
      if (name == kAnyState) report(at + "/states/" + std::to_string(s) + "/name", "\"Any State\" can't name a state");
      for (size_t t = 0; t < s; ++t)
        if (layer.states[t].name == name)
          report(at + "/states/" + std::to_string(s) + "/name",
                 "a second state named '" + name + "' in layer '" + layer.name + "'; only the first is reachable");
    }
    built.defaultState = layer.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
      const int found = FindState(static_cast<int>(l), layer.defaultState);
      if (found < 0)
        report(at + "/defaultState", "no state named '" + layer.defaultState + "' in layer '" + layer.name +
                                         "'; the first state is the default");
      else
        built.defaultState = found;
    }

    // Transitions are stored grouped by source (any-state first), keeping their authored order.
    struct Pending {
      int from;  // -1: any state
      Transition transition;
    };
    // Holds the accepted transitions until the whole layer is read, since grouping them by source
    // needs the full set.
    std::vector<Pending> pending;
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      const AnimatorTransition& authored = layer.transitions[t];
      const std::string tat = at + "/transitions/" + std::to_string(t);
      // A failure only clears this flag, so the other end and the remaining conditions are still
      // checked and reported before the transition is dropped.
      bool ok = true;
      int from = -1;
      if (authored.from != kAnyState) {
        from = FindState(static_cast<int>(l), authored.from);
        if (from < 0) {
          report(tat + "/from", "no state named '" + authored.from + "' in layer '" + layer.name + "'");
          ok = false;
        }
      }
      const int target = FindState(static_cast<int>(l), authored.to);
      if (target < 0) {
        report(tat + "/to", "no state named '" + authored.to + "' in layer '" + layer.name + "'");
        ok = false;
      }
      if (!authored.hasExitTime && authored.conditions.empty()) {
        report(tat, "a transition needs conditions or an exit time");
        ok = false;
      }
      // Start of this transition's range, and the point to roll back to. With 5 conditions stored
      // and 2 added, the range is 5 to 7, end exclusive.
      const auto conditionsBegin = static_cast<uint32_t>(conditions_.size());
      for (size_t c = 0; c < authored.conditions.size(); ++c) {
        const AnimatorCondition& condition = authored.conditions[c];
        const std::string cat = tat + "/conditions/" + std::to_string(c);
        const int parameter = FindParameter(condition.parameter);
        if (parameter < 0) {
          report(cat + "/parameter", "no parameter named '" + condition.parameter + "'");
          ok = false;
          continue;
        }
        const AnimatorParameterType type = parameterTypes_[parameter];
        const auto mode = ParseMode(condition.mode, type);
        if (!mode) {
          report(cat + "/mode", "the " + parameters[parameter].type + " '" + condition.parameter + "' takes the mode " +
                                    ModesOf(type) + ", found \"" + condition.mode + "\"");
          ok = false;
          continue;
        }
        conditions_.push_back(Compile(parameter, *mode, condition.threshold, type == AnimatorParameterType::Trigger));
      }
      if (!ok) {
        // Takes back the conditions a dropped transition had already added; otherwise they would
        // stay in the array with no owner.
        conditions_.resize(conditionsBegin);
        continue;
      }
      // -1 marks the lack of an exit time, so an authored negative one is raised to 0 to stay
      // distinct: -0.5 becomes 0.
      pending.push_back({from,
                         {target, authored.hasExitTime ? std::max(0.0f, authored.exitTime) : -1.0f, conditionsBegin,
                          static_cast<uint32_t>(conditions_.size())}});
    }
    // Each state's list holds the any-state transitions first (but those into the state itself),
    // then its own, so that a step walks one list.
    for (size_t s = 0; s < built.states.size(); ++s) {
      built.states[s].transitionsBegin = static_cast<uint32_t>(transitions_.size());
      // Copies an any-state transition into the list of each state but its target: with three
      // states, one aimed at state 2 is stored for states 0 and 1. The copies share one range of
      // conditions_.
      for (const Pending& p : pending)
        if (p.from < 0 && p.transition.target != static_cast<int>(s)) transitions_.push_back(p.transition);
      // Unlike the any-state case, a state's own transition back into itself is kept.
      for (const Pending& p : pending)
        if (p.from == static_cast<int>(s)) transitions_.push_back(p.transition);
      built.states[s].transitionsEnd = static_cast<uint32_t>(transitions_.size());
    }
    built_.push_back(std::move(built));
  }
  LayOutSlots();
  // Incremented before use, so the first build is 1 and 0 stays free for a controller not yet
  // built. A table compiled from an earlier build stops matching here, and its Current returns
  // null.
  build_ = ++builds_;
  return errors;
}

void AnimatorController::LayOutSlots() {
  using Table = AnimatorMachineTable;
  // The smallest power of two, from the parameter count up to sixteen times it, in which no two
  // identifiers share a slot; past that, those that collide are found by the setters' long way.
  // Records hold a value per slot, so a small table is also a small record.
  const auto count = static_cast<uint32_t>(parameterHashes_.size());
  // At least 1, so a controller without parameters still gets one empty slot. Three parameters
  // start at 4 slots and may grow to 64.
  const uint32_t smallest = std::bit_ceil(std::max(1u, count));
  // Each pass lays everything out afresh. Identifiers 5 and 9 share slot 1 at sizes 2 and 4, then
  // part into slots 5 and 1 at size 8, where the loop stops. If the largest size still collides,
  // its layout is kept.
  for (uint32_t size = smallest; size <= 16 * smallest; size *= 2) {
    slots_.assign(size, Table::kEmptySlot);
    positions_.assign(count, 0);
    // Next free position beyond the table, given to a parameter whose slot is taken, so that even
    // a duplicate has storage of its own.
    uint32_t past = size;
    bool collided = false;
    for (uint32_t p = 0; p < count; ++p) {
      const uint32_t slot = static_cast<uint32_t>(parameterHashes_[p]) & (size - 1);
      if (slots_[slot] != Table::kEmptySlot) {
        // The same identifier twice is no collision: the setters use the first.
        collided |= static_cast<int32_t>(slots_[slot]) != parameterHashes_[p];
        positions_[p] = past++;
        continue;
      }
      slots_[slot] = Table::SlotKey(parameterHashes_[p], parameterTypes_[p]);
      // For a parameter that owns its slot, the slot number is also the position of its value in a
      // record.
      positions_[p] = slot;
    }
    // Counts empty slots as well as the overflow: 8 slots and one duplicate need 9 values.
    valueCount_ = past;
    if (!collided) break;
  }
}

void AnimatorController::OnEnable() {
  for (const LoadError& error : Build()) Log::Error(error.ToString());
}

// The strings in these blocks are the keys used in asset files, and Build spells them by hand in
// its error pointers, so a rename has to be made there and in existing assets too.
ENGINE_REFLECT_RECORD(Engine::AnimatorParameter) {
  type.Field("name", &AnimatorParameter::name);
  type.Field("type", &AnimatorParameter::type);
  // A new record reads just the default that suits the parameter's type; a trigger reads
  // defaultBool.
  type.Field("defaultFloat", &AnimatorParameter::defaultFloat);
  type.Field("defaultInt", &AnimatorParameter::defaultInt);
  type.Field("defaultBool", &AnimatorParameter::defaultBool);
}

ENGINE_REFLECT_RECORD(Engine::AnimatorCondition) {
  type.Field("parameter", &AnimatorCondition::parameter);
  type.Field("mode", &AnimatorCondition::mode);
  type.Field("threshold", &AnimatorCondition::threshold);
}

ENGINE_REFLECT_RECORD(Engine::AnimatorTransition) {
  type.Field("from", &AnimatorTransition::from);
  type.Field("to", &AnimatorTransition::to);
  type.Field("conditions", &AnimatorTransition::conditions);
  type.Field("hasExitTime", &AnimatorTransition::hasExitTime);
  // Has no effect unless hasExitTime is set, as Build then stores -1 whatever is written here.
  type.Field("exitTime", &AnimatorTransition::exitTime);
}

ENGINE_REFLECT_RECORD(Engine::AnimatorState) {
  type.Field("name", &AnimatorState::name);
  type.Field("clip", &AnimatorState::clip);
  type.Field("speed", &AnimatorState::speed);
  type.Field("behaviours", &AnimatorState::behaviours);
}

ENGINE_REFLECT_RECORD(Engine::AnimatorLayer) {
  type.Field("name", &AnimatorLayer::name);
  type.Field("weight", &AnimatorLayer::weight);
  type.Field("defaultState", &AnimatorLayer::defaultState);
  type.Field("states", &AnimatorLayer::states);
  type.Field("transitions", &AnimatorLayer::transitions);
}

// Binds the authored fields alone. The built arrays are derived from them, so code that changes
// these fields must call Build again.
ENGINE_REFLECT(Engine::AnimatorController, Engine::Asset) {
  type.Field("parameters", &AnimatorController::parameters);
  type.Field("layers", &AnimatorController::layers);
  type.Menu("Animation/Animator Controller", "New Animator Controller");
}

}  // namespace Engine

/*
 * Compiles one build of a controller into arrays of fixed-width lanes, and owns the records that
 * hold each animator's values and layer states. The constructor copies what the build fixes:
 * slots, tests, targets and triggers. What depends on clips, namely flags and exit gates, is
 * filled in by Resolve, which Refresh runs when needed, so Refresh must come before stepping.
 * Acquire and Release hand out and take back records, which live in chunks and are reused. The
 * controller is held by id and build number, so Current can tell when the table is out of date.
 */
#include "engine/animation/animator_machine_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

AnimatorMachineTable::AnimatorMachineTable(const AnimatorController& c)
    : controller(c.GetId()),
      build(c.build_),
      layerCount(static_cast<uint32_t>(c.built_.size())),
      parameterCount(static_cast<uint32_t>(c.parameterHashes_.size())) {
  for (uint32_t p = 0; p < parameterCount; ++p) parameters.push_back({c.parameterHashes_[p], c.parameterTypes_[p]});

  slots_ = c.slots_;
  // LayOutSlots makes the slot count a power of two, so size - 1 masks an identifier down to its
  // slot.
  slotMask_ = static_cast<uint32_t>(slots_.size()) - 1;
  positions = c.positions_;
  valueCount = c.valueCount_;

  size_t longest = 0;
  uint32_t rows = 0;
  for (const AnimatorController::Layer& layer : c.built_) {
    // Index of the layer's first state in the flat list that all layers share.
    layerStates_.push_back(static_cast<uint32_t>(states_.size()));
    for (const AnimatorController::State& state : layer.states) {
      states_.push_back({0, 0});
      longest = std::max<size_t>(longest, state.transitionsEnd - state.transitionsBegin);
    }
  }
  for (const AnimatorController::Transition& t : c.transitions_)
    rows = std::max(rows, t.conditionsEnd - t.conditionsBegin);
  // NaN equals nothing, so the first Resolve can't mistake a state's gates for up to date.
  gateLengths_.assign(states_.size(), std::numeric_limits<float>::quiet_NaN());
  // Rounded up, and the same for every state, so a state's pages start at index * pages with no
  // stored offset. If kLanes were 4, a longest list of 5 would give each state 2 pages.
  const auto pages = static_cast<uint32_t>((longest + kLanes - 1) / kLanes);

  // The pages of every state, in state order: its transitions in the controller's order (which
  // puts the any-state ones first), padded with lanes that never fire; each transition's
  // conditions, padded with tests that pass for every value, NaN included (an empty range,
  // negated). The flags of the transitions' targets are set by Resolve.
  const float inf = std::numeric_limits<float>::infinity();
  for (const AnimatorController::Layer& layer : c.built_) {
    for (const AnimatorController::State& state : layer.states) {
      for (uint32_t p = 0; p < pages; ++p) {
        Gates& gates = gates_.emplace_back();
        const size_t first = tests_.size();
        tests_.resize(first + rows);
        for (uint32_t lane = 0; lane < kLanes; ++lane) {
          gates.exitAfter[lane / 2][lane % 2] = -kInfinity;
          gates.closed[lane] = -1;
          for (uint32_t r = 0; r < rows; ++r) {
            Tests& row = tests_[first + r];
            row.low[lane] = inf;
            row.high[lane] = -inf;
            row.negate[lane] = -1;
            // Position 0 exists even without parameters, because the layout has at least one slot,
            // so a padding test still points inside the record.
            row.parameter[lane] = 0;
          }
          const uint32_t t = state.transitionsBegin + p * kLanes + lane;
          if (t >= state.transitionsEnd) {
            // Padding lanes get an entry too, which keeps page * kLanes + lane a valid index into
            // transitions_; Resolve relies on it and knows padding by its target of -1.
            transitions_.push_back({-1, kNoTrigger, 0, -1, 0, 0});
            continue;
          }
          const AnimatorController::Transition& authored = c.transitions_[t];
          gates.closed[lane] = 0;
          const auto begin = static_cast<uint32_t>(consumes_.size());
          for (uint32_t k = authored.conditionsBegin; k < authored.conditionsEnd; ++k) {
            const AnimatorController::Condition& condition = c.conditions_[k];
            const uint32_t position = positions[condition.parameter];
            Tests& row = tests_[first + k - authored.conditionsBegin];
            row.low[lane] = condition.low;
            row.high[lane] = condition.high;
            row.negate[lane] = condition.negate ? -1 : 0;
            row.parameter[lane] = position;
            if (condition.consumes) consumes_.push_back(position);
          }
          const auto end = static_cast<uint32_t>(consumes_.size());
          // A single trigger is stored in the transition itself; with two or more, kTriggers is
          // set and the range begin to end of consumes_ lists them.
          transitions_.push_back({authored.target, end - begin == 1 ? consumes_[begin] : kNoTrigger,
                                  static_cast<uint8_t>(end - begin > 1 ? kTriggers : 0), authored.exitTime, begin,
                                  end});
        }
      }
    }
  }
  // Taken once the vectors have stopped growing, since growth could move their storage and leave
  // these pointers dangling. Resolve only writes to elements in place.
  machine_ = {layerStates_.data(), states_.data(),   gates_.data(), tests_.data(),
              transitions_.data(), consumes_.data(), pages,         rows};
}

// Gives null when the controller is gone or has been rebuilt since; the table then no longer
// describes it.
const AnimatorController* AnimatorMachineTable::Current() const {
  const auto* c = static_cast<const AnimatorController*>(FindObject(controller));
  return c && c->build_ == build ? c : nullptr;
}

const AnimatorController* AnimatorMachineTable::Refresh() {
  const AnimatorController* c = Current();
  if (c && !IsResolved()) Resolve(*c);
  return c;
}

// Reads the authored states by the build's indices, so c must be the build this table was compiled
// from, with its lists unchanged since.
void AnimatorMachineTable::Resolve(const AnimatorController& c) {
  resolvedEpoch_ = epoch_;
  const uint32_t pages = machine_.pages;
  for (uint32_t l = 0; l < layerCount; ++l) {
    const std::vector<AnimatorState>& authored = c.layers[l].states;
    for (size_t s = 0; s < c.built_[l].states.size(); ++s) {
      const AnimationClip* clip = authored[s].clip.Get();
      // A missing clip and a length of zero or less are treated alike, as length 0.
      const float clipLength = clip && clip->length > 0 ? clip->length : 0;
      const uint32_t index = machine_.StateIndex(l, static_cast<int>(s));
      State& state = states_[index];
      state.absSpeed = std::abs(authored[s].speed);
      state.flags = (clip && !clip->events.empty() ? kEvents : 0) |
                    (clip && (!clip->curves.empty() || !clip->colorCurves.empty()) ? kCurves : 0) |
                    (authored[s].behaviours.empty() ? 0 : kBehaviours);
      // Exit times are fixed by the build, so the gates change only with the clip's length, and
      // the search in ExitAfter is skipped when that is the same.
      if (gateLengths_[index] == clipLength) continue;
      gateLengths_[index] = clipLength;
      for (uint32_t page = index * pages; page < (index + 1) * pages; ++page)
        for (uint32_t lane = 0; lane < kLanes; ++lane) {
          const Transition& transition = transitions_[page * kLanes + lane];
          if (transition.target < 0) continue;
          Gates& gates = gates_[page];
          const float exitTime = transition.exitTime;  // negative: none
          // A state of length 0 counts as at normalised time 1 from the start: an exit time of 1
          // is open at once, while 1.5 can't be reached and shuts the lane.
          gates.closed[lane] = exitTime >= 0 && clipLength <= 0 && 1.0f < exitTime ? -1 : 0;
          gates.exitAfter[lane / 2][lane % 2] =
              exitTime >= 0 && clipLength > 0 ? ExitAfter(clipLength, exitTime) : -kInfinity;
        }
    }
  }
  // The transitions' targets, now that every state is read.
  for (uint32_t l = 0; l < layerCount; ++l)
    for (size_t s = 0; s < c.built_[l].states.size(); ++s) {
      const uint32_t first = machine_.StateIndex(l, static_cast<int>(s)) * pages * kLanes;
      for (uint32_t t = first; t < first + pages * kLanes; ++t) {
        Transition& transition = transitions_[t];
        if (transition.target < 0) continue;
        const uint8_t target = states_[machine_.StateIndex(l, transition.target)].flags;
        // Keeps the constructor's trigger bit and replaces the rest, so a flag the target has lost
        // since the last Resolve is cleared.
        transition.flags = (transition.flags & kTriggers) | (target & (kCurves | kBehaviours));
      }
    }
}

// Returns the earliest time that meets the exit time, so a step can compare times without
// dividing. clipLength must be above 0. For length 2 and exit time 1 the result is 2 - 2^-24, just
// under 2, because half of it already rounds to 1.0f.
double AnimatorMachineTable::ExitAfter(float clipLength, float exitTime) {
  // "Below the exit time" holds up to some time and not after it (the division and the rounding
  // to float keep the order), so the earliest time it fails is found by halving over the doubles,
  // ordered through their bits: -inf is below, +inf is not.
  const auto below = [&](double time) { return static_cast<float>(time / clipLength) < exitTime; };
  // Maps doubles to integers in the same order: negatives have all bits flipped, the others get
  // the top bit set. -0.0 and 0.0 thus become neighbours, and value undoes the mapping.
  const auto key = [](double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
  };
  const auto value = [](uint64_t k) { return std::bit_cast<double>(k >> 63 ? k & ~(uint64_t{1} << 63) : ~k); };
  uint64_t low = key(-kInfinity);
  uint64_t high = key(kInfinity);
  while (high - low > 1) {
    // low stays below the exit time and high stays not below it. Halving the difference avoids the
    // overflow that low + high could cause; at most 64 rounds are needed.
    const uint64_t middle = low + (high - low) / 2;
    (below(value(middle)) ? low : high) = middle;
  }
  return value(high);
}

// Takes the record freed last, or else the next new number, adding a chunk when that number is a
// multiple of kChunk. c must be the build this table was compiled from, as its defaults are read
// by the table's indices.
uint32_t AnimatorMachineTable::Acquire(const AnimatorController& c) {
  uint32_t record;
  if (!freeRecords.empty()) {
    record = freeRecords.back();
    freeRecords.pop_back();
  } else {
    record = records++;
    if (record % kChunk == 0) {
      auto& chunk = *chunks.emplace_back(std::make_unique<Chunk>());
      chunk.layers = std::make_unique<AnimatorLayerState[]>(static_cast<size_t>(kChunk) * layerCount);
      chunk.extras = std::make_unique<AnimatorLayerExtras[]>(static_cast<size_t>(kChunk) * layerCount);
      chunk.values = std::make_unique<float[]>(static_cast<size_t>(kChunk) * valueCount);
      chunk.integers = std::make_unique<int[]>(static_cast<size_t>(kChunk) * valueCount);
    }
  }
  ++live;
  float* values = Values(record);
  int* integers = Integers(record);
  // A reused record still holds its last owner's values, and slots without a parameter are not
  // written below.
  std::fill_n(values, valueCount, 0.0f);
  std::fill_n(integers, valueCount, 0);
  for (uint32_t p = 0; p < parameterCount; ++p) {
    const AnimatorParameter& authored = c.parameters[p];
    float& value = values[positions[p]];
    switch (parameters[p].type) {
      case AnimatorParameterType::Float:
        value = authored.defaultFloat;
        break;
      case AnimatorParameterType::Int:
        // An int is kept twice: exactly here, and as the float that conditions test. 16777217
        // stays exact here but becomes 16777216 as a float.
        integers[positions[p]] = authored.defaultInt;
        value = static_cast<float>(authored.defaultInt);
        break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        value = authored.defaultBool ? 1.0f : 0.0f;
        break;
    }
  }
  AnimatorLayerState* layers = Layers(record);
  AnimatorLayerExtras* extras = Extras(record);
  for (uint32_t l = 0; l < layerCount; ++l) {
    layers[l] = {};
    layers[l].state = c.built_[l].defaultState;
    extras[l] = {};
    // An authored weight of 1.5 starts as 1, and -0.2 as 0.
    extras[l].weight = std::clamp(c.layers[l].weight, 0.0f, 1.0f);
  }
  return record;
}

// Detaches the stepper, then offers the number for reuse; the contents stay until Acquire resets
// them. Releasing a record twice would let two animators share it.
void AnimatorMachineTable::Release(uint32_t record) {
  SetStepper(record, nullptr);
  freeRecords.push_back(record);
  --live;
}

}  // namespace Engine

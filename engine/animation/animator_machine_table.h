#pragma once
// AnimatorMachineTable: what the animation system keeps for one build of one controller: the
// controller's transitions compiled into fixed-shape lists per state, what the step needs of each
// state and its clip (read again each frame, since clips and states may be edited), and the
// runtime record of every animator bound to that build (its layers' states and times, its
// parameter values and pending triggers). The step walks a table's records in order and reads the
// compiled lists and the records alone; it reaches an animator only for the work that needs it
// (hooks, clip events, driving fields, binding anew). Internal to the animation library.
//
// Ownership, which is what keeps pointers into a table valid: the animation system owns the tables
// (each behind its own pointer, so making one never moves another). An animator holds one record
// of one table, with pointers into that record's chunk, from binding to the build until it binds
// another build, unbinds or is destroyed, and gives the record back then. A table lives while any
// of its records is held, and one left empty is dropped only between steps, never while a step may
// be walking it. A rebuilt controller gets a new table; the old one empties as its animators bind
// anew and goes after the step.
//
// Trade-offs. Every state's transition list is padded to the length of the longest one (any-state
// transitions included), and every transition's conditions to the most any transition has, with
// entries that never fire or always pass, so that the search runs the same operations for every
// state and animator and its branches are ones the processor predicts; a controller with one very
// long list, or one transition with many conditions, pays for it in every state. A transition
// carries what firing it needs (the flags of its target, its one trigger), so that the step reads
// nothing more once the search found it; one into a state with hooks, or clearing more than one
// trigger, is flagged and takes the long way. A record's parameter values are kept by the setters'
// slot (see Slots), so that a setter needs no index and compares one word; the price is a record
// as long as the slot table (a power of two, at least the parameter count, larger when identifiers
// share slots) rather than the parameter count. A setter given an identifier resolved against
// the build (Animator::ParameterId) skips even the slot: it compares the build and type it names
// with the animator's and writes the position it carries, and takes the slot's way on any other
// build. Records are made in chunks that never move, so a record's address holds until it is
// released, at the cost of up to one chunk of unused records per table; what only hooks, entries
// and the pose read is kept apart from what every step reads. The step reads no animator for a
// record in the common frame: an animator given another controller marks its stepper instead (see
// kMoved), so that the controller, which lives in the animator, is read only then; the price is
// that the controller is set through Animator::SetController, not as a plain field.

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/object.h"

namespace Engine {

class Animator;

/// What every step reads and writes of a layer.
struct AnimatorLayerState {
  double time = 0;  // seconds of clip played in the state (speed applied)
  int state = -1;
  bool entered = false;  // the default state's hooks wait for the first step
  bool eventsFromStart = true;
};

/// What only hooks, entries and the pose read of a layer.
struct AnimatorLayerExtras {
  float weight = 1;
  uint32_t entry = 0;  // counts entries, so that hooks stop once one moves the layer on
  int binding = -1;    // the pose binding of the state's clip, made when first sampled
};

struct AnimatorMachineTable {
  /// A table for the current build of `controller`: its transitions compiled and its parameter
  /// identifiers copied, so that setters never read a controller that may be gone.
  explicit AnimatorMachineTable(const AnimatorController& controller);
  // The machine points into the table's own arrays.
  AnimatorMachineTable(const AnimatorMachineTable&) = delete;
  AnimatorMachineTable& operator=(const AnimatorMachineTable&) = delete;

  // ---- The compiled machine ----

  enum StateFlags : uint8_t {
    kEvents = 1,      // the state's clip has events to fire
    kCurves = 2,      // the state's clip drives fields
    kBehaviours = 4,  // entering the state calls hooks
    kTriggers = 8,    // of a transition only: it clears more than one trigger
  };
  /// What a step needs of a state and its clip.
  struct State {
    double absSpeed;  // as the double the step multiplies
    uint8_t flags;
  };
  /// What a transition does when it fires.
  struct Transition {
    int target;        // -1 for padding
    uint32_t trigger;  // the value position of the one trigger it clears, or kNoTrigger
    uint8_t flags;     // its target's kCurves and kBehaviours (read again with the states), and kTriggers
    float exitTime;    // as authored; negative: none
    uint32_t consumesBegin, consumesEnd;  // the triggers it clears, in consumes_
  };
  /// A state's list is split in pages of four transitions side by side, so that a page's gates
  /// and tests are each a few operations on all of its transitions at once (GCC and Clang vector
  /// types; a mask lane is all ones for true).
  static constexpr uint32_t kLanes = 4;
  static constexpr uint32_t kNoTrigger = ~0u;
  using Floats = float __attribute__((vector_size(16)));
  using Masks = int32_t __attribute__((vector_size(16)));
  using Doubles = double __attribute__((vector_size(16)));
  /// The exit-time gates of a page's transitions (an any-state transition has a copy in each
  /// state's list, so that its exit time is gated by that state's clip).
  struct Gates {
    Doubles
        exitAfter[2];  // per lane, the earliest time in the state at which the exit time is reached; -inf without one
    Masks closed;      // never fires: padding, or an exit time past 1 in a state without a clip
  };
  /// One condition of each of a page's transitions, as a test of a parameter's value (see
  /// AnimatorController::Condition): the transition can't fire when (low <= value <= high) == negate.
  /// A transition with fewer conditions than the page has rows holds a test that always passes.
  struct Tests {
    Floats low, high;
    Masks negate;
    uint32_t parameter[kLanes];  // value positions
  };
  /// The lanes of `mask` that are true, as bits 0 to 3.
  static uint32_t LaneBits(Masks mask) {
#ifdef __SSE2__
    return static_cast<uint32_t>(__builtin_ia32_movmskps(reinterpret_cast<Floats>(mask)));
#else
    const Masks bits = mask & Masks{1, 2, 4, 8};
    return static_cast<uint32_t>(bits[0] | bits[1] | bits[2] | bits[3]);
#endif
  }

  /// The controller, while it exists and still has the build the table was made for; else null.
  const AnimatorController* Current() const;
  /// Current(), with the states read again from the controller and their clips if game code may
  /// have changed them since they were last read (see Invalidate).
  const AnimatorController* Refresh();
  /// Moves every table's reading of its states out of date: at the start of each step, and after
  /// game code (state hooks, clip events) ran, since it may have changed clips or states.
  static void Invalidate() { ++epoch_; }
  bool IsResolved() const { return resolvedEpoch_ == epoch_; }

  /// The compiled machine as plain pointers into the table's arrays, which keep their size for
  /// the table's life (their contents are read again by Refresh), so that the step can hold it in
  /// registers across the game code it calls.
  struct Machine {
    const uint32_t* layerStates;  // per layer, its first state in `states`
    const State* states;
    const Gates* gates;
    const Tests* tests;
    const Transition* transitions;  // per lane of every page
    const uint32_t* consumes;
    uint32_t pages;  // per state, every state's list padded to the longest one
    uint32_t rows;   // test rows per page: the most conditions any transition has

    /// The index among all the table's states of `state` of `layer`.
    uint32_t StateIndex(uint32_t layer, int state) const { return layerStates[layer] + static_cast<uint32_t>(state); }
    /// The first transition out of the state of index `state` that may fire after `time` seconds
    /// in it, reading the parameter `values`; its index, or -1. `kPages` and `kRows`, when not
    /// negative, are `pages` and `rows`, known to the caller.
    template <int kPages = -1, int kRows = -1>
    [[gnu::always_inline]] inline int FindTransition(uint32_t state, double time, const float* values) const;
    /// Clears the triggers among the conditions of `transition`, which is firing.
    void Consume(const Transition& transition, float* values) const {
      for (uint32_t k = transition.consumesBegin; k < transition.consumesEnd; ++k) values[consumes[k]] = 0;
    }
  };
  const Machine& GetMachine() const { return machine_; }

  // ---- Parameters ----

  /// A parameter identifier and its type.
  struct ParameterKey {
    int32_t hash;
    AnimatorParameterType type;
  };
  /// A parameter identifier and its type as one word, as the setters compare them.
  static constexpr uint64_t SlotKey(int32_t hash, AnimatorParameterType type) {
    return static_cast<uint32_t>(hash) | uint64_t{static_cast<uint8_t>(type)} << 32;
  }
  /// An empty slot's key: no parameter has its type.
  static constexpr uint64_t kEmptySlot = uint64_t{0xff} << 32;
  /// The slots of an animator bound to no table: one, empty.
  static constexpr uint64_t kNoSlots[1] = {kEmptySlot};
  /// Where the setters look for the parameter `id` first: Slots()[id & SlotMask()] holds its key
  /// unless the table has no such parameter or another took the slot first (then it is only in
  /// `parameters`), and its value is at that same position in a record.
  const uint64_t* Slots() const { return slots_.data(); }
  uint32_t SlotMask() const { return slotMask_; }
  /// Per parameter, in the controller's order, the position of its value in a record: its slot,
  /// or one past the slots for those that found theirs taken. The build lays them out, so every
  /// table of one build has the same.
  std::vector<uint32_t> positions;
  /// Values per record: the slots, then the parameters past them.
  uint32_t valueCount = 0;

  // ---- Records ----

  static constexpr uint32_t kChunk = 64;  // records per chunk
  struct Chunk {
    std::unique_ptr<AnimatorLayerState[]> layers;   // layerCount per record
    std::unique_ptr<AnimatorLayerExtras[]> extras;  // layerCount per record
    /// valueCount per record, by position. Conditions read these alone: a float as it is, an int
    /// converted, a bool or trigger as 1 or 0; an int's exact value is in `integers`.
    std::unique_ptr<float[]> values;
    std::unique_ptr<int[]> integers;
    /// The animator each record is stepped for (its address, with kMoved); 0 while the record is
    /// free or its animator is not live, or waits for the next step to start.
    uintptr_t steppers[kChunk] = {};
  };
  /// The mark of a stepper that may have been given another controller since the last step: the
  /// step takes it the long way, which binds it anew, and so reads no other animator's controller.
  static constexpr uintptr_t kMoved = 1;

  /// A record set to the controller's defaults (its default states, layer weights and parameter
  /// defaults); `controller` must be the build the table was made for.
  uint32_t Acquire(const AnimatorController& controller);
  void Release(uint32_t record);

  AnimatorLayerState* Layers(uint32_t record) const {
    return chunks[record / kChunk]->layers.get() + record % kChunk * layerCount;
  }
  AnimatorLayerExtras* Extras(uint32_t record) const {
    return chunks[record / kChunk]->extras.get() + record % kChunk * layerCount;
  }
  float* Values(uint32_t record) const { return chunks[record / kChunk]->values.get() + record % kChunk * valueCount; }
  int* Integers(uint32_t record) const {
    return chunks[record / kChunk]->integers.get() + record % kChunk * valueCount;
  }
  Animator* Stepper(uint32_t record) const {
    return reinterpret_cast<Animator*>(chunks[record / kChunk]->steppers[record % kChunk] & ~kMoved);
  }
  void SetStepper(uint32_t record, Animator* animator, uintptr_t mark = 0) {
    chunks[record / kChunk]->steppers[record % kChunk] = animator ? reinterpret_cast<uintptr_t>(animator) | mark : 0;
  }
  /// Marks the record's stepper kMoved, if it has one.
  void MarkMoved(uint32_t record) {
    uintptr_t& stepper = chunks[record / kChunk]->steppers[record % kChunk];
    if (stepper) stepper |= kMoved;
  }

  const ObjectId controller;
  const uint64_t build;  // the controller's build the table was made for (see AnimatorController::Build)
  const uint32_t layerCount;
  const uint32_t parameterCount;
  std::vector<ParameterKey> parameters;  // in the controller's order
  std::vector<std::unique_ptr<Chunk>> chunks;
  std::vector<uint32_t> freeRecords;
  uint32_t records = 0;  // made so far, free ones included
  uint32_t live = 0;

 private:
  void Resolve(const AnimatorController& controller);
  /// The earliest time in a state whose clip is `clipLength` (> 0) seconds long at which the
  /// normalised time, time / clipLength as a float, is no longer below `exitTime`.
  static double ExitAfter(float clipLength, float exitTime);

  std::vector<uint32_t> layerStates_;  // per layer, its first state in states_
  std::vector<State> states_;
  std::vector<float> gateLengths_;  // per state, the clip length its transitions' gates were set for
  std::vector<Gates> gates_;
  std::vector<Tests> tests_;
  std::vector<Transition> transitions_;  // per lane of every page
  std::vector<uint32_t> consumes_;
  std::vector<uint64_t> slots_;  // keys, indexed by the identifier's low bits
  uint32_t slotMask_ = 0;
  Machine machine_{};
  uint64_t resolvedEpoch_ = 0;
  static inline uint64_t epoch_ = 1;
};

template <int kPages, int kRows>
int AnimatorMachineTable::Machine::FindTransition(uint32_t state, double time, const float* values) const {
  const uint32_t pages = kPages >= 0 ? kPages : this->pages;
  const uint32_t rows = kRows >= 0 ? kRows : this->rows;
  // Every gate and test of a page is evaluated into the lanes that can't fire, so that the only
  // branch that depends on the animator is whether one fires.
  for (uint32_t p = 0; p < pages; ++p) {
    const uint32_t page = state * pages + p;
    const Gates& gates = this->gates[page];
    // As "the normalised time is below the exit time", so that a NaN time passes.
    const Doubles times = {time, time};
    Masks failed = __builtin_shufflevector(reinterpret_cast<Masks>(times < gates.exitAfter[0]),
                                           reinterpret_cast<Masks>(times < gates.exitAfter[1]), 0, 2, 4, 6) |
                   gates.closed;
    const Tests* row = tests + page * rows;
    for (uint32_t r = 0; r < rows; ++r, ++row) {
      const Floats value = {values[row->parameter[0]], values[row->parameter[1]], values[row->parameter[2]],
                            values[row->parameter[3]]};
      failed |= ((value >= row->low) & (value <= row->high)) == row->negate;
    }
    if (const uint32_t open = ~LaneBits(failed) & 0xf) return static_cast<int>(page * kLanes) + std::countr_zero(open);
  }
  return -1;
}

}  // namespace Engine

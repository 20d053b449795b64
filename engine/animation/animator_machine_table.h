#pragma once
// AnimatorMachineTable: the runtime state of every animator bound to one build of one controller
// (its layers' states and times, its parameter values and pending triggers), in flat arrays with
// one fixed-size record per animator. The animation system owns the tables; an animator keeps its
// table and pointers to its record. Stepping many animators of a controller then walks contiguous
// memory instead of a separate pair of lists per animator. Internal to the animation library.
//
// Records are made in chunks that never move, so a record's address holds until it is released;
// the trade-off is up to one chunk of unused records per table.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/object.h"

namespace Engine {

struct AnimatorLayerState {
  double time = 0;  // seconds of clip played in the state (speed applied)
  int state = -1;
  float weight = 1;
  uint32_t entry = 0;    // counts entries, so that hooks stop once one moves the layer on
  int binding = -1;      // the pose binding of the state's clip, made when first sampled
  bool entered = false;  // the default state's hooks wait for the first step
  bool eventsFromStart = true;
};

/// One parameter's value. Conditions read `value` alone: a float as it is, an int converted, a
/// bool or trigger as 1 or 0; an int also keeps its exact value for GetInteger.
struct AnimatorParameterValue {
  float value = 0;
  int integer = 0;
  void SetInteger(int i) {
    integer = i;
    value = static_cast<float>(i);
  }
  void SetBool(bool b) { value = b ? 1.0f : 0.0f; }
  bool GetBool() const { return value != 0; }
};

struct AnimatorMachineTable {
  /// A table for the current build of `controller`, with its parameter identifiers copied, so
  /// that setters never read a controller that may be gone.
  explicit AnimatorMachineTable(const AnimatorController& controller);

  /// A record set to the controller's defaults (its default states, layer weights and parameter
  /// defaults); `controller` must be the build the table was made for.
  uint32_t Acquire(const AnimatorController& controller);
  void Release(uint32_t record);

  AnimatorLayerState* Layers(uint32_t record) {
    return layerChunks[record / kChunk].get() + record % kChunk * layerCount;
  }
  AnimatorParameterValue* Parameters(uint32_t record) {
    return parameterChunks[record / kChunk].get() + record % kChunk * parameterCount;
  }

  static constexpr uint32_t kChunk = 64;  // records per chunk

  ObjectId controller;
  uint32_t revision;
  uint32_t layerCount;
  uint32_t parameterCount;
  std::vector<int32_t> hashes;  // the controller's parameter identifiers
  std::vector<AnimatorParameterType> types;
  std::vector<std::unique_ptr<AnimatorLayerState[]>> layerChunks;          // layerCount per record
  std::vector<std::unique_ptr<AnimatorParameterValue[]>> parameterChunks;  // parameterCount per record
  std::vector<uint32_t> freeRecords;
  uint32_t records = 0;  // made so far, free ones included
  uint32_t live = 0;
};

}  // namespace Engine

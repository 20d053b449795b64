#pragma once
// Keeps the started routines and resumes each when its wait is over, at the frame points that
// world.h lists. A routine whose owner's entity is deactivated or destroyed is dropped.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class Component;
class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component& owner);
  size_t Count() const { return entries_.size(); }

  /// Resumes the routines whose wait of these kinds is over.
  void ResumeFrame();
  void ResumeFixedStep();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    uint64_t id;
    ObjectId owner;
    Routine::Handle root;
    uint64_t startedFrame;  // a routine never resumes in the frame step that suspended it
    bool stopped = false;
  };
  /// Runs the routine until it waits or ends; false when it ended (or failed).
  bool Advance(Entry& entry);
  bool Due(const Entry& entry, bool fixedStep, bool endOfFrame) const;
  void Resume(bool fixedStep, bool endOfFrame);
  void Prune();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;  // stable addresses: routines start routines
  uint64_t nextId_ = 0;
  uint64_t pass_ = 1;  // frames resumed so far, plus one: Start can name the pass before the first
  int resuming_ = 0;
};

}  // namespace Engine

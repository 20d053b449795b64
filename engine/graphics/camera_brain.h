#pragma once
// CameraBrain: the per-world service that runs virtual cameras. Once a frame, in Stage::CameraRig
// (after LateUpdate, before the UI layout; on the world's thread, in headless runs too), it
// advances every live virtual camera by the frame's delta time, then copies the placement of the
// one with the highest priority onto the first live Camera. It only moves transforms.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace Engine {

class VirtualCamera;
struct DrawLists;

class CameraBrain : public WorldService {
 public:
  explicit CameraBrain(World& world);
  ~CameraBrain() override;
  CameraBrain(const CameraBrain&) = delete;
  CameraBrain& operator=(const CameraBrain&) = delete;

  /// Virtual cameras join while live (their OnEnable and OnDisable call these).
  void Add(VirtualCamera& camera);
  void Remove(const VirtualCamera& camera);

  /// The live virtual camera that drives the Camera, or nullptr when none is live.
  VirtualCamera* LiveCamera() const;

 private:
  void Run();

  World& world_;
  DrawLists& lists_;
  uint64_t hook_ = 0;
  std::vector<Ref<VirtualCamera>> cameras_;  // in the order they became live
};

}  // namespace Engine

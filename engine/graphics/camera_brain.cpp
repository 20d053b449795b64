/*
 * Advances the live virtual cameras before choosing the driver, so the Camera receives this
 * frame's placement. The hook captures this, so the destructor has to remove it.
 */
#include "engine/graphics/camera_brain.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_lists.h"
#include "engine/graphics/virtual_camera.h"

namespace Engine {

CameraBrain::CameraBrain(World& world) : world_(world), lists_(world.GetService<DrawLists>()) {
  hook_ = world_.AddHook(Stage::CameraRig, [this] { Run(); });
}

CameraBrain::~CameraBrain() { world_.RemoveHook(hook_); }

void CameraBrain::Add(VirtualCamera& camera) {
  // Removing first prevents duplicates and moves a camera added again to the back, where it wins
  // ties.
  Remove(camera);
  cameras_.emplace_back(camera);
}

void CameraBrain::Remove(const VirtualCamera& camera) {
  std::erase_if(cameras_, [&camera](const Ref<VirtualCamera>& c) { return c.Get() == &camera || c.IsMissing(); });
}

VirtualCamera* CameraBrain::LiveCamera() const {
  VirtualCamera* best = nullptr;
  // With priorities 10, 20, 20 the third is chosen, since >= lets a later equal replace the
  // earlier.
  for (const Ref<VirtualCamera>& ref : cameras_)
    if (VirtualCamera* c = ref.Get(); c && c->IsLive() && (!best || c->priority >= best->priority)) best = c;
  return best;
}

void CameraBrain::Run() {
  for (const Ref<VirtualCamera>& ref : cameras_)
    if (VirtualCamera* c = ref.Get(); c && c->IsLive()) c->Advance(world_.Time().deltaTime);
  const VirtualCamera* driver = LiveCamera();
  Camera* camera = lists_.cameras.First();
  // On a shared entity, Advance has already moved the Camera's transform.
  if (!driver || !camera || &camera->GetEntity() == &driver->GetEntity()) return;
  const Transform& from = driver->GetTransform();
  camera->GetTransform().SetPositionAndRotation(from.GetPosition(), from.GetRotation());
}

}  // namespace Engine

// Virtual cameras as the camera brain runs them after LateUpdate, headless: where the follow
// offset puts a camera, how look-at aims it, how damping closes the gap whatever the frame rate,
// and which virtual camera drives the Camera.

#include "engine/graphics/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/camera_brain.h"
#include "tests/engine/math/math_printers.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_LT((actual - expected).Magnitude(), tolerance)
      << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

class VirtualCameraTest : public SceneTestContext {
 protected:
  VirtualCameraTest() {
    target_ = &world().CreateEntity("Runner").GetTransform();
    target_->SetPosition({10, 0, 5});
    target_->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    camera_ = &world().CreateEntity("Main Camera").AddComponent<Camera>();
  }
  VirtualCamera& AddVirtualCamera(const std::string& name, float damping, int priority = 10) {
    auto& vcam = world().CreateEntity(name).AddComponent<VirtualCamera>();
    vcam.damping = damping;
    vcam.priority = priority;
    vcam.follow = target_;
    vcam.followOffset = {0, 2, -6};
    return vcam;
  }
  Transform& CameraTransform() { return camera_->GetTransform(); }

  Transform* target_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(VirtualCameraTest, TheFollowOffsetIsInTheTargetsFrameAndDrivesTheCamera) {
  AddVirtualCamera("Chase", 0);
  Step();
  // Facing +x, "6 m behind and 2 m up" is 6 m towards -x.
  ExpectNear(CameraTransform().GetPosition(), {4, 2, 5});
  EXPECT_EQ(CameraTransform().GetRotation(), target_->GetRotation());

  target_->SetRotation(Quaternion::Euler(0, 180, 0));  // facing -z: behind is +z
  Step();
  ExpectNear(CameraTransform().GetPosition(), {10, 2, 11});
}

TEST_F(VirtualCameraTest, LookAtAimsTheForwardAxisAtTheTargetFromTheCamerasPlace) {
  auto& vcam = world().CreateEntity("Overview").AddComponent<VirtualCamera>();
  vcam.GetTransform().SetPosition({0, 10, 0});
  vcam.lookAt = target_;
  Step();
  ExpectNear(CameraTransform().GetPosition(), {0, 10, 0});
  ExpectNear(CameraTransform().Forward(), (Vector3{10, -10, 5}).Normalized());
  EXPECT_NEAR(CameraTransform().Right().y, 0, 1e-5f) << "the horizon stays level";

  // Following too: it aims from the followed place, not from where it was.
  vcam.follow = target_;
  vcam.followOffset = {0, 2, -6};
  vcam.damping = 0;
  Step();
  ExpectNear(CameraTransform().GetPosition(), {4, 2, 5});
  ExpectNear(CameraTransform().Forward(), (Vector3{6, -2, 0}).Normalized());
}

TEST_F(VirtualCameraTest, DampingClosesNinetyNinePercentOfTheGapInItsTimeWhateverTheFrameRate) {
  auto& vcam = AddVirtualCamera("Chase", 0.5f);
  Step();  // the first frame places it on its goal
  ExpectNear(CameraTransform().GetPosition(), {4, 2, 5});

  target_->SetPosition({20, 0, 5});  // the goal jumps 10 m along x
  Step(1, 0.25);
  const float afterQuarter = CameraTransform().GetPosition().x;
  EXPECT_NEAR(afterQuarter, 4 + 10 * (1 - std::pow(0.01f, 0.5f)), 1e-3f);
  Step(1, 0.25);
  EXPECT_NEAR(CameraTransform().GetPosition().x, 4 + 10 * 0.99f, 1e-3f);

  // The same half second in 30 frames lands on the same place.
  target_->SetPosition({10, 0, 5});
  vcam.SetEnabled(false);
  vcam.SetEnabled(true);
  Step();
  target_->SetPosition({20, 0, 5});
  Step(30, 0.5 / 30);
  EXPECT_NEAR(CameraTransform().GetPosition().x, 4 + 10 * 0.99f, 1e-3f);

  // A paused game holds the camera.
  world().Time().timeScale = 0;
  target_->SetPosition({30, 0, 5});
  const Vector3 held = CameraTransform().GetPosition();
  Step(5);
  ExpectNear(CameraTransform().GetPosition(), held);
}

TEST_F(VirtualCameraTest, TheHighestPriorityDrivesAndTheLastEnabledWinsATie) {
  auto& low = AddVirtualCamera("Low", 0, 5);
  low.followOffset = {0, 1, 0};
  auto& high = AddVirtualCamera("High", 0, 20);
  high.followOffset = {0, 3, 0};
  Step();
  EXPECT_EQ(world().GetService<CameraBrain>().LiveCamera(), &high);
  EXPECT_NEAR(CameraTransform().GetPosition().y, 3, 1e-5f);

  high.GetEntity().SetActive(false);
  Step();
  EXPECT_EQ(world().GetService<CameraBrain>().LiveCamera(), &low);
  EXPECT_NEAR(CameraTransform().GetPosition().y, 1, 1e-5f);

  high.priority = 5;
  high.GetEntity().SetActive(true);
  Step();
  EXPECT_EQ(world().GetService<CameraBrain>().LiveCamera(), &high) << "equal priorities: the one enabled last";

  world().Destroy(high.GetEntity());
  world().Destroy(low.GetEntity());
  const Vector3 last = CameraTransform().GetPosition();
  Step(2);
  EXPECT_EQ(world().GetService<CameraBrain>().LiveCamera(), nullptr);
  ExpectNear(CameraTransform().GetPosition(), last);
}

TEST_F(VirtualCameraTest, AFollowTargetThatIsGoneLeavesTheCameraWhereItIs) {
  AddVirtualCamera("Chase", 0);
  Step();
  const Vector3 placed = CameraTransform().GetPosition();
  world().Destroy(target_->GetEntity());
  Step(2);
  ExpectNear(CameraTransform().GetPosition(), placed);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine::Testing

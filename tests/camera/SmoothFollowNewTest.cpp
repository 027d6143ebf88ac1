// The trailing camera: it eases to its place behind (or ahead of) its target and turns to it.
#include <gtest/gtest.h>

#include <algorithm>

#include "CameraFixture.h"
#include "camera/smoothfollowNew.h"

namespace camera_testing {
namespace {

class FollowCamerasTest : public CameraTest {
 protected:
  engine::Transform& Target() { return Place("Target", {0.0f, 0.0f, 0.0f}, 90.0f); }
};

TEST_F(FollowCamerasTest, SmoothFollowEasesToItsPlaceBehindTheTargetAndTurnsToIt) {
  engine::Transform& target = Target();
  engine::Object& eye = engine::Object::Create("Eye");
  eye.transform().setPosition({0.0f, 10.0f, 10.0f});
  auto& follow = eye.AddComponent<smoothfollowNew>();
  follow.target = &target;
  // The target faces +x, so this point lies at x = -distance, raised by height.
  const engine::Vector3 behind = target.TransformPoint({0.0f, follow.height, -follow.distance});
  Frames(1);
  // The share of the way covered in one default frame of 1/60 s. The clamp keeps a large damping
  // from overshooting the place.
  const float k = std::clamp(follow.damping * (1.0f / 60.0f), 0.0f, 1.0f);
  EXPECT_NEAR(glm::distance(eye.transform().position(), glm::mix(engine::Vector3(0, 10, 10), behind, k)), 0.0f, 1e-4f);
  // Four more seconds, enough for the remaining gap to shrink below the tolerance.
  Frames(240);
  EXPECT_NEAR(glm::distance(eye.transform().position(), behind), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(eye.transform().forward(), glm::normalize(target.position() - behind)), 0.999f);

  // The camera now heads for the other side of the target, so the expected direction is taken from
  // where it actually is and no longer from behind.
  follow.followBehind = false;
  follow.smoothRotation = false;
  Frames(1);
  EXPECT_GT(glm::dot(eye.transform().forward(), glm::normalize(target.position() - eye.transform().position())),
            0.9999f)
      << "turned at once";
}

}  // namespace
}  // namespace camera_testing

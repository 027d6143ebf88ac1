// Camera choice and the mapping between screen pixels and the world.
#include <engine/Object.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/platform/ScreenSetup.h>

#include "support/WorldFixture.h"

namespace {
using engine::Vector2;
using engine::Vector3;

class CameraTest : public testing_support::WorldTest {
 protected:
  // The resolution is set outside the test's world and would carry over, while other tests here
  // count on 640, 360 being the centre of the screen.
  void TearDown() override { engine::ScreenSetup::SetResolution(1280, 720); }
  engine::Camera& Make(const char* name, const char* tag = "Untagged") {
    engine::Object& obj = engine::Object::Create(name);
    obj.setTag(tag);
    return obj.AddComponent<engine::Camera>();
  }
};

TEST_F(CameraTest, MainIsTheEnabledMainCameraElseTheFirstEnabled) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto& first = Make("First");
  // Made second on purpose of the check: the tag has to win over the order of creation.
  auto& tagged = Make("Tagged", "MainCamera");
  EXPECT_EQ(engine::Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(engine::Camera::main(), &first);
  // Enabled again before its object is switched off, so only the inactive object can explain the
  // fallback to the first camera.
  tagged.setEnabled(true);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), &first);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
  struct Case {
    bool orthographic;
    Vector2 screen;
    int width, height;
  };
  // Covers the centre, a point near a corner, a second resolution with another aspect ratio, and
  // an orthographic camera, whose rays are not spread by a field of view.
  const Case cases[] = {{false, {640, 360}, 1280, 720}, {false, {10, 700}, 1280, 720},
                        {false, {300, 50}, 800, 600},   {true, {1000, 100}, 1280, 720}};
  for (const Case& c : cases) {
    engine::ScreenSetup::SetResolution(c.width, c.height);
    auto& cam = Make("Cam");
    cam.orthographic = c.orthographic;
    cam.transform().SetPositionAndRotation({3, 2, -5}, engine::math::Euler(10, 30, 0));
    const engine::Ray ray = cam.ScreenPointToRay(c.screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    // Any point on the ray must project back to the pixel it came from; 25 along it is one such
    // point. A positive z means it lies in front of the camera.
    const Vector3 s = cam.WorldToScreenPoint(ray.GetPoint(25.0f));
    EXPECT_NEAR(s.x, c.screen.x, 0.05f);
    EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    EXPECT_GT(s.z, 0.0f);
    engine::Object::Destroy(cam.gameObject());
    Frames(1);
  }
}

TEST_F(CameraTest, CentreRayLooksAlongTheCameraAndEdgesSpanTheFieldOfView) {
  auto& cam = Make("Cam");
  cam.fieldOfView = 60.0f;
  cam.transform().setEulerAngles({0, 90, 0});  // looking along +x
  const engine::Ray centre = cam.ScreenPointToRay({640, 360});
  EXPECT_NEAR(centre.direction.x, 1.0f, 1e-4f);
  const engine::Ray top = cam.ScreenPointToRay({640, 720});
  // The direction has length 1, so the arcsine of its y is its angle above the horizon. The top
  // edge is half of the vertical field of view away from the centre: 60 / 2 = 30 degrees.
  EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), 30.0f, 0.05f);
  // Screen y grows upwards: the bottom of the screen looks down.
  EXPECT_LT(cam.ScreenPointToRay({640, 0}).direction.y, 0.0f);
  EXPECT_GT(cam.WorldToScreenPoint({10, 0, -1}).x, 640.0f) << "-z is to the right when looking along +x";
}

TEST_F(CameraTest, LayerCullDistanceFallsBackToTheFarPlane) {
  auto& cam = Make("Cam");
  cam.farClipPlane = 500.0f;
  cam.layerCullDistances[8] = 200.0f;
  EXPECT_EQ(cam.CullDistanceOf(8), 200.0f);
  // Layers 0 and 40 were given no distance, so both fall back to the far plane at 500, while layer
  // 8 keeps its own 200.
  EXPECT_EQ(cam.CullDistanceOf(0), 500.0f);
  EXPECT_EQ(cam.CullDistanceOf(40), 500.0f);
}

}  // namespace

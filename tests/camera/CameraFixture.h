#pragma once
// A small gameplay scene for the camera tests: fly-by viewpoints, trackside anchors,
// a stand-in train carrying its view anchors, and the camera object with the rig.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/input/InputSystem.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/platform/ScreenSetup.h>

#include "camera/CameraSmoothFollowWithRotation.h"
#include "camera/SmoothFollowCs.h"
#include "core/GlobalVariables.h"
#include "support/WorldFixture.h"

namespace camera_testing {

inline constexpr float kStep = 0.02f;  // one physics step per frame

// An object at a pose local to its parent (the world without one).
inline engine::Transform& Place(const std::string& name, engine::Vector3 pos, float yaw = 0.0f,
                                engine::Transform* parent = nullptr) {
  engine::Object& obj = engine::Object::Create(name, parent);
  obj.transform().setLocalPosition(pos);
  obj.transform().setLocalRotation(engine::math::Euler(0.0f, yaw, 0.0f));
  return obj.transform();
}

class CameraTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::ScreenSetup::SetResolution(1280, 720);
    input = &world().AddSystem(std::make_unique<engine::InputSystem>());
  }

  // Builds the scene; the rig starts on the next frame.
  void BuildScene(int views = 3) {
    for (int n = 1; n <= views; ++n)
      viewpoints.push_back(
          &Place("Pos" + std::to_string(n), {10.0f * static_cast<float>(n), 20.0f, -5.0f}, 30.0f * static_cast<float>(n)));
    train = &Place("Train", {0.0f, 0.0f, 0.0f}, 90.0f);
    engine::Transform& body = Place("Body", {0.0f, 1.0f, 0.0f}, 0.0f, train);
    Place("DriverView", {0.0f, 1.5f, 2.0f}, 0.0f, &body);
    Place("FreeHandDriverView", {0.0f, 1.0f, 0.0f}, 0.0f, train);
    Place("TrainFullView", {-30.0f, 8.0f, 0.0f}, 0.0f, train);
    Place("StationViewLeft", {-8.0f, 3.0f, 50.0f}, 90.0f);
    Place("StationViewRight", {8.0f, 3.0f, 50.0f}, -90.0f);
    for (int n = 1; n <= 3; ++n)
      Place("BridgeView_" + std::to_string(n), {0.0f, 15.0f, 100.0f * static_cast<float>(n)}, 180.0f);

    engine::Object& camObj = engine::Object::Create("Main Camera");
    camObj.setTag("MainCamera");
    cam = &camObj.AddComponent<engine::Camera>();
    rig = &camObj.AddComponent<CameraSmoothFollowWithRotation>();
    rig->totalInitalViews = views;
    follow = &camObj.AddComponent<SmoothFollowCs>();
  }

  // The scene with the fly-by skipped: play has started and the anchors are known.
  void BuildPlayingScene() {
    BuildScene();
    Frames(8, kStep);  // past the rig's anchor look-up
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  }

  void SetMode(e_CAMERA_MODE mode) {
    GlobalVariables::mCameraMode = mode;
    rig->SetTargetForCameraToFollow();
  }

  // Steps through the fly-by and returns how many physics steps each viewpoint was shown;
  // flyBySteps counts them all.
  std::vector<int> RunFlyBy() {
    std::vector<int> steps(viewpoints.size(), 0);
    for (flyBySteps = 1; flyBySteps < 500; ++flyBySteps) {
      Frames(1, kStep);
      for (size_t n = 0; n < viewpoints.size(); ++n)
        if (glm::length(camera().position() - viewpoints[n]->position()) < 1e-3f) ++steps[n];
      if (GlobalVariables::mCameraMode == e_CAMERA_MODE::FreeHandView) break;
      EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::InitialView);
    }
    return steps;
  }
  int flyBySteps = 0;

  engine::Transform& Anchor(const std::string& name) { return engine::Object::Find(name)->transform(); }
  engine::Transform& camera() { return rig->transform(); }

  std::vector<engine::Transform*> viewpoints;
  engine::InputSystem* input = nullptr;
  engine::Transform* train = nullptr;
  engine::Camera* cam = nullptr;
  CameraSmoothFollowWithRotation* rig = nullptr;
  SmoothFollowCs* follow = nullptr;
};

}  // namespace camera_testing

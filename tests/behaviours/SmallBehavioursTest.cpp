// The small components scenes put on their objects: motion, blinking, fades, scrolling
// textures, the share-to-unlock action and persistence.
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/Image.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/DontDestroy.h"
#include "behaviours/FadeInOutIn.h"
#include "behaviours/RotateGameObject.h"
#include "behaviours/StationPointAnimation.h"
#include "behaviours/UVMapping.h"
#include "behaviours/fbsharecheck.h"
#include "behaviours/glowingA.h"
#include "behaviours/pingPongMove.h"
#include "behaviours/rotateComponent.h"
#include "support/UiWorldTest.h"

namespace {

// The frame time Frames uses when given none; expected values are worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

class SmallBehavioursTest : public testing_support::UiWorldTest {
 protected:
  // Heading in degrees from the forward vector: 0 along +z, 90 along +x, within -180 to 180.
  static float Yaw(const engine::Transform& t) {
    const engine::Vector3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // Alpha counts like the other channels, because the distance is taken over all four.
  static bool Near(const engine::Color& a, const engine::Color& b) { return glm::length(a - b) < 1e-3f; }
};

TEST_F(SmallBehavioursTest, RotateComponentKeepsTheTurnOfItsFirstFrameWhateverTheFrameRate) {
  auto& spin = engine::Object::Create("Spinner").AddComponent<rotateComponent>();
  spin.yy = 20.0f;
  spin.speed = 0.5f;
  Frames(1, 0.1f);  // 20 x 0.5 x 0.1 = 1 degree a frame from now on
  // These frames are five times longer but still turn 1 degree each, giving 1 + 4 = 5. Scaling by
  // each frame's own time would give 1 + 4 x 5 = 21.
  Frames(4, 0.5f);
  EXPECT_NEAR(Yaw(spin.transform()), 5.0f, 1e-3f);
}

// One factor and the motion expected from it. Resting at the ends means more than 10 frames at
// each end; resting in the middle means all 400 frames there.
struct Swing {
  float factor;
  bool restsAtTheEnds, restsInTheMiddle;
};

class PingPongMoveTest : public SmallBehavioursTest, public ::testing::WithParamInterface<Swing> {};

TEST_P(PingPongMoveTest, SwingsBetweenItsOffsetsOnASineOfTheGamesTime) {
  engine::Object& obj = engine::Object::Create("Marker");
  obj.transform().setPosition({10.0f, 0.0f, 0.0f});
  auto& move = obj.AddComponent<pingPongMove>();
  move.speed = 2.0f;
  move.factor = GetParam().factor;
  // The offsets are relative to where the object stood, so x = 10 with -1 and 1 gives a swing
  // between 9 and 11.
  move.startPos = {-1.0f, 0.0f, 0.0f};
  move.endPos = {1.0f, 0.0f, 0.0f};
  int atStart = 0, atEnd = 0, inMiddle = 0;
  float least = 99.0f, most = -99.0f;
  for (int frame = 0; frame < 400; ++frame) {
    Frames(1);
    const float x = obj.transform().position().x;
    least = std::min(least, x);
    most = std::max(most, x);
    // The tight tolerance separates resting from passing: a plain sine is this close to its peak
    // for about a frame per swing, while one held at its limit stays for many.
    atStart += std::abs(x - 9.0f) < 1e-5f;
    atEnd += std::abs(x - 11.0f) < 1e-5f;
    inMiddle += std::abs(x - 10.0f) < 1e-5f;
  }
  EXPECT_GE(least, 9.0f - 1e-5f);
  EXPECT_LE(most, 11.0f + 1e-5f);
  EXPECT_EQ(atStart > 10 && atEnd > 10, GetParam().restsAtTheEnds) << atStart << " " << atEnd;
  EXPECT_EQ(inMiddle == 400, GetParam().restsInTheMiddle);
}

INSTANTIATE_TEST_SUITE_P(Factors, PingPongMoveTest,
                         ::testing::Values(Swing{1.0f, false, false}, Swing{2.0f, true, false},
                                           Swing{0.0f, false, true}));

TEST_F(SmallBehavioursTest, PingPongMoveUnderTriggerControlStaysPut) {
  engine::Object& obj = engine::Object::Create("Gate");
  auto& move = obj.AddComponent<pingPongMove>();
  // An end offset well away from the start, so any swing within the second of frames would show in
  // the position.
  move.endPos = {0.0f, 3.0f, 0.0f};
  move.isTriggerControled = true;
  Frames(60);
  EXPECT_EQ(obj.transform().position(), engine::Vector3(0.0f));
}

TEST_F(SmallBehavioursTest, GlowingAlternatesEveryHalfSecondStartingWithTheSecondColour) {
  engine::Object& marker = MakeElement("Marker", 100, 100, 40, 40);
  auto& glow = marker.AddComponent<glowingA>();
  glow._color1 = {1, 0, 0, 1};
  glow._color2 = {0, 0, 1, 1};
  // A live reference, so each check below sees the colour of the latest frame.
  const engine::Image& image = *marker.GetComponent<engine::Image>();
  // The checks fall at 29, 31, 61 and 91 frames, just beside the half-second marks at 30, 60 and
  // 90, so rounding in the summed time cannot move a change to the wrong side.
  Frames(29);
  EXPECT_TRUE(Near(image.color, {1, 1, 1, 1})) << "untouched before the first half second";
  Frames(2);
  EXPECT_TRUE(Near(image.color, glow._color2));
  Frames(30);
  EXPECT_TRUE(Near(image.color, glow._color1));
  Frames(30);
  EXPECT_TRUE(Near(image.color, glow._color2));
}

TEST_F(SmallBehavioursTest, FadeEasesTowardsItsTargetAndStopsJustShortOfIt) {
  engine::Object& curtain = MakeElement("Fade", 640, 360, 1280, 720);
  auto& fade = curtain.AddComponent<FadeInOutIn>();
  fade.FadeRate = 20.0f;
  // Gives the component a frame to start before it is used; after it, the static myscript points
  // to this instance.
  Frames(1);
  EXPECT_EQ(FadeInOutIn::myscript.get(), &fade);
  float& alpha = curtain.GetComponent<engine::Image>()->color.a;
  fade.FadeOut();
  Frames(1);
  // The rate times frame time is 20 / 60, so a third of the remaining distance goes each frame:
  // alpha drops from 1 to about 0.667, then 0.444, and so on. Such a series never reaches 0, which
  // is why the fade needs a cut-off.
  EXPECT_NEAR(alpha, 1.0f - 20.0f * kFrame, 1e-4f) << "a fraction rate x frame time of the way";
  Frames(120);
  EXPECT_GT(alpha, 0.0f) << "never the exact target";
  EXPECT_LE(alpha, FadeInOutIn::kCloseEnough);
  const float settled = alpha;
  Frames(10);
  // Exact equality is intended: once within kCloseEnough the fade must stop writing alpha, not
  // just slow down.
  EXPECT_EQ(alpha, settled);
  fade.CallMethod("FadeIn");
  Frames(120);
  EXPECT_NEAR(alpha, 1.0f, FadeInOutIn::kCloseEnough);
}

TEST_F(SmallBehavioursTest, FadeWithoutAnImageSaysSoAndDoesNothing) {
  testing_support::LogCapture log;
  auto& fade = engine::Object::Create("Bare").AddComponent<FadeInOutIn>();
  Frames(2);
  // Called after the image look-up has failed, so the fade must cope with having nothing to write
  // to.
  fade.FadeOut();
  Frames(2);
  EXPECT_TRUE(log.Contains("Error: No image on Bare"));
}

TEST_F(SmallBehavioursTest, UVMappingScrollsOnlyTheAxesThatAreOn) {
  engine::Object& water = engine::Object::Create("Water");
  auto& renderer = water.AddComponent<engine::MeshRenderer>();
  renderer.sharedMaterial = std::make_shared<engine::Material>();
  renderer.sharedMaterial->mainTextureOffset = {0.25f, 0.5f};
  // Keeps a handle on the original material, to show afterwards that the component scrolled a copy
  // and left the shared one alone.
  const std::shared_ptr<engine::Material> shared = renderer.sharedMaterial;
  auto& scroll = water.AddComponent<UVMapping>();
  scroll.mf_XSpeed = 0.6f;
  scroll.mf_YSpeed = 3.0f;
  scroll.mb_IsXMovement = true;
  Frames(30);
  ASSERT_TRUE(scroll._Material);
  EXPECT_NE(scroll._Material, shared) << "its own copy of the material";
  // 0.6 a second for half a second adds 0.3, so x goes from 0.25 to 0.55. The y speed is set too,
  // but its axis is off, so y stays at 0.5.
  EXPECT_NEAR(scroll._Material->mainTextureOffset.x, 0.25f + 0.6f * 30.0f * kFrame, 1e-4f);
  EXPECT_EQ(scroll._Material->mainTextureOffset.y, 0.5f);
  EXPECT_EQ(shared->mainTextureOffset, engine::Vector2(0.25f, 0.5f));

  scroll.mb_IsXMovement = false;
  // Values that scrolling would not produce, so a write from either axis would be noticed.
  scroll._Material->mainTextureOffset = {7.0f, 7.0f};
  Frames(10);
  EXPECT_EQ(scroll._Material->mainTextureOffset, engine::Vector2(7.0f, 7.0f)) << "both off: never written";
}

TEST_F(SmallBehavioursTest, ShareToUnlockWithoutServicesOnlyLogs) {
  testing_support::LogCapture log;
  // The action is called by its name as a string, with no services set up; the log line shows that
  // the name was found and the method ran.
  engine::Object::Create("Share").AddComponent<fbsharecheck>().CallMethod("ShareToUnlockTrain2");
  EXPECT_TRUE(log.Contains("Checking share"));
}

TEST_F(SmallBehavioursTest, StationPointPulsesToItsColourAndBackForEver) {
  engine::Object& point = MakeElement("Point", 100, 100, 40, 40);
  // Copied by value before the component exists, because the pulse overwrites the image's colour.
  // The reference named shown, by contrast, follows it.
  const engine::Color own = point.GetComponent<engine::Image>()->color;
  auto& pulse = point.AddComponent<StationPointAnimation>();
  pulse._ToColor = {0, 1, 0, 0.5f};
  pulse._Time = 0.5f;
  const engine::Color& shown = point.GetComponent<engine::Image>()->color;
  // Each half of the first two periods comes within reach of its end colour.
  const engine::Color ends[] = {pulse._ToColor, own, pulse._ToColor, own};
  for (const engine::Color& end : ends) {
    // Starts above any distance possible between two colours with channels in 0 to 1, which is at
    // most 2.
    float closest = 9.0f;
    // Thirty frames are 0.5 s, one _Time, so each pass of the outer loop covers one half of the
    // pulse. Taking the closest frame avoids depending on the exact frame of the turn.
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      closest = std::min(closest, glm::length(shown - end));
    }
    EXPECT_LT(closest, 0.05f);
  }
}

TEST_F(SmallBehavioursTest, RotateGameObjectTurnsEveryPhysicsStepLocallyOrAboutTheWorld) {
  engine::Object& wheel = engine::Object::Create("Wheel");
  wheel.transform().setRotation(engine::math::Euler(0.0f, 0.0f, 90.0f));  // on its side
  auto& local = wheel.AddComponent<RotateGameObject>();
  local.rot_speed_x = 45.0f;
  local.local = true;
  engine::Object& vane = engine::Object::Create("Vane");
  auto& world = vane.AddComponent<RotateGameObject>();
  world.rot_speed_y = 45.0f;
  const float step = engine::Time::fixedDeltaTime();
  // Rounded, not truncated, since 1 / step may come out just under a whole number. With a step of
  // 0.02 s this is 50 steps.
  const int steps = static_cast<int>(std::lround(1.0f / step));
  const engine::Vector3 axle = wheel.transform().up();
  // A frame as long as a physics step runs one step per frame, so the vane gets one second at 45
  // degrees a second. At 0.02 s a step is worth 0.9 degrees, far more than the tolerance, so a
  // lost step would fail.
  Frames(steps, step);
  // A turn about the up axis leaves that axis where it was; a turn about another would tilt it.
  // Laying the wheel on its side first keeps its own up apart from the world's.
  EXPECT_NEAR(glm::length(wheel.transform().up() - axle), 0.0f, 1e-4f) << "about its own up axis";
  EXPECT_NEAR(Yaw(vane.transform()), 45.0f, 0.05f);
}

TEST_F(SmallBehavioursTest, DontDestroyKeepsItsObjectThroughASceneChange) {
  // The scene's builder creates nothing, so whatever exists after the load came from before it.
  engine::SceneManager::Register("BehaviourTestScene", [] { return true; });
  const engine::Ref<engine::Object> kept = &engine::Object::Create("Kept");
  kept->AddComponent<DontDestroy>();
  // The control object: it shows that the load does destroy objects without DontDestroy. Both are
  // held by Ref, which turns false when its object is gone.
  const engine::Ref<engine::Object> gone = &engine::Object::Create("Gone");
  ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("BehaviourTestScene")));
  Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
}

}  // namespace

/*
 * Checks what a train's collision handler does when a car hits something. The fixture builds a
 * small train with a wagon and an engine body, a gameplay manager and a tagged obstacle. Most
 * tests hand a made-up Collision straight to the handler, which gives exact contact points; one
 * lets the physics produce the contact. The results are read from the global game state, the
 * manager's crash flag and the children that the handler creates.
 */
#include <gtest/gtest.h>

#include <engine/physics/Collision.h>
#include <engine/physics/Rigidbody.h>
#include <engine/ui/Text.h>

#include "TracksideTest.h"
#include "level/run/GamePlayManager.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainMovementScript.h"

namespace trackside_tests {
namespace {

class CrashTest : public TracksideTest {
 protected:
  CrashTest() {
    manager = &engine::Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
    engine::Object& train = engine::Object::Create("Train");
    drive = &train.AddComponent<TrainMovementScript>();
    wagon = &engine::Object::Create("Wagon", &train.transform()).AddComponent<engine::Rigidbody>();
    wagon->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // The wagon starts with its rotation frozen, and the script holds the list of bodies to
    // release, so a crash can be seen to free it.
    drive->_rigidBodiesToRemoveConsrtrain = {wagon};
    engine::Object& body = engine::Object::Create("Engine", &train.transform());
    body.AddComponent<engine::Rigidbody>();
    handler = &body.AddComponent<TrainCollisionHandler>();
    handler->IsEngine = true;
    // The sparks are a switched-off template. The handler puts copies of it at the contact points.
    sparks.SetActive(false);
    handler->_Particle = &sparks;
    obstacle.setTag("Obstacle");
    obstacle.AddComponent<engine::BoxCollider>();
    title = &engine::Object::Create("LF_Title").AddComponent<engine::Text>();
    Frames(1);
    // Set after the start-up frame, so nothing done in that frame can replace it. The handler
    // reacts to obstacles in this state.
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  }

  // A contact with the obstacle at the given points.
  engine::Collision Hit(engine::Object& other, std::vector<engine::Vector3> points) const {
    engine::Collision collision;
    collision.gameObject = &other;
    collision.collider = other.GetComponent<engine::Collider>();
    for (const engine::Vector3& p : points) {
      engine::ContactPoint contact;
      contact.point = p;
      collision.contacts.push_back(contact);
    }
    return collision;
  }
  // Looks at the handler's direct children only. The sparks template is not among them, so the
  // count is that of the copies.
  std::vector<engine::Transform*> Named(const std::string& name) const {
    std::vector<engine::Transform*> out;
    for (engine::Transform* child : handler->transform().children())
      if (child->gameObject().name() == name) out.push_back(child);
    return out;
  }

  GamePlayManager* manager = nullptr;
  engine::Text* title = nullptr;
  TrainMovementScript* drive = nullptr;
  engine::Rigidbody* wagon = nullptr;
  TrainCollisionHandler* handler = nullptr;
  // These two are created before the constructor's body runs, which is why the body can already
  // switch off the sparks and tag the obstacle.
  engine::Object& sparks = engine::Object::Create("Sparks");
  engine::Object& obstacle = engine::Object::Create("Rocks");
};

TEST_F(CrashTest, EveryContactPointSparksAndOneCameraViewMarksTheFirst) {
  const std::vector<engine::Vector3> points{{1, 0, 5}, {2, 0, 5}, {3, 1, 5}};
  handler->OnCollisionEnter(Hit(obstacle, points));
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
  EXPECT_TRUE(manager->mb_isCrashed);
  const std::vector<engine::Transform*> effects = Named("Sparks");
  ASSERT_EQ(effects.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(effects[i]->position(), points[i]);
  const std::vector<engine::Transform*> views = Named("LevelFailedCameraView");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->position(), points[0]);
  auto* body = obstacle.GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body) << "the obstacle now moves under the impact";
  EXPECT_EQ(body->mass(), 500.0f);
  EXPECT_EQ(wagon->constraints(), engine::RigidbodyConstraints::None) << "the train can tumble";
  // The title is checked after a further frame, while the state, flag and effects above are there
  // as soon as the call returns.
  Frames(1, 0.5f);
  EXPECT_EQ(title->text, "Crashed !");
}

TEST_F(CrashTest, SecondContactInTheSameStepIsIgnored) {
  engine::Object& other = engine::Object::Create("Cows");
  other.setTag("Obstacle");
  auto& existing = other.AddComponent<engine::Rigidbody>();
  handler->OnCollisionEnter(Hit(obstacle, {{0, 0, 1}}));
  // Cleared by hand so that a second failure would show by setting it again. The first hit has
  // already moved the game state on from GamePlay, so the second must change nothing.
  manager->mb_isCrashed = false;
  handler->OnCollisionEnter(Hit(other, {{0, 0, 2}, {0, 0, 3}}));
  EXPECT_EQ(Named("Sparks").size(), 1u);
  EXPECT_EQ(Named("LevelFailedCameraView").size(), 1u);
  EXPECT_FALSE(manager->mb_isCrashed) << "the level fails once";
  // A body hit in a handled crash gets a mass of 500; this one keeps its starting 1.
  EXPECT_EQ(existing.mass(), 1.0f);
}

// Takes the two conditions one at a time: first driving but no tag, then the tag but not driving,
// and last both together. The state is put back to GamePlay before the final hit, and the car is
// not the engine throughout.
TEST_F(CrashTest, OtherCarsCrashTooButOnlyIntoObstaclesWhileDriving) {
  handler->IsEngine = false;
  engine::Object& fence = engine::Object::Create("Fence");
  handler->OnCollisionEnter(Hit(fence, {{0, 0, 1}}));
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << "an untagged object is no obstacle";
  GlobalVariables::mGameState = eGAME_STATE::Station;
  handler->OnCollisionEnter(Hit(obstacle, {{0, 0, 1}}));
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station);
  EXPECT_TRUE(Named("Sparks").empty());
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  handler->OnCollisionEnter(Hit(obstacle, {{0, 0, 1}}));
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
  EXPECT_EQ(Named("LevelFailedCameraView").size(), 1u);
}

TEST_F(CrashTest, DrivingIntoAnObstacleThroughThePhysicsFailsTheLevelOnce) {
  engine::Object& body = handler->gameObject();
  body.AddComponent<engine::BoxCollider>();
  auto* rigidbody = body.GetComponent<engine::Rigidbody>();
  // Without gravity the body keeps its height and meets the obstacle instead of falling past it.
  rigidbody->setUseGravity(false);
  rigidbody->setVelocity({0, 0, 10});
  obstacle.transform().setPosition({0, 0, 5});
  // Sixty steps of 0.02 s are 1.2 s, enough for 12 m at 10 m/s, and the obstacle stands 5 m away.
  // The remaining steps show that lasting contact does not fail the level again.
  Frames(60, 0.02f);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
  EXPECT_EQ(Named("LevelFailedCameraView").size(), 1u);
  EXPECT_FALSE(Named("Sparks").empty());
  ASSERT_TRUE(obstacle.GetComponent<engine::Rigidbody>());
  EXPECT_EQ(obstacle.GetComponent<engine::Rigidbody>()->mass(), 500.0f);
}

// The roadblock has the same tag as other obstacles, so its name is what sets it apart. The cars
// become kinematic, which stops the physics from moving them, and the level goes on without a
// failure.
TEST_F(CrashTest, MenuRoadblockStopsTheWholeTrainDead) {
  engine::Object& roadblock = engine::Object::Create("Menu_roadblock");
  roadblock.setTag("Obstacle");
  handler->OnCollisionEnter(Hit(roadblock, {{0, 0, 1}}));
  for (engine::Transform* car : handler->transform().parent()->children())
    EXPECT_TRUE(car->gameObject().GetComponent<engine::Rigidbody>()->isKinematic()) << car->gameObject().name();
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_FALSE(roadblock.GetComponent<engine::Rigidbody>());
}

}  // namespace
}  // namespace trackside_tests

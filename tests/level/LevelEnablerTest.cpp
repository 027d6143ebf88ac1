/*
 * Builds small scenes of level roots around a LevelEnabler and checks that only the root matching
 * GlobalVariables::iCurrentLevel can still be found afterwards. It also checks that the direction,
 * reverse and shared flags, which are static and so outlast a level, are back at their defaults
 * once a new scene is built. The level number has to be set before MakeScene, because the build is
 * when the roots are chosen.
 */
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "level/run/LevelEnabler.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

class LevelEnablerTest : public testing_support::WorldTest {
 protected:
  // Level roots made in one build, so that the enabler wakes before them, as in a scene.
  void MakeScene(std::initializer_list<const char*> levels) {
    world().BeginBuild();
    auto& enabler = engine::Object::Create("LevelSetUp").AddComponent<LevelEnabler>();
    for (const char* name : levels) enabler.levels_all.emplace_back(&engine::Object::Create(name));
    world().EndBuild();
  }
  // A root that was never created also reads as inactive here, so a false result means something
  // only for names given to MakeScene.
  static bool Active(const char* name) { return engine::Object::Find(name) != nullptr; }
};

TEST_F(LevelEnablerTest, OnlyTheChosenLevelRootIsActive) {
  GlobalVariables::iCurrentLevel = 3;
  // "Level30" begins with "Level3", so a match on the prefix alone would leave two roots active.
  MakeScene({"Level1", "Level3", "Level30"});
  EXPECT_TRUE(Active("Level3"));
  EXPECT_FALSE(Active("Level30"));
  EXPECT_FALSE(Active("Level1"));
  EXPECT_EQ(LevelEnabler::mee->LevelName, "Level3");
}

TEST_F(LevelEnablerTest, AnUnknownLevelLeavesNoRootActive) {
  GlobalVariables::iCurrentLevel = 7;
  MakeScene({"Level1", "Level3"});
  EXPECT_FALSE(Active("Level1"));
  EXPECT_FALSE(Active("Level3"));
}

TEST_F(LevelEnablerTest, DirectionStartsForwardWhateverThePreviousLevelLeft) {
  engine::Object& previous = engine::Object::Create("PreviousTrain");
  previous.AddComponent<TrainMovementScript>();
  LevelEnabler::TrainDirection(-1);
  LevelEnabler::ReverseDone(true);
  ASSERT_EQ(LevelEnabler::TrainDirection(), -1);
  LevelEnabler::SharedDone = true;
  engine::Object::Destroy(previous);
  Frames(1);
  MakeScene({"Level1"});
  engine::Object::Create("Train").AddComponent<TrainMovementScript>();
  EXPECT_EQ(LevelEnabler::TrainDirection(), 1);
  EXPECT_FALSE(LevelEnabler::ReverseDone());
  EXPECT_FALSE(LevelEnabler::SharedDone);
  Frames(1);
  EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
}

}  // namespace
}  // namespace level_testing

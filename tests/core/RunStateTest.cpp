/*
 * Checks that tracked statics return to their starting values. RunState::Reset puts back both
 * groups, while a scene load puts back only the Scene group. The tests alter all the values with
 * Change, trigger one of the two and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/SceneManager.h>
#include <engine/platform/WorldSetup.h>

#include "core/RunState.h"
#include "support/WorldFixture.h"

namespace {

// Statics of the kinds the game keeps, tracked as the game's own are.
struct Kept {
  static inline int level = 1;
  static inline std::string scene = "MenuScene";
  static inline std::vector<int> seen;
  static inline bool loading = true;
  static inline engine::Ref<engine::Object> instance;
};
// The group decides how long a value lives: Process values survive scene loads, Scene values
// don't.
RAILRUN_RUN_STATE(Process, Kept::level, Kept::scene, Kept::seen);
RAILRUN_RUN_STATE(Scene, Kept::loading, Kept::instance);

// Gives each value something other than its start, so one that is missed by a reset shows up.
void Change() {
  Kept::level = 12;
  Kept::scene = "TrainSelection";
  Kept::seen = {3, 4};
  Kept::loading = false;
  Kept::instance = &engine::Object::Create("Instance");
}

class RunStateTest : public testing_support::WorldTest {};

TEST_F(RunStateTest, ResetPutsEveryValueBackToWhereItStarted) {
  Change();
  RunState::Reset();
  EXPECT_EQ(Kept::level, 1);
  EXPECT_EQ(Kept::scene, "MenuScene");
  EXPECT_TRUE(Kept::seen.empty());
  EXPECT_TRUE(Kept::loading);
  EXPECT_FALSE(Kept::instance);
}

TEST_F(RunStateTest, ASceneLoadPutsBackOnlyTheValuesOfOneScene) {
  engine::SceneManager::Register("RunState.First", [] { return true; });
  engine::SceneManager::Register("RunState.Second", [] { return true; });
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("RunState.First"));
  Change();
  // Without this the load would destroy the object and the reference could empty by itself, hiding
  // a missing reset.
  engine::Object::DontDestroyOnLoad(*Kept::instance);  // even a surviving object's instance is the scene's
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("RunState.Second"));
  EXPECT_EQ(Kept::level, 12) << "the current level travels across scene loads";
  EXPECT_EQ(Kept::scene, "TrainSelection");
  EXPECT_EQ(Kept::seen, (std::vector<int>{3, 4}));
  EXPECT_TRUE(Kept::loading);
  EXPECT_FALSE(Kept::instance);
}

TEST_F(RunStateTest, EachFixtureStartsFromTheStartValues) {
  // Whatever an earlier test in this process left behind, the fixture put it back.
  EXPECT_EQ(Kept::level, 1);
  EXPECT_TRUE(Kept::seen.empty());
  // Leaves altered values behind on purpose: a later test, or a repeat of this one, depends on the
  // fixture's reset.
  Change();
}

}  // namespace

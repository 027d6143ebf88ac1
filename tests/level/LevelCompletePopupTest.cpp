// The level-complete popup as the theme scenes build it: the stars come in one by one with a
// chime, XP and coins count up to the run's numbers, and the double-reward offer is there only
// when the level paid coins, paying them once more, once.
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/audio/AudioSource.h>
#include <engine/ui/Text.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/AudioTesting.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "behaviours/StarsReveal.h"
#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "languages/LanguageFormat.h"
#include "level/hud/Levelcomplete_Action.h"
#include "level/world/ThemeScene.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "support/UiWorldTest.h"

namespace level_testing {
namespace {

class LevelCompletePopupTest : public testing_support::UiWorldTest {
 protected:
  void SetUp() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    ThemeScene::RegisterAll();
    GlobalVariables::iCurrentLevel = 2;
    ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("SnowTheme_Oil")));
    engine::Object::Create("Services").AddComponent<BridgeManager_Quillon>();
    Frames(1);
    ASSERT_TRUE(GamePlayManager::Instance);
    GamePlayManager::Instance->StartGamePlayAfterInitialCameraPos();
  }
  // Completes the level with the XP that earns `stars`, and waits until the popup is filled.
  void CompleteWith(int stars) {
    GamePlayManager& run = *GamePlayManager::Instance;
    const int needed[] = {0, run.requiredXP1, run.requiredXP2, run.requiredXP3};
    run.mi_XPPoint = needed[stars];
    run.calculateStarsCountInUpdate();
    engine::Object::Find("LevelData")->GetComponent<LevelData>()->mi_NoOfStops = 1;  // the last platform
    run.OnStationStop();
    Frames(91);  // the completion check after 1 s, the popup filled 0.5 s later
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
  }
  static engine::Text& Text(const char* name) { return *engine::Object::Find(name)->GetComponent<engine::Text>(); }
  static std::string Balance() {
    return Levelcomplete_Action::Instance ? Levelcomplete_Action::Instance->tAvaliableCoinCount->text : "";
  }
  static bool RewardOffered() {
    const Levelcomplete_Action* panel = Levelcomplete_Action::Instance.get();
    return panel && panel->Reward_Btn && panel->Reward_Btn->activeSelf();
  }
  static StarsReveal& Row() {
    return *engine::Object::Find("LevelComplete")->GetComponentInChildren<StarsReveal>(true);
  }
  static bool StarShown(int n) {
    return engine::Object::Find("LC_Star" + std::to_string(n))->GetComponent<engine::Image>()->enabled();
  }
};

class StarRow : public LevelCompletePopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(StarRow, StarsComeInOneByOneAndTheNumbersCountUpToTheResult) {
  const int stars = GetParam();
  CompleteWith(stars);
  const GamePlayManager& run = *GamePlayManager::Instance;
  const int xp = run.mi_XPPoint;
  const int coins = run.coinsColledted;
  EXPECT_EQ(Row().shown(), 0) << "the stars wait a moment";
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(StarShown(n)) << n;
  const int chimesBefore = engine::AudioTesting::PlayCount(*Row().sound);

  Frames(30);  // 0.5 s: the first star is in, the numbers are on their way
  EXPECT_EQ(Row().shown(), std::min(stars, 1));
  if (xp > 0) {
    EXPECT_LT(std::stoi(Text("LC_XPEarned").text), xp);
  }

  Frames(120);  // 2 s more: everything has landed
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(StarShown(n), n <= stars) << n;
  EXPECT_EQ(engine::AudioTesting::PlayCount(*Row().sound) - chimesBefore, stars) << "one chime a star";
  EXPECT_EQ(Text("LC_XPEarned").text, std::to_string(xp));
  EXPECT_EQ(Text("LC_RewardEarned").text, std::to_string(coins));
  EXPECT_EQ(Balance(), std::to_string(SavedProgress::Coins())) << "the balance beside them";
  EXPECT_EQ(RewardOffered(), coins != 0) << "double coins only when coins came";
}

INSTANTIATE_TEST_SUITE_P(Stars, StarRow, ::testing::Values(0, 2, 3));

TEST_F(LevelCompletePopupTest, TheDoubleRewardPaysTheLevelsCoinsOnceMore) {
  CompleteWith(3);
  const int coins = GamePlayManager::Instance->coinsColledted;
  const int balance = SavedProgress::Coins();
  ASSERT_GT(coins, 0);
  ASSERT_TRUE(RewardOffered());
  Levelcomplete_Action::Instance->RewardSuccess();
  Levelcomplete_Action::Instance->RewardSuccess();  // a late second answer of the same video
  EXPECT_EQ(SavedProgress::Coins(), balance + coins);
  EXPECT_FALSE(RewardOffered());
  Frames(70);
  EXPECT_EQ(Balance(), LanguageFormat::Grouped(balance + coins));
}

}  // namespace
}  // namespace level_testing

/*
 * Loads each theme scene with one of its levels and checks what the rest of the game relies on
 * finding there: objects looked up by name, popups that start hidden, the chosen train on its
 * marker and a throttle that answers a press correctly. The fixture prepares the shared globals
 * and leaves loading to the test, because the level and the train have to be chosen before the
 * scene is built. After Load a test runs one frame and then inspects the world.
 */
#include <gtest/gtest.h>

#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/PointerEventData.h>
#include <engine/ui/Slider.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>

#include "GamePlayFixture.h"
#include "core/ButtonAnims.h"
#include "core/GlobalVariables.h"
#include "level/run/LevelEnabler.h"
#include "level/world/ThemeScene.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

// A theme scene started on its first level.
struct ThemeLevel {
  // The scene's registered name, spaces included, as BuildIndexOf is given it.
  std::string_view theme;
  int level;
};

class ThemeSceneTest : public testing_support::WorldTest, public ::testing::WithParamInterface<ThemeLevel> {
 protected:
  // Stops short of loading, so that a test can first start a log capture or choose another train.
  void SetUp() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    ThemeScene::RegisterAll();
    GlobalVariables::iCurrentLevel = GetParam().level;
  }
  // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
  void Load() { ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(GetParam().theme))); }
};

TEST_P(ThemeSceneTest, EveryObjectOfTheContractIsThere) {
  // Capturing starts before the load so that messages logged while the scene is being built are
  // seen too.
  testing_support::LogCapture log;
  Load();
  Frames(1);
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("the scene has no"), std::string::npos) << line;
    EXPECT_EQ(line.find("content/scenes"), std::string::npos) << line;
  }
  for (const char* name :
       {"TrainPos", "Accelerometer", "DirectionChangeSlider", "WarningText", "SpeedText", "MaxSpeedText", "XPGained",
        "Sound", "RateText", "GamePlayUICanvas", "Star1", "Star2", "Star3", "LC_Star1", "LC_Star2", "LC_Star3",
        "LC_XP1", "LC_XP2", "LC_XP3", "LC_XPEarned", "LC_RewardEarned", "LC_LevleNo", "LF_LevelNo", "LF_Title",
        "CurrentLevel", "LevelData", "InstructionText", "InsBG", "InsOkButton", "Pos1", "Pos2", "Pos3",
        "BridgeView_1", "BridgeView_2", "BridgeView_3", "StationViewLeft", "StationViewRight", "SelectionEffect",
        "AudioEffect", "SoundController", "CameraButton", "PauseButton", "Light", "Horn", "TimerText"})
    EXPECT_NE(engine::Object::Find(name), nullptr) << name;
  // The level's root is named after its number, so the GreenIland_theme run looks for "Level22".
  EXPECT_NE(engine::Object::Find("Level" + std::to_string(GetParam().level)), nullptr);
  for (const char* popup : {"LevelComplete", "LevelFailed", "PausePopUp", "ExitCanvas", "RateCanvas", "ShareCanvas",
                            "oneTimeShareCanvas"}) {
    engine::Object* obj = engine::Object::Find(popup);
    ASSERT_NE(obj, nullptr) << popup;
    ASSERT_NE(obj->GetComponent<engine::Canvas>(), nullptr) << popup;
    // A popup has to be in the scene from the start but with its canvas off, or it would cover the
    // level as it opens.
    EXPECT_FALSE(obj->GetComponent<engine::Canvas>()->enabled()) << popup;
    EXPECT_NE(obj->GetComponent<ButtonAnims>(), nullptr) << popup;
  }
  EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
}

TEST_P(ThemeSceneTest, TheChosenTrainIsPlacedOnTheStartMarker) {
  // The selection counts from 0 while the trains' names count from 1, so 9 picks the last of the
  // ten and the placed object is called "Train10".
  GlobalVariables::i_CurrentTrainSelected = 9;  // the showroom's tenth train
  Load();
  Frames(1);
  ASSERT_TRUE(GamePlayManager::Instance);
  const auto& trains = GamePlayManager::Instance->_DiffTrains;
  ASSERT_EQ(trains.size(), 10u);
  engine::Object* placed = GamePlayManager::Instance->_CurrentTrainObject.get();
  ASSERT_NE(placed, nullptr);
  // The entry in the list is a template; what stands on the track has to be a separate object, so
  // that driving it leaves the template alone.
  EXPECT_NE(placed, trains[9].get());
  EXPECT_EQ(placed->name(), "Train10");
  EXPECT_TRUE(placed->activeInHierarchy());
  const engine::Transform& start = engine::Object::Find("TrainPos")->transform();
  EXPECT_EQ(placed->transform().position(), start.position());
  EXPECT_EQ(placed->transform().rotation(), start.rotation());
  // The placed copy drives, and the rig's anchors are the copy's.
  ASSERT_TRUE(TrainMovementScript::Instance);
  EXPECT_EQ(&TrainMovementScript::Instance->gameObject(), placed);
  // Find goes by name alone, and the anchors' names could also turn up under another train, so
  // being found is not enough: each has to sit below the placed copy.
  for (const char* anchor : {"DriverView", "FreeHandDriverView", "TrainFullView"}) {
    engine::Object* found = engine::Object::Find(anchor);
    ASSERT_NE(found, nullptr) << anchor;
    EXPECT_TRUE(found->transform().IsChildOf(placed->transform())) << anchor;
  }
}

// A finger on the throttle handle, where it is drawn, leaves the lever where it was: pushed to
// the bottom the lever idles at 0 and the handle stays under the finger all the way.
TEST_P(ThemeSceneTest, TheThrottleHandleStaysUnderTheFinger) {
  Load();
  Frames(1);
  engine::Slider& lever = *engine::Object::Find("Accelerometer")->GetComponent<engine::Slider>();
  ASSERT_TRUE(lever.handleRect);
  // Both ends and a point between them, since a mismatch between where the handle is drawn and how
  // a press is read may show only near an end.
  for (const float share : {0.0f, 0.3f, 1.0f}) {
    // The value is set first, so that the rectangle read next is the handle's place for this
    // share.
    lever.setNormalizedValue(share);
    const engine::Rect handle = lever.handleRect->ScreenRect();
    engine::PointerEventData finger;
    finger.position = handle.center();
    // Called directly on the slider, so no other control can take the press. At share 0.3 the
    // lever may end between 0.29 and 0.31.
    lever.OnPointerDown(finger);
    EXPECT_NEAR(lever.normalizedValue(), share, 0.01f) << "a press at the handle's middle";
  }
}

// Test names may hold only letters, digits and underscores, so the space is dropped and "City
// theme" runs as "Citytheme". Names also have to stay unique, which a second entry for the same
// theme would break.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeSceneTest,
                         ::testing::Values(ThemeLevel{"DesertTheme_Oil", 1}, ThemeLevel{"SnowTheme_Oil", 2},
                                           ThemeLevel{"GreenIland_theme", 22}, ThemeLevel{"City theme", 21},
                                           ThemeLevel{"Daytheme", 23}),
                         [](const auto& info) {
                           // Copied into a string because the parameter is only a view, which
                           // cannot be edited.
                           std::string name(info.param.theme);
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace level_testing

/*
 * Builds a small scene by hand in which the gameplay manager can start: display, popups, level
 * record and a train without cars. StartLevel has to come first in a test, because gm()
 * dereferences the manager instance that it creates; Drive then takes the run past the camera
 * fly-in. The accessors find objects by name, so the names given here are the link between scene,
 * manager and tests.
 */
#include "GamePlayFixture.h"

#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include "core/GlobalVariables.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {
// A missing object is recorded as a test failure, and a missing object or component then throws,
// so the returned reference is never null. EXPECT_NE is used because the ASSERT forms work only in
// functions that return void.
template <class T>
T& ComponentOf(const std::string& name) {
  engine::Object* obj = engine::Object::Find(name);
  EXPECT_NE(obj, nullptr) << name;
  T* c = obj ? obj->GetComponent<T>() : nullptr;
  if (!c) throw std::runtime_error("no component on " + name);
  return *c;
}

engine::Object& Ui(const std::string& name, engine::Transform* parent) {
  engine::Object& obj = engine::Object::Create(name, parent);
  obj.AddComponent<engine::RectTransform>();
  return obj;
}
}  // namespace

// The manager is created last, once the objects it looks up by name exist, and the closing frame
// lets it start. A new display element or popup therefore belongs above it.
GamePlayManager& GamePlayTest::StartLevel(const LevelSpec& spec) {
  GlobalVariables::iCurrentLevel = spec.level;
  engine::Object& hud = Ui("GamePlayUICanvas", nullptr);
  hud.AddComponent<engine::Canvas>();
  for (const char* name : {"WarningText", "SpeedText", "MaxSpeedText", "XPGained", "RateText", "CurrentLevel"})
    Ui(name, &hud.transform()).AddComponent<engine::Text>();
  for (const char* name : {"Star1", "Star2", "Star3"}) Ui(name, &hud.transform()).AddComponent<engine::Image>().setEnabled(false);
  for (const char* name : {"Accelerometer", "DirectionChangeSlider"}) Ui(name, &hud.transform()).AddComponent<engine::Slider>();
  // These ranges matter to the control tests: 3 is full throttle, and the direction slider needs a
  // negative side because left is thrown with negative values.
  SliderOf("Accelerometer").maxValue = 3.0f;
  SliderOf("DirectionChangeSlider").minValue = -1.0f;

  for (const char* name : {"LevelComplete", "LevelFailed", "PausePopUp", "ExitCanvas", "RateCanvas", "ShareCanvas",
                           "oneTimeShareCanvas"}) {
    engine::Object& popup = Ui(name, nullptr);
    // Popups start hidden, so CanvasShown reports true for one only after something has opened it.
    popup.AddComponent<engine::Canvas>().setEnabled(false);
    popup.AddComponent<ButtonAnims>();
  }
  engine::Transform* complete = &engine::Object::Find("LevelComplete")->transform();
  for (const char* name : {"LC_Star1", "LC_Star2", "LC_Star3"}) Ui(name, complete).AddComponent<engine::Image>();
  for (const char* name : {"LC_XP1", "LC_XP2", "LC_XP3", "LC_XPEarned", "LC_RewardEarned", "LC_LevleNo"})
    Ui(name, complete).AddComponent<engine::Text>();
  engine::Transform* failed = &engine::Object::Find("LevelFailed")->transform();
  for (const char* name : {"LF_LevelNo", "LF_Title"}) Ui(name, failed).AddComponent<engine::Text>();
  Ui("Sound", &engine::Object::Find("PausePopUp")->transform()).AddComponent<engine::Image>();

  engine::Object::Create("TrainPos");
  auto& data = engine::Object::Create("LevelData").AddComponent<LevelData>();
  data.mi_Level = spec.level;
  data.mi_NoOfStops = spec.stops;
  data.mf_TimeInSec = spec.legs;
  data._iMaximumRewards = spec.maxCoins;
  data._iMaximumXPToGainForRewards = spec.maxXP;
  // Awake is run by hand once the fields hold the spec, so that whatever it sets up works from
  // these values and not from the defaults.
  data.Awake();
  // A train with no cars to drive: enough to hold the controls the manager works.
  engine::Object& templates = engine::Object::Create("Trains");
  // Children of an inactive object are inactive too, so the train below serves as a template and
  // does not run by itself.
  templates.SetActive(false);
  engine::Object& train = engine::Object::Create("Train1", &templates.transform());
  train.AddComponent<TrainMovementScript>();
  auto& manager = engine::Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
  // The list is filled before the frame below, in which the manager starts and needs a train to
  // place.
  manager._DiffTrains = {&train};
  Frames(1);
  return gm();
}

// Needs StartLevel first. Level 1 opens a tutorial hint at this point, which is cleared so that
// the run is really driving; a test that wants the hint calls StartGamePlayAfterInitialCameraPos
// itself.
void GamePlayTest::Drive() {
  gm().StartGamePlayAfterInitialCameraPos();
  if (GlobalVariables::iCurrentLevel == 1) gm().ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
}

engine::Text& GamePlayTest::TextOf(const std::string& name) const { return ComponentOf<engine::Text>(name); }
engine::Image& GamePlayTest::ImageOf(const std::string& name) const { return ComponentOf<engine::Image>(name); }
engine::Slider& GamePlayTest::SliderOf(const std::string& name) const { return ComponentOf<engine::Slider>(name); }
// Shown means that the canvas component is enabled; whether its object is active is not looked at.
bool GamePlayTest::CanvasShown(const std::string& name) const { return ComponentOf<engine::Canvas>(name).enabled(); }

}  // namespace level_testing

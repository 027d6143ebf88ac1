/*
 * Combines run set-ups with button names, presses one button per test and compares a one-line
 * snapshot of the run with the expected one. A PressSetup serves twice: Arrange puts the run into
 * it, and its label together with the button name forms the key into kPressActs. Outcome writes
 * the snapshot in the same format as the entries there. The run is held partly in the level
 * manager and partly in GlobalVariables, so Arrange and Outcome touch both.
 */
#include <map>
#include <sstream>

#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"

// Every button name in every level-run state: what the press leaves behind. Only the pairs
// listed in kPressActs change anything; every other pair must leave the run exactly as it was.
namespace level_testing {
namespace {

using G = eGAME_STATE;
using S = e_INSTRUCTION_STATE;

// Names the hints that the set-ups use; another one would be shown by its number. The names become
// part of the lookup keys, so changing one means changing kPressActs as well.
std::string HintName(S hint) {
  switch (hint) {
    case S::CameraButton: return "CameraButton";
    case S::CameraDriverMode: return "CameraDriverMode";
    case S::Horn: return "Horn";
    case S::TimeForLevels: return "TimeForLevels";
    case S::SpeedLimit: return "SpeedLimit";
    case S::Speed: return "Speed";
    case S::XpPoints: return "XpPoints";
    case S::Accelration: return "Accelration";
    default: return std::to_string(static_cast<int>(hint));
  }
}

// How the run is set up before the press.
struct PressSetup {
  G state;
  S hint = S::NoInstruction;
  S subState = S::CameraFreeHandMode;
  G exitFrom = G::None;  // the exit popup opened from this state
  // Fields at their defaults are left out, so a plain state is just GamePlay, while special
  // set-ups read GamePlay+CameraButton+CameraDriverMode or ExitPopUp+fromGamePlay. Two set-ups
  // with the same label would share their entries in kPressActs, so a new field has to show up
  // here.
  std::string label() const {
    std::string s(ToString(state));
    if (hint != S::NoInstruction) s += "+" + HintName(hint);
    if (subState != S::CameraFreeHandMode) s += "+" + HintName(subState);
    if (exitFrom != G::None) s += "+from" + std::string(ToString(exitFrom));
    return s;
  }
};

// Horn, MoreGames, Sound and Unknown have no entry under any set-up, so pressing them must leave
// the snapshot alone everywhere. A name added here runs against all set-ups and needs an entry for
// each one in which it acts.
const char* const kPressNames[] = {"CameraButton", "Horn",   "InsOkButton", "PauseButton", "Light",      "BackKeyButton",
                                "NextLevel",    "Retry",  "Home",        "MoreGames",   "Share",      "Resume",
                                "Sound",        "Halt",   "Exit",        "PlayOn",      "Cancel",     "Cancelshare",
                                "Rate",         "Later",  "Unknown"};

// Gives 23 set-ups: 12 plain states, 7 hints while driving, the camera hint in driver mode, and
// the exit popup opened from 3 states.
std::vector<PressSetup> PressSetups() {
  std::vector<PressSetup> all;
  // InitialDelay, Station, Crash and None have no entries, so each button is ignored there. The
  // state also decides what a button does: PauseButton leads from GamePlay to Station, but from
  // Instruction to Pause.
  for (G state : {G::InitialDelay, G::GamePlay, G::LevelComplete, G::LevelFailed, G::Pause, G::Station, G::Crash,
                  G::Instruction, G::Share, G::ShareTrain, G::Rate, G::None})
    all.push_back({state});
  // InsOkButton steps from hint to hint: TimeForLevels 11, SpeedLimit 12, Speed 9, XpPoints 10,
  // Accelration 1. The enum numbers do not rise along the way, so the order cannot be read from
  // them. PauseButton still acts while a hint is up, but Light and BackKeyButton, which act in
  // plain GamePlay, do not.
  for (S hint : {S::CameraButton, S::Horn, S::TimeForLevels, S::SpeedLimit, S::Speed, S::XpPoints, S::Accelration})
    all.push_back({G::GamePlay, hint});
  // The camera hint takes two presses of CameraButton. The first, from the set-up without driver
  // mode, leaves hint 3 with sub 5 and view 1; the second, from this one, moves on to hint 11 with
  // sub 4 and view 0.
  all.push_back({G::GamePlay, S::CameraButton, S::CameraDriverMode});
  // The state the popup was opened from is the one BackKeyButton and PlayOn return to. Exit acts
  // only when that was GamePlay, and then ends in LevelFailed with view 10.
  for (G from : {G::GamePlay, G::LevelComplete, G::LevelFailed}) all.push_back({G::ExitPopUp, S::NoInstruction,
                                                                            S::CameraFreeHandMode, from});
  return all;
}

// The pairs that act, with what they leave: state, time scale, popup on screen, exit popup
// opened while driving, hint, camera view, lights, the scene asked for, the level.
const std::map<std::string, std::string> kPressActs = {
    {"GamePlay CameraButton", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=1 lights=0 scene= level=5"},
    {"GamePlay PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay Light", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=1 scene= level=5"},
    {"GamePlay BackKeyButton", "ExitPopUp ts1 popup=ExitCanvas inPlay=1 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"LevelComplete BackKeyButton", "ExitPopUp ts1 popup=ExitCanvas inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"LevelComplete NextLevel", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=TrainSelection level=6"},
    {"LevelComplete Retry", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=ButtonTable.Theme level=5"},
    {"LevelComplete Home", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=MenuScene level=5"},
    {"LevelFailed BackKeyButton", "ExitPopUp ts1 popup=ExitCanvas inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"LevelFailed Retry", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=ButtonTable.Theme level=5"},
    {"LevelFailed Home", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=MenuScene level=5"},
    {"Pause Retry", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=ButtonTable.Theme level=5"},
    {"Pause Home", "InitialDelay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene=MenuScene level=5"},
    {"Pause Resume", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Instruction InsOkButton", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Instruction Halt", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Share BackKeyButton", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Share Share", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Share Cancel", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ShareTrain BackKeyButton", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ShareTrain Share", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ShareTrain Cancelshare", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Rate BackKeyButton", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Rate Cancel", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Rate Rate", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"Rate Later", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+CameraButton CameraButton", "GamePlay ts1 popup= inPlay=0 hint=3 sub=5 view=1 lights=0 scene= level=5"},
    {"GamePlay+TimeForLevels InsOkButton", "GamePlay ts1 popup= inPlay=0 hint=12 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+SpeedLimit InsOkButton", "GamePlay ts1 popup= inPlay=0 hint=9 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+Speed InsOkButton", "GamePlay ts1 popup= inPlay=0 hint=10 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+XpPoints InsOkButton", "GamePlay ts1 popup= inPlay=0 hint=1 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+CameraButton+CameraDriverMode CameraButton", "GamePlay ts1 popup= inPlay=0 hint=11 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+CameraButton PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=3 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+Horn PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=6 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+TimeForLevels PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=11 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+SpeedLimit PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=12 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+Speed PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=9 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+XpPoints PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=10 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+Accelration PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=1 sub=4 view=0 lights=0 scene= level=5"},
    {"GamePlay+CameraButton+CameraDriverMode PauseButton", "Station ts1 popup=PausePopUp inPlay=0 hint=3 sub=5 view=0 lights=0 scene= level=5"},
    {"Instruction PauseButton", "Pause ts1 popup=PausePopUp inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ExitPopUp+fromGamePlay BackKeyButton", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ExitPopUp+fromGamePlay Exit", "LevelFailed ts1 popup= inPlay=1 hint=0 sub=4 view=10 lights=0 scene= level=5"},
    {"ExitPopUp+fromGamePlay PlayOn", "GamePlay ts1 popup= inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ExitPopUp+fromLevelComplete BackKeyButton", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ExitPopUp+fromLevelComplete PlayOn", "LevelComplete ts1 popup=LevelComplete inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ExitPopUp+fromLevelFailed BackKeyButton", "LevelFailed ts1 popup=LevelFailed inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
    {"ExitPopUp+fromLevelFailed PlayOn", "LevelFailed ts1 popup=LevelFailed inPlay=0 hint=0 sub=4 view=0 lights=0 scene= level=5"},
};

// button points to a string literal from kPressNames, so copies of a case can outlive the vector
// they came from.
struct PressCase {
  PressSetup setup;
  const char* button;
};

// 23 set-ups times 21 names make 483 cases.
std::vector<PressCase> PressCases() {
  std::vector<PressCase> all;
  for (const PressSetup& s : PressSetups())
    for (const char* button : kPressNames) all.push_back({s, button});
  return all;
}

class ButtonTableTest : public GamePlayTest, public ::testing::WithParamInterface<PressCase> {
 protected:
  void SetUp() override {
    // The builders are empty because the test compares only the name of the scene a press asks
    // for. The Exists check skips names that are registered already, as this runs again for each
    // case.
    for (const char* name : {"LoadingScene", "MenuScene", "TrainSelection", "ButtonTable.Theme"})
      if (!engine::SceneManager::Exists(name)) engine::SceneManager::Register(name, [] { return true; });
  }
  void Arrange(const PressSetup& s) {
    // The entries in kPressActs expect level 5 throughout, except after NextLevel, which makes it
    // 6.
    StartLevel({.level = 5, .stops = 2, .legs = {60, 60}});
    Drive();
    // Retry asks for the scene of the playing theme, so its entries show this name.
    GamePlayManager::sPlayingTheme = "ButtonTable.Theme";
    if (s.exitFrom != G::None) {
      // The popup is opened by the manager's own method, with the origin as the current state, so
      // that what it keeps about the popup is set up too. Opened from GamePlay it leaves inPlay=1,
      // which PlayOn clears and Exit keeps.
      GlobalVariables::mGameState = s.exitFrom;
      gm().OnShowExitPopUp(s.exitFrom);
    }
    // Written after the popup is opened, so the set-up has the last word on the state. Apart from
    // the exit popup, Arrange opens none: a state such as Pause or Rate is only set as a value.
    GlobalVariables::mGameState = s.state;
    GlobalVariables::mInsSubState = s.subState;
    if (s.hint != S::NoInstruction) gm().ChangeInstructionState(s.hint);
    // Emptied last, so that a scene name in the later snapshot comes from the press and not from
    // starting the level.
    GlobalVariables::sSceneToBeLoaded.clear();
  }
  // The text must match the strings in kPressActs character for character, so a new field or
  // another order means changing each entry. hint and sub are enum numbers, and nothing after
  // popup= or scene= means that there is none.
  std::string Outcome() const {
    std::ostringstream out;
    out << ToString(GlobalVariables::mGameState) << " ts" << engine::Time::timeScale() << " popup=" << gm().OpenPopUp()
        << " inPlay=" << GamePlayManager::InPlayArea << " hint=" << static_cast<int>(GlobalVariables::mInsState)
        << " sub=" << static_cast<int>(GlobalVariables::mInsSubState) << " view=" << gm().iCameraCurrentView
        << " lights=" << gm().isLightsOn << " scene=" << GlobalVariables::sSceneToBeLoaded
        << " level=" << GlobalVariables::iCurrentLevel;
    return out.str();
  }
};

TEST_P(ButtonTableTest, PressLeavesWhatItsStateSays) {
  const PressCase& c = GetParam();
  Arrange(c.setup);
  // Taken after Arrange, so it shows the set-up itself, and serves as the expected value for pairs
  // without an entry.
  const std::string before = Outcome();
  gm().OnButtonClick(c.button);
  const std::string after = Outcome();
  // LevelComplete with NextLevel finds an entry that expects TrainSelection and level 6. Pause
  // with Light finds none, so the snapshot must equal the one from before. An entry whose key fits
  // no pair is not looked up at all; if it was meant for a pair that acts, that pair then fails
  // against its own earlier snapshot.
  const std::string key = c.setup.label() + " " + c.button;
  const auto act = kPressActs.find(key);
  EXPECT_EQ(after, act == kPressActs.end() ? before : act->second) << key;
}

// Each pair becomes a test with its own fixture object, so one failing press does not keep the
// others from running.
INSTANTIATE_TEST_SUITE_P(StatesAndButtons, ButtonTableTest, ::testing::ValuesIn(PressCases()));

}  // namespace
}  // namespace level_testing

/*
 * Pins down the game's global record and its enums: start values, reset, prices, level gates and
 * the number behind each enum member. A table pairs each field with a function that reads it as
 * text, so fields of different types can be compared in one loop. The same table is read once
 * while the process starts and again after RunState::Reset. The snapshot is needed because tests
 * in the same process change the record, and a read inside a test could already see those changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"

namespace {

using GV = GlobalVariables;

// The Text overloads turn a field into a string whatever its type: numbers as decimals, strings
// unchanged, enums as their number and the pair joined by a comma. A field of another type needs
// an overload here before it can go in the table.
std::string Text(int v) { return std::to_string(v); }
std::string Text(const std::string& v) { return v; }
// The constraint limits this overload to enums, which as scoped enums do not convert to int by
// themselves and so would not reach the int overload.
template <class E>
  requires std::is_enum_v<E>
std::string Text(E v) {
  return std::to_string(static_cast<int>(v));
}
std::string Text(const std::array<std::string, 2>& v) { return v[0] + "," + v[1]; }

struct Field {
  const char* name;
  // Reads the field at the time of the call, so one table entry serves for the start, for later
  // changes and for the reset.
  std::function<std::string()> read;
  const char* initial;
};
// The field name serves twice: as text for failure messages and as the member the lambda reads.
// The lambda needs no capture, since the fields are static.
#define FIELD(f, initial) Field{#f, [] { return Text(GV::f); }, initial}

// Every field of the record in declaration order, with its initial value.
const std::vector<Field>& Fields() {
  // Built on the first call and not at namespace scope, so it is ready when kAtStart asks for it
  // during static initialisation.
  static const std::vector<Field> fields = {
      FIELD(mGameState, "0"), FIELD(mCurrentScene, "3"), FIELD(mCameraMode, "2"), FIELD(mMenuState, "0"),
      FIELD(mInsTrigger, "6"), FIELD(mInsState, "0"), FIELD(mInsSubState, "4"),
      FIELD(sSceneToBeLoaded, "MenuScene"), FIELD(sSoundsString, "CheckForSounds"), FIELD(iVisibleLayer, "0"),
      FIELD(iInvisibleLayer, "31"), FIELD(sTotalUnlockedLevels, "UnloackedLevelsCount"),
      FIELD(iNextLevelToUnlock, "0"), FIELD(iCurrentLevel, "1"), FIELD(iTotalLevels, "50"),
      FIELD(sTotalTrainsUnlocked, "UnlockedTrainCount"), FIELD(sTrainsUnlockedString, "UnlockedTrainString"),
      FIELD(iTotalTrainsAvalaiable, "10"), FIELD(i_CurrentTrainSelected, "0"),
      FIELD(iTrain1Cost, "0"), FIELD(iTrain2Cost, "5000"), FIELD(iTrain3Cost, "10000"), FIELD(iTrain4Cost, "15000"),
      FIELD(iTrain5Cost, "20000"), FIELD(iTrain6Cost, "30000"), FIELD(iTrain7Cost, "45000"),
      FIELD(iTrain8Cost, "60000"), FIELD(iTrain9Cost, "100000"), FIELD(iTrain10Cost, "150000"),
      FIELD(shareunlocklevels, "sharetrain1,sharetrain2"), FIELD(sTotalCoinsAvaliable, "CoinsAvalaibleInGame"),
      FIELD(sTotalScoreInGame, "GameScoreforLeaderboard"), FIELD(sTotalStarsGained, "TotalStarsGainedInAllLevels"),
      FIELD(sStarsGainedInEachLevel, "StarsGainedInEachLevel"),
      FIELD(iRequiredStarsForLevel6, "12"), FIELD(iRequiredStarsForLevel11, "23"),
      FIELD(iRequiredStarsForLevel16, "33"), FIELD(iRequiredStarsForLevel21, "42"),
      FIELD(iRequiredStarsForLevel26, "52"), FIELD(iRequiredStarsForLevel31, "65"),
      FIELD(iRequiredStarsForLevel36, "73"), FIELD(iRequiredStarsForLevel41, "82"),
      FIELD(iRequiredStarsForLevel46, "92"),
      FIELD(iRequiredCoinsForLevel6, "10000"), FIELD(iRequiredCoinsForLevel11, "25000"),
      FIELD(iRequiredCoinsForLevel16, "50000"), FIELD(iRequiredCoinsForLevel21, "100000"),
      FIELD(iRequiredCoinsForLevel26, "150000"), FIELD(iRequiredCoinsForLevel31, "200000"),
      FIELD(iRequiredCoinsForLevel36, "250000"), FIELD(iRequiredCoinsForLevel41, "300000"),
      FIELD(iRequiredCoinsForLevel46, "350000"),
      FIELD(_sRatingString, "DoneWithRating"), FIELD(_sRatingCancel, "CanclRatingForCurrentGame"),
      FIELD(TrainVersion, "tv1"),
      FIELD(iRateLevel1, "3"), FIELD(iRateLevel2, "7"), FIELD(iRateLevel3, "13"), FIELD(iRateLevel4, "17"),
      FIELD(iRateLevel5, "22"), FIELD(iRateLevel6, "27"), FIELD(iRateLevel7, "30"), FIELD(iRateLevel8, "35"),
      FIELD(iShareLevel1, "7"), FIELD(iShareLevel2, "9"), FIELD(iShareLevel3, "14"), FIELD(iShareLevel4, "19"),
      FIELD(iShareLevel5, "24"), FIELD(iShareLevel6, "29"), FIELD(iShareLevel7, "34"), FIELD(iShareLevel8, "35"),
      FIELD(ConnectedFb, "ConnectedFb"), FIELD(popupRaised, "popupRaised"),
  };
  return fields;
}
#undef FIELD

// The record as the process started with it, read before any test runs.
std::vector<std::string> ReadAll() {
  std::vector<std::string> values;
  for (const Field& f : Fields()) values.push_back(f.read());
  return values;
}
// Filled during static initialisation, before gtest gets to run a test, so the order in which
// tests run does not matter to it.
const std::vector<std::string> kAtStart = ReadAll();

TEST(GlobalVariablesTest, EveryFieldStartsWithItsInitialValue) {
  // The loop indexes both lists together, so a difference in length has to stop the test first.
  ASSERT_EQ(kAtStart.size(), Fields().size());
  for (size_t i = 0; i < Fields().size(); ++i) EXPECT_EQ(kAtStart[i], Fields()[i].initial) << Fields()[i].name;
}

TEST(GlobalVariablesTest, ResetPutsTheRunStateBack) {
  // Each value set here differs from its start value; the camera mode goes from 2 to 3, for
  // instance. A field that the reset skipped would therefore show up below.
  GV::mGameState = eGAME_STATE::Pause;
  GV::mCurrentScene = eCURRENT_SCENE::Menu;
  GV::mCameraMode = e_CAMERA_MODE::DriverView;
  GV::mMenuState = eMENU_STATE::Rate;
  GV::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
  GV::mInsState = e_INSTRUCTION_STATE::Horn;
  GV::mInsSubState = e_INSTRUCTION_STATE::ChangeDirection_Left;
  GV::sSceneToBeLoaded = "TrainSelection";
  GV::iNextLevelToUnlock = 7;
  GV::iCurrentLevel = 12;
  GV::i_CurrentTrainSelected = 4;
  RunState::Reset();
  // All fields are compared, not only the changed ones, so the test also catches a reset that
  // disturbs a constant such as a price.
  for (const Field& f : Fields()) EXPECT_EQ(f.read(), f.initial) << f.name;
}

TEST(GlobalVariablesTest, TrainPricesAndLevelGates) {
  // The index is the train number. Train 1 is free, and 0 and 11 lie outside the ten trains and
  // cost 0 too, so a price of 0 alone does not tell that a train exists.
  const int prices[] = {0, 0, 5000, 10000, 15000, 20000, 30000, 45000, 60000, 100000, 150000, 0};
  for (int n = 0; n <= 11; ++n) EXPECT_EQ(GV::TrainPrice(n), prices[n]) << "train " << n;
  EXPECT_EQ(GV::TrainPrice(-3), 0);
  // The gates come every five levels from 6 to 46, and the three arrays run in parallel: level 6
  // needs 12 stars and 10000 coins, level 46 needs 92 stars and 350000 coins.
  const int gated[] = {6, 11, 16, 21, 26, 31, 36, 41, 46};
  const int stars[] = {12, 23, 33, 42, 52, 65, 73, 82, 92};
  const int coins[] = {10000, 25000, 50000, 100000, 150000, 200000, 250000, 300000, 350000};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(GV::IsGatedLevel(gated[i]));
    EXPECT_EQ(GV::RequiredStarsForLevel(gated[i]), stars[i]);
    EXPECT_EQ(GV::RequiredCoinsForLevel(gated[i]), coins[i]);
  }
  // Levels 1, 51 and 56 fit the step of five but lie outside the gated range, so a plain remainder
  // test would wrongly gate them. An ungated level asks for 0 stars and 0 coins.
  for (int level : {0, 1, 5, 7, 45, 47, 50, 51, 56}) {
    EXPECT_FALSE(GV::IsGatedLevel(level)) << level;
    EXPECT_EQ(GV::RequiredStarsForLevel(level), 0);
    EXPECT_EQ(GV::RequiredCoinsForLevel(level), 0);
  }
}

template <class E>
std::vector<int> Values(std::initializer_list<E> members) {
  // Turns the members into plain numbers, so that a whole enum is compared in one expectation and
  // a failure prints both lists.
  std::vector<int> out;
  for (E m : members) out.push_back(static_cast<int>(m));
  return out;
}

TEST(GameEnumsTest, MembersHaveTheirFixedValues) {
  using G = eGAME_STATE;
  // The numbers are fixed by hand here, so inserting or moving a member in the middle fails the
  // test instead of quietly shifting the ones after it.
  EXPECT_EQ(Values({G::InitialDelay, G::GamePlay, G::LevelComplete, G::LevelFailed, G::Pause, G::Station, G::Crash,
                    G::Instruction, G::ExitPopUp, G::Share, G::ShareTrain, G::Rate, G::None}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  using S = eCURRENT_SCENE;
  // GamePlay is 3, the value the current scene starts with.
  EXPECT_EQ(Values({S::Menu, S::TrainSelection, S::LevelSelection, S::GamePlay}), (std::vector<int>{0, 1, 2, 3}));
  using M = eMENU_STATE;
  // The numbering has gaps, with nothing listed at 2, 3, 10 or 11, so members cannot be counted
  // off from zero; TrainSelection is 4, not 2.
  EXPECT_EQ(Values({M::Menu, M::Settings, M::TrainSelection, M::LevelSelection, M::InititalAniamtion, M::ExitPopUp,
                    M::Share, M::Rate, M::Sharepop, M::updatepop}),
            (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 9, 12, 13}));
  using C = e_CAMERA_MODE;
  // Numbers do not follow the names: BridgeView_1 is 7 but BridgeView_2 is 10, with two other
  // views between them. FreeHandView is 2, the mode the record starts with.
  EXPECT_EQ(Values({C::None, C::InitialView, C::FreeHandView, C::DriverView, C::StationView, C::CrashView,
                    C::LevelCompleteView, C::BridgeView_1, C::TrainFullView, C::FrontView, C::BridgeView_2,
                    C::BridgeView_3, C::SmoothFollow1, C::smoothfollow2, C::smoothfollow3, C::smoothfollow4,
                    C::smoothfollow5, C::smoothfollow6}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  using T = eTRIGGER_STATE;
  EXPECT_EQ(Values({T::None, T::SpeedLimiter, T::Horn, T::HornGateClose, T::DirectionChangeEnable, T::StationStop,
                    T::DirectionChangeDisable, T::AITrainStart, T::AICarStart, T::TrainSignalAlert,
                    T::TrainSignalAlertExit, T::LeftTrainStationTrigger, T::RightTrainStationTrigger,
                    T::StaticCameraEntry, T::StaticCameraExit, T::AICurveTrigger}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  using L = e_TRAIN_SIGNAL;
  EXPECT_EQ(Values({L::Red, L::Green, L::Yellow}), (std::vector<int>{0, 1, 2}));
  using I = e_INSTRUCTION_STATE;
  // CameraFreeHandMode is 4, which is where the instruction sub-state starts, while the main
  // instruction state starts at 0, NoInstruction.
  EXPECT_EQ(Values({I::NoInstruction, I::Accelration, I::Break, I::CameraButton, I::CameraFreeHandMode,
                    I::CameraDriverMode, I::Horn, I::ChangeDirection_Left, I::ChangeDirection_Right, I::Speed,
                    I::XpPoints, I::TimeForLevels, I::SpeedLimit, I::ChangeDirection, I::Signals}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  using R = e_INSTRUCTION_TRIGGER;
  // The empty value comes last here, as 6, and not first as in other enums. The trigger field
  // therefore starts at 6, and a zeroed one would mean SpeedTrigger.
  EXPECT_EQ(Values({R::SpeedTrigger, R::ChangeDirectionLeft_Trigger, R::ChangeDirectionRight_Trigger, R::HornTrigger,
                    R::StationStopTrigger, R::AITrainSignalTrigger, R::NoTrigger}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  using D = eDIRECTION_TO_CHANGE;
  EXPECT_EQ(Values({D::None, D::Left, D::Right}), (std::vector<int>{0, 1, 2}));
  using P = e_POPUP_STATE;
  // The values jump from 2 to 5, so None is 6 although it is the fifth member.
  EXPECT_EQ(Values({P::Levels, P::LevelDetails, P::UnlockUsingStarsPopUp, P::ratepop, P::None}),
            (std::vector<int>{0, 1, 2, 5, 6}));
  EXPECT_EQ(ToString(eGAME_STATE::LevelFailed), "LevelFailed");
  EXPECT_EQ(ToString(e_CAMERA_MODE::smoothfollow6), "smoothfollow6");
  // A number without a member still gives a printable name.
  EXPECT_EQ(ToString(static_cast<eGAME_STATE>(99)), "Unknown");
}

}  // namespace

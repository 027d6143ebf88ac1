/*
 * Holds the one copy of the state that menus, level runs and saving share, next to the constants
 * they are measured against. The changeable members are plain statics that any code may write, and
 * the values given here are the ones RunState::Reset puts back. The string constants are mostly
 * keys into the engine's settings store, through which SavedProgress reads and writes stars, coins
 * and unlocks.
 */
#pragma once
#include <array>
#include <string>

#include "core/GameEnums.h"

// The process-wide game state: the run state, kept across scene loads for the life of the
// process (tracked by RunState), then the game's fixed tables and the names of the saved keys.
class GlobalVariables {
 public:
  static inline eGAME_STATE mGameState = eGAME_STATE::InitialDelay;
  static inline eCURRENT_SCENE mCurrentScene = eCURRENT_SCENE::GamePlay;
  static inline e_CAMERA_MODE mCameraMode = e_CAMERA_MODE::FreeHandView;
  static inline eMENU_STATE mMenuState = eMENU_STATE::Menu;
  static inline e_INSTRUCTION_TRIGGER mInsTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;
  static inline e_INSTRUCTION_STATE mInsState = e_INSTRUCTION_STATE::NoInstruction;
  static inline e_INSTRUCTION_STATE mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
  static inline std::string sSceneToBeLoaded = "MenuScene";
  static inline const std::string sSoundsString = "CheckForSounds";
  static constexpr int iVisibleLayer = 0;
  static constexpr int iInvisibleLayer = 31;
  // The spelling inside the quotes is the key itself. Changing it, here or in the other saved
  // keys, would leave existing players' values unread.
  static inline const std::string sTotalUnlockedLevels = "UnloackedLevelsCount";
  // Set by SavedProgress::SaveNextLevelToOpen to the current level plus one, at most iTotalLevels.
  static inline int iNextLevelToUnlock = 0;
  // Levels count from 1. SavedProgress::SaveLevelCompleted files its results under this number, so
  // it must still name the finished level at that point.
  static inline int iCurrentLevel = 1;
  static constexpr int iTotalLevels = 50;
  // Goes up by one with each successful SavedProgress::UnlockTrain. Train 1, open from the start,
  // is not added to it.
  static inline const std::string sTotalTrainsUnlocked = "UnlockedTrainCount";
  // The value under this key has one character per train, '1' for unlocked and '0' for locked,
  // with train 1 first.
  static inline const std::string sTrainsUnlockedString = "UnlockedTrainString";
  // Sets the length of the saved unlock string. TrainPrice has its own limit of 10 and its own
  // price list, so a new train means changing those too.
  static constexpr int iTotalTrainsAvalaiable = 10;
  static inline int i_CurrentTrainSelected = 0;
  static constexpr int iTrain1Cost = 0;
  static constexpr int iTrain2Cost = 5000;
  static constexpr int iTrain3Cost = 10000;
  static constexpr int iTrain4Cost = 15000;
  static constexpr int iTrain5Cost = 20000;
  static constexpr int iTrain6Cost = 30000;
  static constexpr int iTrain7Cost = 45000;
  static constexpr int iTrain8Cost = 60000;
  static constexpr int iTrain9Cost = 100000;
  static constexpr int iTrain10Cost = 150000;
  static inline const std::array<std::string, 2> shareunlocklevels = {"sharetrain1", "sharetrain2"};
  static inline const std::string sTotalCoinsAvaliable = "CoinsAvalaibleInGame";
  // Receives a copy of the coin balance whenever a level is completed.
  static inline const std::string sTotalScoreInGame = "GameScoreforLeaderboard";
  // A stored sum that SavedProgress::RecomputeTotalStars rebuilds from the per-level records.
  static inline const std::string sTotalStarsGained = "TotalStarsGainedInAllLevels";
  // Only a prefix: the level number is appended, so level 7 is saved under
  // "StarsGainedInEachLevel7".
  static inline const std::string sStarsGainedInEachLevel = "StarsGainedInEachLevel";
  // With at most 3 stars a level, the five levels before this gate can give 15, of which 12 are
  // needed.
  static constexpr int iRequiredStarsForLevel6 = 12;
  static constexpr int iRequiredStarsForLevel11 = 23;
  static constexpr int iRequiredStarsForLevel16 = 33;
  static constexpr int iRequiredStarsForLevel21 = 42;
  static constexpr int iRequiredStarsForLevel26 = 52;
  static constexpr int iRequiredStarsForLevel31 = 65;
  static constexpr int iRequiredStarsForLevel36 = 73;
  static constexpr int iRequiredStarsForLevel41 = 82;
  static constexpr int iRequiredStarsForLevel46 = 92;
  static constexpr int iRequiredCoinsForLevel6 = 10000;
  static constexpr int iRequiredCoinsForLevel11 = 25000;
  static constexpr int iRequiredCoinsForLevel16 = 50000;
  static constexpr int iRequiredCoinsForLevel21 = 100000;
  static constexpr int iRequiredCoinsForLevel26 = 150000;
  static constexpr int iRequiredCoinsForLevel31 = 200000;
  static constexpr int iRequiredCoinsForLevel36 = 250000;
  static constexpr int iRequiredCoinsForLevel41 = 300000;
  static constexpr int iRequiredCoinsForLevel46 = 350000;
  static inline const std::string _sRatingString = "DoneWithRating";
  static inline const std::string _sRatingCancel = "CanclRatingForCurrentGame";
  static inline const std::string TrainVersion = "tv1";
  static constexpr int iRateLevel1 = 3, iRateLevel2 = 7, iRateLevel3 = 13, iRateLevel4 = 17, iRateLevel5 = 22,
                    iRateLevel6 = 27, iRateLevel7 = 30, iRateLevel8 = 35;
  // Levels 7 and 35 are in both the rate and the share list.
  static constexpr int iShareLevel1 = 7, iShareLevel2 = 9, iShareLevel3 = 14, iShareLevel4 = 19, iShareLevel5 = 24,
                    iShareLevel6 = 29, iShareLevel7 = 34, iShareLevel8 = 35;
  static inline const std::string ConnectedFb = "ConnectedFb";
  static inline const std::string popupRaised = "popupRaised";

  // Coin price of train n (1-10); any other number costs 0.
  static int TrainPrice(int trainNumber);
  // Gated levels (6, 11, ..., 46): stars needed and coins to pay; 0 for other levels.
  static int RequiredStarsForLevel(int level);
  static int RequiredCoinsForLevel(int level);
  static bool IsGatedLevel(int level);
};

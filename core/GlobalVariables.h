#pragma once
#include <array>
#include <string>

#include "core/GameEnums.h"

// The process-wide game state: set once, kept across scene loads for the life of the process.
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
  static inline std::string sSoundsString = "CheckForSounds";
  static inline int iVisibleLayer = 0;
  static inline int iInvisibleLayer = 31;
  static inline std::string sTotalUnlockedLevels = "UnloackedLevelsCount";
  static inline int iNextLevelToUnlock = 0;
  static inline int iCurrentLevel = 1;
  static inline int iTotalLevels = 50;
  static inline std::string sTotalTrainsUnlocked = "UnlockedTrainCount";
  static inline std::string sTrainsUnlockedString = "UnlockedTrainString";
  static inline int iTotalTrainsAvalaiable = 10;
  static inline int i_CurrentTrainSelected = 0;
  static inline int iTrain1Cost = 0;
  static inline int iTrain2Cost = 5000;
  static inline int iTrain3Cost = 10000;
  static inline int iTrain4Cost = 15000;
  static inline int iTrain5Cost = 20000;
  static inline int iTrain6Cost = 30000;
  static inline int iTrain7Cost = 45000;
  static inline int iTrain8Cost = 60000;
  static inline int iTrain9Cost = 100000;
  static inline int iTrain10Cost = 150000;
  static inline std::array<std::string, 2> shareunlocklevels = {"sharetrain1", "sharetrain2"};
  static inline std::string sTotalCoinsAvaliable = "CoinsAvalaibleInGame";
  static inline std::string sTotalScoreInGame = "GameScoreforLeaderboard";
  static inline std::string sTotalStarsGained = "TotalStarsGainedInAllLevels";
  static inline std::string sStarsGainedInEachLevel = "StarsGainedInEachLevel";
  static inline int iRequiredStarsForLevel6 = 12;
  static inline int iRequiredStarsForLevel11 = 23;
  static inline int iRequiredStarsForLevel16 = 33;
  static inline int iRequiredStarsForLevel21 = 42;
  static inline int iRequiredStarsForLevel26 = 52;
  static inline int iRequiredStarsForLevel31 = 65;
  static inline int iRequiredStarsForLevel36 = 73;
  static inline int iRequiredStarsForLevel41 = 82;
  static inline int iRequiredStarsForLevel46 = 92;
  static inline int iRequiredCoinsForLevel6 = 10000;
  static inline int iRequiredCoinsForLevel11 = 25000;
  static inline int iRequiredCoinsForLevel16 = 50000;
  static inline int iRequiredCoinsForLevel21 = 100000;
  static inline int iRequiredCoinsForLevel26 = 150000;
  static inline int iRequiredCoinsForLevel31 = 200000;
  static inline int iRequiredCoinsForLevel36 = 250000;
  static inline int iRequiredCoinsForLevel41 = 300000;
  static inline int iRequiredCoinsForLevel46 = 350000;
  static inline std::string _sRatingString = "DoneWithRating";
  static inline std::string _sRatingCancel = "CanclRatingForCurrentGame";
  static inline std::string TrainVersion = "tv1";
  static inline int iRateLevel1 = 3, iRateLevel2 = 7, iRateLevel3 = 13, iRateLevel4 = 17, iRateLevel5 = 22,
                    iRateLevel6 = 27, iRateLevel7 = 30, iRateLevel8 = 35;
  static inline int iShareLevel1 = 7, iShareLevel2 = 9, iShareLevel3 = 14, iShareLevel4 = 19, iShareLevel5 = 24,
                    iShareLevel6 = 29, iShareLevel7 = 34, iShareLevel8 = 35;
  static inline std::string ConnectedFb = "ConnectedFb";
  static inline std::string popupRaised = "popupRaised";

  // Puts the run-state fields (state, scene, camera, tutorial, level, train, scene to load)
  // back to their values at process start; the tables and key names never change.
  static void ResetToInitialValues();

  // Coin price of train n (1-10); any other number costs 0.
  static int TrainPrice(int trainNumber);
  // Gated levels (6, 11, ..., 46): stars needed and coins to pay; 0 for other levels.
  static int RequiredStarsForLevel(int level);
  static int RequiredCoinsForLevel(int level);
  static bool IsGatedLevel(int level);
};

/*
 * Names the states, camera views, triggers and popups that the game's code passes around as scoped
 * enums, with ToString overloads for four of them. Each enumerator has its number written out, so
 * adding or moving a name leaves the other numbers alone. A new name needs a number that is still
 * free in its enum.
 */
#pragma once
// The game's shared enumerations; values are part of saved state and scene content.
#include <string_view>

enum class eGAME_STATE {
  InitialDelay = 0,
  GamePlay = 1,
  LevelComplete = 2,
  LevelFailed = 3,
  Pause = 4,
  Station = 5,
  Crash = 6,
  Instruction = 7,
  ExitPopUp = 8,
  Share = 9,
  ShareTrain = 10,
  Rate = 11,
  None = 12,
};

// Not interchangeable with eMENU_STATE by a cast: TrainSelection is 1 here and 4 there.
enum class eCURRENT_SCENE { Menu = 0, TrainSelection = 1, LevelSelection = 2, GamePlay = 3 };

// Numbers 2, 3, 10 and 11 have no name, so a table indexed by value needs 14 slots for these 10
// states.
enum class eMENU_STATE {
  Menu = 0,
  Settings = 1,
  TrainSelection = 4,
  LevelSelection = 5,
  InititalAniamtion = 6,
  ExitPopUp = 7,
  Share = 8,
  Rate = 9,
  Sharepop = 12,
  updatepop = 13,
};

// The bridge views are 7, 10 and 11, so a range test for them would also catch 8 and 9.
enum class e_CAMERA_MODE {
  None = 0,
  InitialView = 1,
  FreeHandView = 2,
  DriverView = 3,
  StationView = 4,
  CrashView = 5,
  LevelCompleteView = 6,
  BridgeView_1 = 7,
  TrainFullView = 8,
  FrontView = 9,
  BridgeView_2 = 10,
  BridgeView_3 = 11,
  SmoothFollow1 = 12,
  smoothfollow2 = 13,
  smoothfollow3 = 14,
  smoothfollow4 = 15,
  smoothfollow5 = 16,
  smoothfollow6 = 17,
};

enum class eTRIGGER_STATE {
  None = 0,
  SpeedLimiter = 1,
  Horn = 2,
  HornGateClose = 3,
  DirectionChangeEnable = 4,
  StationStop = 5,
  DirectionChangeDisable = 6,
  AITrainStart = 7,
  AICarStart = 8,
  TrainSignalAlert = 9,
  TrainSignalAlertExit = 10,
  LeftTrainStationTrigger = 11,
  RightTrainStationTrigger = 12,
  StaticCameraEntry = 13,
  StaticCameraExit = 14,
  AICurveTrigger = 15,
};

enum class e_TRAIN_SIGNAL { Red = 0, Green = 1, Yellow = 2 };

enum class e_INSTRUCTION_STATE {
  NoInstruction = 0,
  Accelration = 1,
  Break = 2,
  CameraButton = 3,
  CameraFreeHandMode = 4,
  CameraDriverMode = 5,
  Horn = 6,
  ChangeDirection_Left = 7,
  ChangeDirection_Right = 8,
  Speed = 9,
  XpPoints = 10,
  TimeForLevels = 11,
  SpeedLimit = 12,
  ChangeDirection = 13,
  Signals = 14,
  Reverse = 15,  // stop past the switch, reverse and throw it into the siding
};

// A zeroed value means SpeedTrigger; the neutral NoTrigger is 6.
enum class e_INSTRUCTION_TRIGGER {
  SpeedTrigger = 0,
  ChangeDirectionLeft_Trigger = 1,
  ChangeDirectionRight_Trigger = 2,
  HornTrigger = 3,
  StationStopTrigger = 4,
  AITrainSignalTrigger = 5,
  NoTrigger = 6,
  ReverseTrigger = 7,
};

enum class eDIRECTION_TO_CHANGE { None = 0, Left = 1, Right = 2 };

enum class e_POPUP_STATE { Levels = 0, LevelDetails = 1, UnlockUsingStarsPopUp = 2, ratepop = 5, None = 6 };

// Member names, for logs and the headless summary.
std::string_view ToString(eGAME_STATE state);
std::string_view ToString(e_CAMERA_MODE mode);
std::string_view ToString(eMENU_STATE state);
std::string_view ToString(e_POPUP_STATE state);

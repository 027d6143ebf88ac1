#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/Transform.h>
#include <engine/physics/Collider.h>
#include <engine/render/Sprite.h>

#include "camera/CameraRigListener.h"
#include "core/ButtonAnims.h"
#include "core/ButtonClickHandler.h"
#include "core/GameEnums.h"
#include "level/run/StationCharacters.h"
#include "level/run/StopBonus.h"
#include "services/bridge/BackKeyEntry.h"
#include "train/TrainDriver.h"

class LevelData;
class StarsReveal;
class TrainMovementScript;
struct TrainControls;
namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// Runs one level of a theme scene: the face that the scene, the train, the camera rig and the
// track see. It holds the run's fields and the driving controls; the work is done by its
// collaborators in this folder (head-up display, train, stations, scoring, results, popups,
// offers, tutorial, cameras, buttons, scene exits), and every change of the run's state goes
// through LevelRun.
class GamePlayManager : public engine::Component,
                        public ButtonClickHandler,
                        public TrainDriver,
                        public CameraRigListener {
  ENGINE_COMPONENT(GamePlayManager)
 public:
  static inline engine::Ref<GamePlayManager> Instance;
  // Engine-sound state; kept across levels of a process.
  static inline bool goingSlow = false, goingSpeed = false, crowdSnd = false;
  // The exit popup was opened while driving.
  static inline bool InPlayArea = false;
  // A tutorial hint is on screen.
  static inline bool IsInstructionAvlaiable = false;
  // The theme scene being played: the scene a level run last started in. Retry loads it again.
  static inline std::string sPlayingTheme;

  // Set in the scene.
  engine::Color _cColorForNormalText{1, 1, 1, 1};
  engine::Color _cColorForWaringText{1, 0, 0, 1};
  std::vector<engine::Ref<engine::Object>> _DiffTrains;
  std::vector<engine::Ref<engine::Collider>> _StationTrigger;
  std::vector<engine::Ref<engine::Object>> _StationRoadBlocker;
  std::vector<StationCharacters> _StationCharacters;
  std::vector<std::shared_ptr<engine::Sprite>> _SoundImgs;  // [0] sound on, [1] muted
  ENGINE_REFLECT(("_cColorForNormalText", _cColorForNormalText), ("_cColorForWaringText", _cColorForWaringText),
                 ("_DiffTrains", _DiffTrains), ("_StationTrigger", _StationTrigger),
                 ("_StationRoadBlocker", _StationRoadBlocker), ("_StationCharacters", _StationCharacters),
                 ("_SoundImgs", _SoundImgs))

  // Driving input. The throttle demand and the brake are the live train's (see f_DiffInSpeed()).
  engine::Ref<engine::Text> _gSpeed, _WarningText, _SpeedLimitText;
  engine::Ref<engine::Slider> _gAccelSlider, _gDirectionChangeSlider;
  float OnWarningTextYPosition = 0.0f;
  bool mb_HornEnabled = false;
  eDIRECTION_TO_CHANGE mDirectionToChange = eDIRECTION_TO_CHANGE::None;
  engine::Ref<engine::Object> PathChanger_obj;
  bool isLightsOn = false;

  // Level data.
  engine::Ref<LevelData> _scrLevelData;
  engine::Ref<engine::Transform> _trainPos;
  engine::Ref<engine::Object> _CurrentTrainObject;

  // Camera.
  int iCameraCurrentView = 0;
  bool isStaticCamera = false;
  int cameraOldTag = 0;

  // Stations.
  bool mb_IsStationLeftSide = true;
  int _iStationNo = 0;

  // Scoring.
  StopBonus stopBonus;
  int coinsColledted = 0;
  float mf_TimerToCalculateXP = 0.0f;
  float mf_TimerTargetToCalculateXP = 1.0f;
  int mi_XPPoint = 0;
  engine::Ref<engine::Text> _XPText;
  int requiredXP1 = 0, requiredXP2 = 0, requiredXP3 = 0;
  int unlockedStars = 0;
  int previousStarsCount = 0;
  engine::Ref<engine::Image> _star1, _star2, _star3;

  // Popups.
  engine::Ref<engine::Text> _rateText;
  engine::Ref<engine::Image> _SoundBtn;
  engine::Ref<ButtonAnims> _LevelComplete, _LevelFailed, _Pause, _ExitPopUp, _RatePopUp, _SharePopUp, _ShareTrainPopUp;
  engine::Ref<engine::Transform> _GamePlayUI;
  engine::Ref<engine::Image> _LC_S1, _LC_S2, _LC_S3;
  engine::Ref<engine::Text> _LC_Rewards, _LC_XP, _LC_XP1, _LC_XP2, _LC_XP3, _LC_LevelNo, _LF_LevelNo, _LF_Title;
  // The level-complete popup's star row, when the scene gives it one: the stars come in one by one.
  engine::Ref<StarsReveal> _LC_StarsReveal;
  bool mb_isCrashed = false;
  engine::Ref<engine::Text> _PauseLevelNo;
  eGAME_STATE _ExitState = eGAME_STATE::Pause;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  bool CallMethod(std::string_view m) override;

  // Show / hide a popup or the head-up display by its canvas.
  static void SetVisibleLayer(engine::Transform* t);
  static void SetInviisbleLayer(engine::Transform* t);

  // Tutorial bookkeeping (the overlay draws itself from mInsState).
  void ChangeInstructionState(e_INSTRUCTION_STATE state);
  void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) override;

  // The camera rig's fly-in.
  void OnFlyByLastView() override;
  void StartGamePlayAfterInitialCameraPos() override;

  // Camera views (tags 0 free, 1 driver, 2 station, 3 whole train, 10 crash).
  void OnChangeCameraButtonClick();
  void SetCameraBasedOnTag(int tag);
  void OnStaticCameraEntry(engine::Transform* _transform, e_CAMERA_MODE cammode) override;
  void OnStaticCameraExit() override;

  // The live train's controls as the level works them: the train holds the values, and
  // without a train nothing is kept (the readers see 0 and false).
  float f_DiffInSpeed() const;
  void f_DiffInSpeed(float demand);
  bool mb_IsBreak() const;
  void mb_IsBreak(bool held);

  // Driving controls and read-outs.
  void OnAccelSliderClick();
  void OnDirectionChnageSliderClick();
  void OnHornClick();
  void SetSpeedLimit(int limit) override;
  void OnResetHornBool(bool enable) override;
  void OnSignalBroke() override;
  void ResetDirectionChangeValue(int direction) override;
  // A way off the line as the driver sees it, and back: left and right swap while the train
  // is set to reverse, for the driver then looks back along the line.
  eDIRECTION_TO_CHANGE AsTheDriverSees(eDIRECTION_TO_CHANGE way) const;
  void SetWarningText(const std::string& text, const engine::Color& color, float delay);

  // Stations, results and scoring.
  void OnStationStop() override;
  void OnLevelCompleted();
  void OnLevelFailed();
  void calculateStarsCountInUpdate();
  // The passengers of the station reached and its platform side.
  void OnStationReacheStartAniamtion();
  void DeleteCharactersAfterDelay();

  // What the train and the camera rig ask of the run, and the rest of what the track tells.
  eGAME_STATE State() const override;
  bool StationOnLeft() const override { return mb_IsStationLeftSide; }
  void SetStationSide(bool left) override { mb_IsStationLeftSide = left; }
  void SetSwitchAhead(engine::Object* switchObject) override { PathChanger_obj = switchObject; }
  void OnCrash() override;

  // The train's speed value, 0 without a train.
  float TrainSpeed() const;

  // Button names from the click dispatch.
  void OnButtonClick(const std::string& name) override;
  void OnPauseClick();

  // The exit popup, opened from driving or over a result popup.
  void OnShowExitPopUp(eGAME_STATE from);
  void CloseExit();
  void OnPlayOnClick();
  void ShowFailRef();

  // The offers after a completed level: share, share to unlock a train, rate.
  void CheckForRateOrSharePopUp();
  void OnShowSharePopUp();
  void OnShowShareTrainPopUp();
  void OnShowRatePopUp();
  void OnLaterClick();
  void Shareandunlocktrains();

  // The object name of the popup on screen, or empty.
  std::string OpenPopUp() const;

 private:
  void SetUpData();

  // Every frame, in this order.
  void UpdatedSpeed();
  void TouchHandler();
  void OnUpdatedXPValues();
  void OnDirectionChangeSlider();

  // Reached later by name (see CallMethod).
  void ClearWarningText();
  void CheckForLevelComplete();
  void GoAheadForNextStation();
  void FillLevelCompletePopUp();
  void ShowLevelFailedPopUp();
  void AfterLevelFailedPopUp();
  void EnterDelayedState();
  void StopTimeForExitPopUp();

  void EnablePausePopUp();
  // The live train's controls; null while there is no train.
  TrainControls* Controls() const;

  engine::Event<>::Id brakeSoundSubscription_ = 0;

  BackKeyEntry back_;
};

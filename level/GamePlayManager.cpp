/*
 * Runs one level, from placing the train to leaving for another scene. Start finds the scene's
 * objects by name and makes this object the train's driver and the camera's listener; Update then
 * handles speed sounds, cab input, XP and track switches each frame. Station stops, failures and
 * popups move the shared GlobalVariables::mGameState, and OnButtonClick reads it to decide which
 * buttons count. Steps that must wait are queued by name with Invoke, and _ExitState holds the
 * state such a step or a closing popup should go to. A completed level is saved before its results
 * are filled in.
 */
#include "level/GamePlayManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/physics/Collider.h>
#include <engine/render/Sprite.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "behaviours/CountUpText.h"
#include "behaviours/StarsReveal.h"
#include "camera/CameraSmoothFollowWithRotation.h"
#include "camera/SmoothFollowCs.h"
#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/Saturating.h"
#include "core/SavedProgress.h"
#include "sound/SoundController.h"
#include "level/GameTimerHandler.h"
#include "level/InstructionHandler.h"
#include "level/LevelData.h"
#include "level/LevelEnabler.h"
#include "level/Levelcomplete_Action.h"
#include "level/TrainCab.h"
#include "services/ExitPopUpHost.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "track/TrackChangeHandler.h"
#include "train/CharacterAnimSelector.h"
#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(GamePlayManager);
RAILRUN_RUN_STATE(Scene, GamePlayManager::Instance);
RAILRUN_RUN_STATE(Process, GamePlayManager::goingSlow, GamePlayManager::goingSpeed, GamePlayManager::crowdSnd,
                  GamePlayManager::InPlayArea, GamePlayManager::IsInstructionAvlaiable,
                  GamePlayManager::sPlayingTheme);

namespace {
const engine::Color kWarningWhite{1, 1, 1, 1};
const engine::Color kWarningRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const std::string kBackKeyButton = "BackKeyButton";
// Seconds from the level-complete popup to an offer over it: time to read the result first.
constexpr float kOfferDelay = 2.5f;
// The coins count up a little after the XP, while the stars are still coming in.
constexpr float kCoinsCountDelay = 0.4f;

// The camera mode a view tag stands for; other tags leave the mode alone.
std::optional<e_CAMERA_MODE> ModeForTag(int tag) {
  // Tags 0 to 3 are the round the camera button walks through; 10 lies outside it and is used when
  // a run fails.
  switch (tag) {
    case 0: return e_CAMERA_MODE::FreeHandView;
    case 1: return e_CAMERA_MODE::DriverView;
    case 2: return e_CAMERA_MODE::StationView;
    case 3: return e_CAMERA_MODE::TrainFullView;
    case 10: return e_CAMERA_MODE::CrashView;
    default: return std::nullopt;
  }
}

// The rig is passed no mode, so GlobalVariables::mCameraMode has to be set before this call.
void ApplyCameraMode() {
  if (auto* rig = CameraSmoothFollowWithRotation::Instance.get()) rig->SetTargetForCameraToFollow();
}

// Without a precision, to_chars writes the fewest digits that read back as the same float: 40
// shows as "40" and 12.5 as "12.5", with no trailing zeros.
std::string Shortest(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// A missing text is passed over, so callers can hand in whatever a failed lookup left them.
void SetText(engine::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

// A results number: counted up when the text counts, else written at once.
void ShowResult(engine::Text* text, int value, float delay) {
  if (!text) return;
  if (auto* count = text->gameObject().GetComponent<CountUpText>())
    count->CountTo(value, delay);
  else
    text->text = std::to_string(value);
}

void ShowImage(engine::Image* image, bool shown) {
  if (image) image->setEnabled(shown);
}

// The live train, which the run drives; none before it is placed or after it is gone.
TrainMovementScript* Drive() { return TrainMovementScript::Instance.get(); }

// Gives null both for an index outside the list and for an empty reference, so one test at the
// caller covers a station that lacks its trigger or blocker.
template <class T>
T* At(std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// The services' exit call closes the exit popup of whichever run is on.
class RunExitHost : public ExitPopUpHost {
 public:
  bool InPlayArea() const override { return GamePlayManager::InPlayArea; }
  void CloseExitPopUp() override {
    if (GamePlayManager* run = GamePlayManager::Instance.get()) run->CloseExit();
  }
};
// One static host serves every run. It looks up Instance at the time of the call and holds no run
// itself, so it can outlive each of them.
RunExitHost exitHost;

void CallServices(eBUTTON_CALL_STATE request, eADS_STATE ads = eADS_STATE::None) {
  ExternalInterfaceHandler::Instance().OnExternalCallFromGame(request, {}, {}, eACHIEVEMENTS_STATE::None, ads);
}

// The remote configuration, once the services have one.
const BaseData* Configuration() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // Points into the handler itself: use it at once and do not keep it across frames.
  return config ? &config->BaseData : nullptr;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Leaves for `destination` through the loading scene. A scene not in the build is logged
// and the player stays where they are, so the popup that asked still works.
bool LeaveFor(const std::string& destination) {
  // Tested before the time scale and the destination are touched, so a refused departure leaves a
  // paused level paused.
  if (!engine::SceneManager::Exists(destination)) {
    engine::Log::Error("The scene \"" + destination + "\" is not in the build; staying in the level");
    return false;
  }
  // A popup may have set the time scale to 0; the next scene must not begin frozen.
  engine::Time::setTimeScale(1.0f);
  GlobalVariables::sSceneToBeLoaded = destination;
  if (!engine::SceneManager::Exists("LoadingScene")) {
    engine::Log::Info("The scene \"LoadingScene\" is not in the build; loading \"" + destination + "\" at once");
    engine::SceneManager::LoadScene(destination);
    return true;
  }
  engine::SceneManager::LoadScene("LoadingScene");
  return true;
}
}  // namespace

void GamePlayManager::Awake() {
  Instance = this;
  ClickEventManager::RegisterController(eCURRENT_SCENE::GamePlay, *this);
  // Makes UpdatedSpeed believe the train was last heard going fast. At a speed from 1 to 49 the
  // slow sound then starts afresh after the brake sound, and at a standstill the idle sound plays.
  // The flags are static, so the callback needs no pointer to this run.
  brakeSoundSubscription_ = SoundController::brakeSoundStarted().Add([] {
    goingSlow = false;
    goingSpeed = true;
    crowdSnd = true;
  });
}

void GamePlayManager::OnDestroy() {
  ClickEventManager::UnregisterController(eCURRENT_SCENE::GamePlay, *this);
  SoundController::brakeSoundStarted().Remove(brakeSoundSubscription_);
  // The train and the camera may outlive this run for a moment; they must not call into it.
  if (TrainMovementScript* drive = Drive(); drive && drive->driver() == this) drive->SetDriver(nullptr);
  if (auto* rig = CameraSmoothFollowWithRotation::Instance.get()) rig->SetListener(nullptr);
  // Takes out only this file's own host; if another one has been put in since, it stays.
  if (ExternalInterfaceHandler::exitPopUpHost == &exitHost) ExternalInterfaceHandler::exitPopUpHost = nullptr;
  // A popup that stopped time does not keep it stopped in the next scene.
  engine::Time::setTimeScale(1.0f);
}

// Each name given to Invoke in this class also stands in this table. The names are plain strings,
// so renaming a method means changing the table and its Invoke calls by hand; the compiler does
// not notice a mismatch.
bool GamePlayManager::CallMethod(std::string_view m) {
  return Dispatch<GamePlayManager>(m, {{"OnAccelSliderClick", &GamePlayManager::OnAccelSliderClick},
                                       {"OnDirectionChnageSliderClick", &GamePlayManager::OnDirectionChnageSliderClick},
                                       {"OnPauseClick", &GamePlayManager::OnPauseClick},
                                       {"OnStaticCameraExit", &GamePlayManager::OnStaticCameraExit},
                                       {"ClearWarningText", &GamePlayManager::ClearWarningText},
                                       {"CheckForLevelComplete", &GamePlayManager::CheckForLevelComplete},
                                       {"GoAheadForNextStation", &GamePlayManager::GoAheadForNextStation},
                                       {"FillLevelCompletePopUp", &GamePlayManager::FillLevelCompletePopUp},
                                       {"ShowLevelFailedPopUp", &GamePlayManager::ShowLevelFailedPopUp},
                                       {"AfterLevelFailedPopUp", &GamePlayManager::AfterLevelFailedPopUp},
                                       {"EnterDelayedState", &GamePlayManager::EnterDelayedState},
                                       {"StopTimeForExitPopUp", &GamePlayManager::StopTimeForExitPopUp},
                                       {"CheckForRateOrSharePopUp", &GamePlayManager::CheckForRateOrSharePopUp},
                                       {"OnShowRatePopUp", &GamePlayManager::OnShowRatePopUp},
                                       {"OnLaterClick", &GamePlayManager::OnLaterClick},
                                       {"Shareandunlocktrains", &GamePlayManager::Shareandunlocktrains}});
}

// ---- start-up ---------------------------------------------------------------------

template <class T>
engine::Ref<T> GamePlayManager::FindOnObject(std::string_view name) const {
  // A missing object, or one without the wanted component, is logged by name and gives an empty
  // reference. One gap in a scene then costs one control and not the whole start, but every user
  // of the result must test it.
  engine::Object* obj = engine::Object::Find(name);
  T* found = nullptr;
  if constexpr (std::is_same_v<T, engine::Transform>) {
    if (obj) found = &obj->transform();
  } else {
    if (obj) found = obj->GetComponent<T>();
  }
  if (!found) engine::Log::Error("GamePlayManager: the scene has no \"" + std::string(name) + "\"");
  return engine::Ref<T>(found);
}

void GamePlayManager::Start() {
  if (auto* rig = CameraSmoothFollowWithRotation::Instance.get()) rig->SetListener(this);
  // RetryLevel loads this scene again by name.
  sPlayingTheme = engine::SceneManager::GetActiveScene().name;
  ExternalInterfaceHandler::exitPopUpHost = &exitHost;
  if (PluginManager* services = PluginManager::Instance.get()) services->RequestInterstitial();
  IsInstructionAvlaiable = false;
  // Needed before SetUpData, which places the train at this spot.
  _trainPos = FindOnObject<engine::Transform>("TrainPos");
  ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
  SetUpData();
  // Comes after SetUpData because the throttle belongs to the train placed there; with no train
  // the write is lost.
  f_DiffInSpeed(0.0f);
  SetText(_WarningText.get(), "");
  if (auto* sound = SoundController::Instance.get()) sound->playTrainCrowd();
  CallServices(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::GamePlay);
}

void GamePlayManager::SetUpData() {
  using engine::Image;
  using engine::Text;
  _gAccelSlider = FindOnObject<engine::Slider>("Accelerometer");
  _gDirectionChangeSlider = FindOnObject<engine::Slider>("DirectionChangeSlider");
  _WarningText = FindOnObject<Text>("WarningText");
  _gSpeed = FindOnObject<Text>("SpeedText");
  _SpeedLimitText = FindOnObject<Text>("MaxSpeedText");
  _XPText = FindOnObject<Text>("XPGained");
  _SoundBtn = FindOnObject<Image>("Sound");
  _rateText = FindOnObject<Text>("RateText");
  _GamePlayUI = FindOnObject<engine::Transform>("GamePlayUICanvas");
  _LevelComplete = FindOnObject<ButtonAnims>("LevelComplete");
  _LevelFailed = FindOnObject<ButtonAnims>("LevelFailed");
  _Pause = FindOnObject<ButtonAnims>("PausePopUp");
  _ExitPopUp = FindOnObject<ButtonAnims>("ExitCanvas");
  _RatePopUp = FindOnObject<ButtonAnims>("RateCanvas");
  _SharePopUp = FindOnObject<ButtonAnims>("ShareCanvas");
  _ShareTrainPopUp = FindOnObject<ButtonAnims>("oneTimeShareCanvas");
  _star1 = FindOnObject<Image>("Star1");
  _star2 = FindOnObject<Image>("Star2");
  _star3 = FindOnObject<Image>("Star3");
  _LC_S1 = FindOnObject<Image>("LC_Star1");
  _LC_S2 = FindOnObject<Image>("LC_Star2");
  _LC_S3 = FindOnObject<Image>("LC_Star3");
  _LC_XP1 = FindOnObject<Text>("LC_XP1");
  _LC_XP2 = FindOnObject<Text>("LC_XP2");
  _LC_XP3 = FindOnObject<Text>("LC_XP3");
  _LC_XP = FindOnObject<Text>("LC_XPEarned");
  _LC_Rewards = FindOnObject<Text>("LC_RewardEarned");
  _LC_LevelNo = FindOnObject<Text>("LC_LevleNo");
  // A popup without a StarsReveal is not logged, since FillLevelCompletePopUp then pops the stars
  // in with a tween.
  if (_LevelComplete) _LC_StarsReveal = _LevelComplete->gameObject().GetComponentInChildren<StarsReveal>(true);
  _LF_LevelNo = FindOnObject<Text>("LF_LevelNo");
  _LF_Title = FindOnObject<Text>("LF_Title");
  _PauseLevelNo = FindOnObject<Text>("CurrentLevel");
  SetStarImages(0, _LC_S1.get(), _LC_S2.get(), _LC_S3.get());
  for (Text* t : {_LC_XP1.get(), _LC_XP2.get(), _LC_XP3.get(), _LC_XP.get(), _LC_Rewards.get()}) SetText(t, "");

  _scrLevelData = FindOnObject<LevelData>("LevelData");
  if (_scrLevelData) {
    // The level played is the one the scene's data names, whatever iCurrentLevel held on arrival.
    // SaveLevelCompleted is passed no level, so this has to be right before the run ends.
    GlobalVariables::iCurrentLevel = _scrLevelData->mi_Level;
    requiredXP1 = _scrLevelData->mi_XPRequired1;
    requiredXP2 = _scrLevelData->mi_XPRequired2;
    requiredXP3 = _scrLevelData->mi_XPRequired3;
  }
  StartLegTimer();

  int train = GlobalVariables::i_CurrentTrainSelected;
  // The range is tested before the list is indexed. With five templates a selection of 7 or -1 is
  // logged and becomes 0, and so does a selection whose entry is empty.
  if (train < 0 || train >= static_cast<int>(_DiffTrains.size()) || !_DiffTrains[static_cast<size_t>(train)]) {
    engine::Log::Error("GamePlayManager: no train template " + std::to_string(train) + "; placing the first one");
    train = 0;
  }
  // At also covers an empty list or an empty first entry: no train is placed, and the methods that
  // use Drive() do nothing or report 0.
  if (engine::Object* tmpl = At(_DiffTrains, train)) {
    // Without a TrainPos the train is placed at the origin, unrotated.
    const engine::Vector3 pos = _trainPos ? _trainPos->position() : engine::Vector3(0.0f);
    const engine::Quaternion rot = _trainPos ? _trainPos->rotation() : engine::math::Identity();
    _CurrentTrainObject = &engine::Object::Instantiate(*tmpl, pos, rot);
  }
  // Has to follow Instantiate, since Drive() finds the live train and there may be none before.
  if (TrainMovementScript* drive = Drive()) drive->SetDriver(this);

  const std::string level = std::to_string(GlobalVariables::iCurrentLevel);
  SetText(_PauseLevelNo.get(), "Level " + level);
  SetText(_LF_LevelNo.get(), "Level " + level);
  SetText(_LC_LevelNo.get(), level);

  isLightsOn = false;
  RefreshSoundButton();
  // The scene's own wording stays unless the configuration has arrived with a message that is not
  // empty.
  if (const BaseData* config = Configuration(); config && !config->RatePopUp.message.empty())
    SetText(_rateText.get(), config->RatePopUp.message);
}

// Gives the timer the time of the leg numbered _iStationNo. It is called once at the start and
// again after each stop that does not end the level, when _iStationNo has already moved on.
void GamePlayManager::StartLegTimer() {
  auto* timer = GameTimerHandler::Instance.get();
  if (!timer || !_scrLevelData) return;
  timer->UpdateTime(_scrLevelData->LegTime(_iStationNo));
  timer->isStartUpdate = true;
}

void GamePlayManager::RefreshSoundButton() {
  if (!_SoundBtn) return;
  // Only a stored 1 picks the second picture; every other value, an absent one included, picks the
  // first, so an odd setting cannot index past the two.
  const size_t index = engine::Settings::GetInt(GlobalVariables::sSoundsString) == 1 ? 1 : 0;
  if (index < _SoundImgs.size()) _SoundBtn->sprite = _SoundImgs[index];
}

// ---- layers, tutorial and the start of driving -------------------------------------

void GamePlayManager::SetVisibleLayer(engine::Transform* t) {
  // Only the Canvas component is switched; the object itself stays active. OpenPopUp relies on
  // this and reads the canvas to tell whether a popup is up.
  if (t)
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) canvas->setEnabled(true);
}

void GamePlayManager::SetInviisbleLayer(engine::Transform* t) {
  if (t)
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE state) {
  // Stored before the overlay is told, because ShowInstruction is passed no state.
  GlobalVariables::mInsState = state;
  if (InstructionHandler* overlay = InstructionHandler::Instance.get()) overlay->ShowInstruction();
  // While this is true OnButtonClick lets only the button the hint is about, and OK, through
  // during driving.
  IsInstructionAvlaiable = state != e_INSTRUCTION_STATE::NoInstruction;
}

void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) {
  // Both sides share one ChangeDirection hint; which side is meant goes to mInsSubState, so that
  // the main state needs no left and right variants.
  if (state == e_INSTRUCTION_STATE::ChangeDirection_Left || state == e_INSTRUCTION_STATE::ChangeDirection_Right) {
    GlobalVariables::mInsSubState = state;
    state = e_INSTRUCTION_STATE::ChangeDirection;
  }
  // EnterDelayedState copies this into mGameState 0.2 s later; until then the train drives on in
  // its present state while the hint opens.
  _ExitState = eGAME_STATE::Instruction;
  ChangeInstructionState(state);
  Invoke("EnterDelayedState", 0.2f);
}

// The popup or hint has had time to open: stop the game in the state it asked for.
void GamePlayManager::EnterDelayedState() {
  // Serves the track hint and the pause page alike. _ExitState tells them apart, so the method
  // that queues this step must set it first.
  engine::Time::setTimeScale(0.0f);
  GlobalVariables::mGameState = _ExitState;
  // A track hint waits for OK now (a brake hint drew without it while still driving).
  if (InstructionHandler* overlay = InstructionHandler::Instance.get();
      overlay && _ExitState == eGAME_STATE::Instruction)
    overlay->ShowInstruction();
}

void GamePlayManager::OnFlyByLastView() { CloseTrainDoors(); }

// Level 1 begins with the camera hint, the head of the chain that OnButtonClick then walks
// through. Other levels begin without a hint, which leaves all the driving buttons open.
void GamePlayManager::StartGamePlayAfterInitialCameraPos() {
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  ChangeInstructionState(GlobalVariables::iCurrentLevel == 1 ? e_INSTRUCTION_STATE::CameraButton
                                                             : e_INSTRUCTION_STATE::NoInstruction);
}

// ---- camera ------------------------------------------------------------------------

void GamePlayManager::OnChangeCameraButtonClick() {
  if (isStaticCamera) return;
  // Walks 0, 1, 2, 3 and back to 0; a view above 3, such as the crash view 10, also goes to 0.
  SetCameraBasedOnTag(iCameraCurrentView >= 3 ? 0 : iCameraCurrentView + 1);
}

void GamePlayManager::SetCameraBasedOnTag(int tag) {
  // The tag is kept even when it stands for no mode; the rig is then applied again with the mode
  // it already had.
  iCameraCurrentView = tag;
  if (auto mode = ModeForTag(tag)) GlobalVariables::mCameraMode = *mode;
  ApplyCameraMode();
}

void GamePlayManager::OnStaticCameraEntry(engine::Transform* _transform, e_CAMERA_MODE cammode) {
  isStaticCamera = true;
  // Remembered for OnStaticCameraExit, which restores this view. The camera button is ignored in
  // between, so it cannot change the view underneath.
  cameraOldTag = iCameraCurrentView;
  auto* rig = CameraSmoothFollowWithRotation::Instance.get();
  if (!rig) return;
  switch (cammode) {
    case e_CAMERA_MODE::BridgeView_2:
    case e_CAMERA_MODE::BridgeView_3:
      rig->SetCameraToStatic(_transform, cammode);
      break;
    case e_CAMERA_MODE::SmoothFollow1:
    case e_CAMERA_MODE::smoothfollow2:
    case e_CAMERA_MODE::smoothfollow3:
    case e_CAMERA_MODE::smoothfollow4:
    case e_CAMERA_MODE::smoothfollow5:
    case e_CAMERA_MODE::smoothfollow6:
      // The long views take the camera over from the rig until the exit volume.
      rig->setEnabled(false);
      // Numbers the long views from 1: SmoothFollow1 gives 1 and smoothfollow3 gives 3. This holds
      // only while those enumerators stay consecutive.
      if (auto* longView = rig->GetComponent<SmoothFollowCs>())
        longView->Islongview = static_cast<int>(cammode) - static_cast<int>(e_CAMERA_MODE::SmoothFollow1) + 1;
      break;
    default:
      // Without a transform there is no fixed point to stand at, so the camera goes to the
      // driver's view.
      rig->SetCameraToStatic(_transform, _transform ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView);
      break;
  }
}

// Leaving a long view eases back for a second under view 4 before the rig alone remains.
void GamePlayManager::OnStaticCameraExit() {
  auto* rig = CameraSmoothFollowWithRotation::Instance.get();
  if (auto* longView = rig ? rig->GetComponent<SmoothFollowCs>() : nullptr) {
    // Takes two passes: a view of 2 becomes 4 and the method is queued again, then a second later
    // 4 becomes 0 and nothing more is queued. The test for 4 must come first, or the fresh 4 would
    // be cleared in the same pass and the easing would be lost.
    if (longView->Islongview == 4) longView->Islongview = 0;
    if (longView->Islongview != 0) {
      longView->Islongview = 4;
      Invoke("OnStaticCameraExit", 1.0f);
    }
  }
  if (rig) rig->setEnabled(true);
  isStaticCamera = false;
  iCameraCurrentView = cameraOldTag;
  SetCameraBasedOnTag(cameraOldTag);
}

// ---- driving controls and read-outs ------------------------------------------------

float GamePlayManager::TrainSpeed() const { return Drive() ? Drive()->m_fTrainSpeed : 0.0f; }
// Without a train both speed and limit read 0, which earns no XP and does not colour the speed as
// too fast.
int GamePlayManager::SpeedLimit() const { return Drive() ? Drive()->m_iSpeedLimiterValue : 0; }

// Throttle and brake are kept by the train, not here. The accessors below read as 0 and false
// without a train, and what is written to them then is dropped.
TrainControls* GamePlayManager::Controls() const { return Drive() ? &Drive()->controls : nullptr; }

float GamePlayManager::f_DiffInSpeed() const { return Controls() ? Controls()->throttle : 0.0f; }
void GamePlayManager::f_DiffInSpeed(float demand) {
  if (TrainControls* controls = Controls()) controls->throttle = demand;
}
bool GamePlayManager::mb_IsBreak() const { return Controls() && Controls()->brake; }
void GamePlayManager::mb_IsBreak(bool held) {
  if (TrainControls* controls = Controls()) controls->brake = held;
}

eGAME_STATE GamePlayManager::State() const { return GlobalVariables::mGameState; }

void GamePlayManager::OnAccelSliderClick() {
  if (Drive()) Drive()->UnfreezeeTrain();
}

void GamePlayManager::SetTrainLights(bool on) {
  if (Drive()) Drive()->SetLights(on);
}

void GamePlayManager::CloseTrainDoors() {
  if (Drive()) Drive()->CloseDoor();
}

void GamePlayManager::Update() {
  UpdatedSpeed();
  TouchHandler();
  OnUpdatedXPValues();
  OnDirectionChangeSlider();
}

void GamePlayManager::UpdatedSpeed() {
  const float v = TrainSpeed();
  SoundController* sound = SoundController::Instance.get();
  // The two flags let a sound start once when the speed enters a band, not on every frame. Speeds
  // between 0 and 1 or between 49 and 50 match no branch, so the sound already playing goes on
  // there.
  if (v >= 50 && !goingSpeed) {
    if (sound) sound->TrainFastSound();
    goingSlow = false;
    goingSpeed = true;
  } else if (v >= 1 && v <= 49 && !goingSlow) {
    if (sound) sound->TrainSlowSound();
    goingSlow = true;
    goingSpeed = false;
    // Arms the standstill branch below, so the idle sound plays once each time the train comes to
    // rest after moving.
    crowdSnd = true;
  } else if (v <= 0 && crowdSnd) {
    crowdSnd = false;
    if (sound) sound->playTrainidle();
    goingSlow = goingSpeed = false;
  }
  if (!_gSpeed) return;
  if (!_CurrentTrainObject) {
    _gSpeed->text = "0";
    return;
  }
  // In reverse the figure gets an R in front, as in "R12.5". Reaching exactly 0 while reversed is
  // what marks the reversing as done.
  if (LevelEnabler::TrainDirection() == -1) {
    _gSpeed->text = "R" + Shortest(v);
    if (v == 0) LevelEnabler::ReverseDone(true);
  } else {
    _gSpeed->text = Shortest(v);
  }
  // Driving exactly at the limit still counts as allowed, as it does for earning XP.
  _gSpeed->color = v > static_cast<float>(SpeedLimit()) ? _cColorForWaringText : _cColorForNormalText;
}

// The cab is a temporary made anew each frame, so its members cannot carry anything over; what
// must last between frames is kept in this object or beyond it.
void GamePlayManager::TouchHandler() { TrainCab(*this).Update(); }

void GamePlayManager::OnUpdatedXPValues() {
  mf_TimerToCalculateXP += engine::Time::deltaTime();
  const float v = TrainSpeed();
  // The clock runs at any speed and is set back only when points are paid. Time spent below the
  // paying range or over the limit is therefore not lost: the 5 points come on the first frame in
  // range once the target time has passed.
  if (mf_TimerToCalculateXP >= mf_TimerTargetToCalculateXP && v > 10 && v <= static_cast<float>(SpeedLimit())) {
    mf_TimerToCalculateXP = 0.0f;
    mi_XPPoint = SaturatingAdd(mi_XPPoint, 5);
    calculateStarsCountInUpdate();
  }
}

void GamePlayManager::OnDirectionChangeSlider() {
  if (mDirectionToChange == eDIRECTION_TO_CHANGE::None || !_gDirectionChangeSlider) return;
  const float value = _gDirectionChangeSlider->value();
  // Slider values from -0.1 to 0.1 count as no choice, so 0.05 does nothing while 0.3 means Right.
  eDIRECTION_TO_CHANGE meant = eDIRECTION_TO_CHANGE::None;
  if (value > 0.1f) meant = eDIRECTION_TO_CHANGE::Right;
  if (value < -0.1f) meant = eDIRECTION_TO_CHANGE::Left;
  // Only the side that was asked for throws the switch. Update comes here every frame, so
  // OnChangeTrackClick can be called on many frames in a row while the slider is held over and the
  // wanted direction stands.
  if (meant != mDirectionToChange || !PathChanger_obj) return;
  if (auto* handler = PathChanger_obj->GetComponent<TrackChangeHandler>()) handler->OnChangeTrackClick();
  engine::Transform& sw = PathChanger_obj->transform();
  // Hides the first child of the switch once its track has been chosen; the count guards a switch
  // that has no children.
  if (sw.childCount() > 0) sw.GetChild(0)->gameObject().SetActive(false);
}

void GamePlayManager::OnDirectionChnageSliderClick() { OnDirectionChangeSlider(); }

// Pays 250 XP once for each chance that OnResetHornBool opens. Clearing the flag before paying
// makes further presses worth nothing until the next chance.
void GamePlayManager::OnHornClick() {
  if (!mb_HornEnabled) return;
  mb_HornEnabled = false;
  mi_XPPoint = SaturatingAdd(mi_XPPoint, 250);
  calculateStarsCountInUpdate();
  SetWarningText("250XP", kWarningWhite, 0.0f);
}

// A flag still set when the chance closes means the horn was not used, which costs 100 XP. After a
// press the flag is already false, so closing costs nothing.
void GamePlayManager::OnResetHornBool(bool enable) {
  if (!enable && mb_HornEnabled) {
    SetWarningText("- 100XP", kWarningRed, 0.0f);
    // The score stops at 0: 60 XP less 100 leaves 0, not -40.
    mi_XPPoint = std::max(mi_XPPoint - 100, 0);
    calculateStarsCountInUpdate();
  }
  mb_HornEnabled = enable;
}

void GamePlayManager::OnSignalBroke() {
  SetWarningText("Signal broke -100xp", kWarningRed, 0.0f);
  mi_XPPoint = std::max(mi_XPPoint - 100, 0);
  calculateStarsCountInUpdate();
}

void GamePlayManager::ResetDirectionChangeValue(int direction) {
  mDirectionToChange = static_cast<eDIRECTION_TO_CHANGE>(direction);
}

// Changes only the figure on the screen; the limit that XP and the warning colour go by is read
// from the train.
void GamePlayManager::SetSpeedLimit(int limit) {
  _SpeedLimitText = FindOnObject<engine::Text>("MaxSpeedText");
  SetText(_SpeedLimitText.get(), std::to_string(limit));
}

void GamePlayManager::SetWarningText(const std::string& text, const engine::Color& color, float delay) {
  if (!_WarningText) return;
  engine::Object& obj = _WarningText->gameObject();
  _WarningText->text = text;
  // An earlier warning may have left the text part of the way up. It goes back to its anchor
  // before the height is measured, or each message would start higher than the last.
  if (auto* rect = obj.GetComponent<engine::RectTransform>()) rect->setAnchoredPosition3D(engine::Vector3(0.0f));
  OnWarningTextYPosition = obj.transform().position().y;
  engine::TweenOptions rise;
  rise.time = 1.5f;
  rise.delay = delay;
  rise.ease = engine::Ease::Linear;
  rise.axes = engine::Axes::Y;
  engine::Vector3 target = obj.transform().position();
  // The text rises 400 units from where it stands, at an even pace and on the Y axis alone.
  target.y = OnWarningTextYPosition + 400.0f;
  engine::Tween::MoveTo(obj, target, rise);
  _WarningText->color = color;
  Invoke("ClearWarningText", 1.5f);
}

void GamePlayManager::ClearWarningText() {
  if (!_WarningText) return;
  _WarningText->text.clear();
  if (auto* rect = _WarningText->gameObject().GetComponent<engine::RectTransform>())
    rect->setAnchoredPosition3D(engine::Vector3(0.0f));
}

// ---- stations, results and scoring -------------------------------------------------

void GamePlayManager::calculateStarsCountInUpdate() {
  SetText(_XPText.get(), std::to_string(mi_XPPoint));
  // Three stars, once reached, are kept: later penalties change only the XP figure. With one or
  // two stars a loss can still take a star away.
  if (previousStarsCount > 2) return;
  int s = 0;
  // Tested from the highest threshold down, which needs them in rising order. With 500, 1000 and
  // 2000, a score of 1200 gives 2 stars.
  if (mi_XPPoint >= requiredXP3)
    s = 3;
  else if (mi_XPPoint >= requiredXP2)
    s = 2;
  else if (mi_XPPoint >= requiredXP1)
    s = 1;
  previousStarsCount = s;
  // The pictures are touched only when the number of stars changes, though this runs at every
  // change of XP.
  if (s != unlockedStars) {
    unlockedStars = s;
    SetStarImages(s, _star1.get(), _star2.get(), _star3.get());
  }
}

void GamePlayManager::SetStarImages(int stars, engine::Image* a, engine::Image* b, engine::Image* c) const {
  ShowImage(a, stars >= 1);
  ShowImage(b, stars >= 2);
  ShowImage(c, stars >= 3);
}

void GamePlayManager::OnStationStop() {
  // Saved before view 2 is set, as that overwrites iCameraCurrentView; CheckForLevelComplete goes
  // back to it when the next leg begins.
  cameraOldTag = iCameraCurrentView;
  SetWarningText("Station Reached", kGreen, 0.0f);
  SetCameraBasedOnTag(2);
  GlobalVariables::mGameState = eGAME_STATE::Station;
  OnStationReacheStartAniamtion();
  // Leaves the station view and its message up for a second before deciding whether this was the
  // last stop.
  Invoke("CheckForLevelComplete", 1.0f);
}

// Null when the current station has no entry. Otherwise it points at the list for the platform's
// side, inside _StationCharacters, so it follows _iStationNo and the side at the time of the call.
std::vector<engine::Ref<engine::Object>>* GamePlayManager::WaitingPassengers() {
  if (_iStationNo < 0 || _iStationNo >= static_cast<int>(_StationCharacters.size())) return nullptr;
  StationCharacters& station = _StationCharacters[static_cast<size_t>(_iStationNo)];
  return mb_IsStationLeftSide ? &station._characterInStationLeftSide : &station._characterInStationRightSide;
}

// The waiting passengers walk to the nearest door of the train on the platform's side and are
// gone 12 s later, whether they got there or not.
void GamePlayManager::OnStationReacheStartAniamtion() {
  const std::vector<engine::Ref<engine::Object>>* passengers = WaitingPassengers();
  const TrainMovementScript* drive = Drive();
  if (!passengers || !drive) return;
  const auto& doors = mb_IsStationLeftSide ? drive->_LeftSideDoorPoints : drive->_RightSideDoorPoints;
  if (doors.empty()) return;
  for (const auto& passenger : *passengers) {
    if (!passenger) continue;
    const engine::Vector3 from = passenger->transform().position();
    // Also a limit: a door 1000 units away or more is never picked. A passenger with no nearer
    // door stands still but is still hidden with the rest.
    float best = 1000.0f;
    const engine::Object* door = nullptr;
    for (const auto& point : doors)
      if (point)
        if (const float d = glm::distance(from, point->transform().position()); d < best) {
          best = d;
          door = point.get();
        }
    if (!door) continue;
    if (auto* selector = passenger->GetComponent<CharacterAnimSelector>()) {
      selector->SetAllStateFalse();
      selector->walk = selector->NormalWalk = true;
      selector->_changeState = true;
    }
    const engine::Vector3 to = door->transform().position();
    // Aims at the door's place but at the passenger's own height, so the figure turns without
    // tilting up or down.
    passenger->transform().LookAt(engine::Vector3(to.x, from.y, to.z));
    engine::TweenOptions walk;
    walk.time = 6.0f;
    walk.delay = 0.1f;
    walk.ease = engine::Ease::Linear;
    engine::Tween::MoveTo(*passenger, to, walk);
  }
  StartCoroutine(HidePassengersLater(*passengers));
}

// The list is taken by value so that the waiting coroutine owns it. Twelve seconds later
// _iStationNo may have moved on, and WaitingPassengers would then give the next station's people.
engine::Coroutine GamePlayManager::HidePassengersLater(std::vector<engine::Ref<engine::Object>> passengers) {
  co_await engine::WaitForSeconds(12.0);
  for (const auto& passenger : passengers)
    if (passenger) passenger->SetActive(false);
}

// Hides the current station's passengers at once; a completed level does not wait for the 12 s.
void GamePlayManager::DeleteCharactersAfterDelay() {
  if (std::vector<engine::Ref<engine::Object>>* passengers = WaitingPassengers())
    for (const auto& passenger : *passengers)
      if (passenger) passenger->SetActive(false);
}

void GamePlayManager::CheckForLevelComplete() {
  if (!_scrLevelData) return;
  // Counts down in the level data itself. With two stops, the first leaves 1 and the run goes on;
  // the second leaves 0 and completes the level.
  _scrLevelData->mi_NoOfStops -= 1;
  if (_scrLevelData->mi_NoOfStops <= 0) {
    if (auto* sound = SoundController::Instance.get()) sound->PlayLevelComplete();
    OnLevelCompleted();
    return;
  }
  CloseTrainDoors();
  if (auto* trigger = At(_StationTrigger, _iStationNo)) trigger->setEnabled(false);
  if (auto* blocker = At(_StationRoadBlocker, _iStationNo)) blocker->SetActive(false);
  // Stands between two uses: the trigger and the blocker above belong to the station being left,
  // while the leg timer below needs the number of the next one.
  ++_iStationNo;
  SetCameraBasedOnTag(cameraOldTag);
  StartLegTimer();
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  Invoke("GoAheadForNextStation", 1.0f);
}

void GamePlayManager::GoAheadForNextStation() {
  SetWarningText("Go Ahead for Next Station", kWarningWhite, 3.0f);
  // _iStationNo has already moved on, so the station just left is one lower. The parent of its
  // trigger is hidden, and everything below it goes too.
  if (auto* trigger = At(_StationTrigger, _iStationNo - 1))
    if (engine::Transform* parent = trigger->transform().parent()) parent->gameObject().SetActive(false);
}

void GamePlayManager::OnLevelCompleted() {
  DeleteCharactersAfterDelay();
  coinsColledted = 0;
  if (_scrLevelData) {
    // Indexed by stars, with 0 coins for no star: two stars pay mi_CoinReward2. The clamp keeps
    // the index inside the four entries.
    const int rewards[] = {0, _scrLevelData->mi_CoinReward1, _scrLevelData->mi_CoinReward2,
                           _scrLevelData->mi_CoinReward3};
    coinsColledted = rewards[std::clamp(unlockedStars, 0, 3)];
  }
  // Saved before the popup, the services and the delayed steps, so leaving early does not lose the
  // result. The coins are settled above because the save needs them.
  SavedProgress::SaveLevelCompleted(unlockedStars, coinsColledted);
  Invoke("FillLevelCompletePopUp", 0.5f);

  ShowPopUp(_LevelComplete.get());
  SetInviisbleLayer(_GamePlayUI.get());
  GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
  CallServices(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::LevelComplete);
  CallServices(eBUTTON_CALL_STATE::SubmitScore);
  if (Levelcomplete_Action* panel = Levelcomplete_Action::Instance.get()) panel->LevelPopupShow();
  // The queued check looks at the state again, so a player who has moved on from the results by
  // then gets no offer.
  Invoke("CheckForRateOrSharePopUp", kOfferDelay);
}

void GamePlayManager::FillLevelCompletePopUp() {
  for (engine::Text* t : {_LC_XP1.get(), _LC_XP2.get(), _LC_XP3.get()}) SetText(t, "");
  ShowResult(_LC_XP.get(), mi_XPPoint, 0.0f);
  ShowResult(_LC_Rewards.get(), coinsColledted, kCoinsCountDelay);
  // Sets which stars are earned first; the reveal or the tween below only animates them.
  SetStarImages(unlockedStars, _LC_S1.get(), _LC_S2.get(), _LC_S3.get());
  if (StarsReveal* reveal = _LC_StarsReveal.get()) {
    reveal->Reveal(unlockedStars);
    return;
  }
  engine::TweenOptions pop;
  pop.time = 0.1f;
  pop.ease = engine::Ease::Spring;
  // Without a StarsReveal each star starts at one and a half times its width and height and
  // springs back to its own size.
  for (engine::Image* star : {_LC_S1.get(), _LC_S2.get(), _LC_S3.get()})
    if (star) engine::Tween::ScaleFrom(star->gameObject(), engine::Vector3(1.5f, 1.5f, 0.5f), pop);
}

// The state is set before the call because OnLevelFailed ignores any other state, and the crash
// flag then chooses the title.
void GamePlayManager::OnCrash() {
  GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
  mb_isCrashed = true;
  OnLevelFailed();
}

void GamePlayManager::OnLevelFailed() {
  // Callers announce the failure by setting mGameState first; a call in any other state, such as
  // after the level was completed, does nothing.
  if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) return;
  SetCameraBasedOnTag(10);
  if (auto* sound = SoundController::Instance.get()) sound->PlayLevelFailed();
  GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
  // Holds the brake on so that the train does not drive on behind the popup.
  mb_IsBreak(true);
  Invoke("ShowLevelFailedPopUp", 0.5f);
}

void GamePlayManager::ShowLevelFailedPopUp() {
  // A crash comes before everything else. InPlayArea still being true means the player gave up
  // from the exit popup while driving; what remains is the time running out. The flag is cleared
  // only after this test.
  SetText(_LF_Title.get(), mb_isCrashed ? "Crashed !" : InPlayArea ? "Try Again !" : "Time Out !");
  InPlayArea = false;
  SetInviisbleLayer(_GamePlayUI.get());
  GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
  // AfterLevelFailedPopUp writes _ExitState back into mGameState 0.2 s later, so it must not still
  // hold the state of an earlier pause or hint.
  _ExitState = eGAME_STATE::LevelFailed;
  ShowPopUp(_LevelFailed.get());
  Invoke("AfterLevelFailedPopUp", 0.2f);
}

void GamePlayManager::AfterLevelFailedPopUp() {
  CallServices(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::LevelFailed);
  GlobalVariables::mGameState = _ExitState;
}

// A popup shows by its canvas and plays its page in; it hides the other way round.
void GamePlayManager::ShowPopUp(ButtonAnims* popup) {
  if (!popup) return;
  SetVisibleLayer(&popup->transform());
  popup->CallAllAnims();
}

void GamePlayManager::HidePopUp(ButtonAnims* popup) {
  if (!popup) return;
  SetInviisbleLayer(&popup->transform());
  popup->ReverseAll();
}

// ---- buttons -----------------------------------------------------------------------

void GamePlayManager::OnPauseClick() { EnablePausePopUp(); }

// The train is held while the page opens; time stops once it is up.
void GamePlayManager::EnablePausePopUp() {
  if (!_Pause) return;
  ShowPopUp(_Pause.get());
  SetInviisbleLayer(_GamePlayUI.get());
  // OnButtonClick has no case for Station, so no button counts during the 0.8 s the page takes to
  // open. EnterDelayedState then stops time and moves to Pause.
  GlobalVariables::mGameState = eGAME_STATE::Station;
  _ExitState = eGAME_STATE::Pause;
  Invoke("EnterDelayedState", 0.8f);
}

// Undoes both halves of pausing: the page with its hidden controls, and the time stopped by
// EnterDelayedState.
void GamePlayManager::ClosePausePopUp() {
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  engine::Time::setTimeScale(1.0f);
  SetVisibleLayer(_GamePlayUI.get());
  HidePopUp(_Pause.get());
}

void GamePlayManager::OnShowExitPopUp(eGAME_STATE from) {
  if (!_ExitPopUp) return;
  // Kept so that OnPlayOnClick knows which result popup to bring back.
  _ExitState = from;
  SetVisibleLayer(&_ExitPopUp->transform());
  InPlayArea = false;
  // Opened while driving, the popup leaves time running for half a second so that it can play in.
  // Over a result popup time is not stopped; the popup beneath is hidden instead. InPlayArea
  // records which of the two it was, and the Exit, PlayOn and back buttons act by it.
  if (from == eGAME_STATE::GamePlay) {
    InPlayArea = true;
    Invoke("StopTimeForExitPopUp", 0.5f);
  } else if (from == eGAME_STATE::LevelFailed) {
    if (_LevelFailed) SetInviisbleLayer(&_LevelFailed->transform());
  } else if (from == eGAME_STATE::LevelComplete) {
    if (_LevelComplete) SetInviisbleLayer(&_LevelComplete->transform());
  }
  GlobalVariables::mGameState = eGAME_STATE::ExitPopUp;
  _ExitPopUp->CallAllAnims();
}

// Only while the popup is still up: closing it within the half second keeps time running.
void GamePlayManager::StopTimeForExitPopUp() {
  if (GlobalVariables::mGameState == eGAME_STATE::ExitPopUp && InPlayArea) engine::Time::setTimeScale(0.0f);
}

void GamePlayManager::CloseExit() {
  // Without this, closing and reopening the popup within half a second would let the old call stop
  // time too early for the new one.
  CancelInvoke("StopTimeForExitPopUp");
  HidePopUp(_ExitPopUp.get());
  InPlayArea = false;
  engine::Time::setTimeScale(1.0f);
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
}

// Closes an exit popup that was opened over a result and shows that result again. It leaves the
// time scale alone, as only the driving case stops time.
void GamePlayManager::OnPlayOnClick() {
  HidePopUp(_ExitPopUp.get());
  if (_ExitState == eGAME_STATE::LevelFailed) {
    if (_LevelFailed) SetVisibleLayer(&_LevelFailed->transform());
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
  } else if (_ExitState == eGAME_STATE::LevelComplete) {
    if (_LevelComplete) SetVisibleLayer(&_LevelComplete->transform());
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
  }
}

// Leaving from the exit popup while driving: the run fails as "Try Again !" (InPlayArea
// still holds) and saves nothing.
void GamePlayManager::ShowFailRef() {
  CancelInvoke("StopTimeForExitPopUp");
  engine::Time::setTimeScale(1.0f);
  HidePopUp(_ExitPopUp.get());
  // Both lines must come before the call: OnLevelFailed returns at once in any other state, and
  // the title test looks at the crash flag before InPlayArea.
  GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
  mb_isCrashed = false;
  OnLevelFailed();
}

void GamePlayManager::OpenOffer(ButtonAnims* offer, eGAME_STATE state) {
  // Returning before anything is hidden keeps the results popup usable in a scene that lacks this
  // offer.
  if (!offer) return;
  if (_LevelComplete) SetInviisbleLayer(&_LevelComplete->transform());
  SetVisibleLayer(&offer->transform());
  offer->CallAllAnims();
  GlobalVariables::mGameState = state;
}

// Mirrors OpenOffer: the results popup comes back and the state returns to LevelComplete, so its
// buttons work again.
void GamePlayManager::CloseOffer(ButtonAnims* offer) {
  if (_LevelComplete) SetVisibleLayer(&_LevelComplete->transform());
  HidePopUp(offer);
  GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
}

void GamePlayManager::OnShowSharePopUp() { OpenOffer(_SharePopUp.get(), eGAME_STATE::Share); }
void GamePlayManager::OnShowShareTrainPopUp() { OpenOffer(_ShareTrainPopUp.get(), eGAME_STATE::ShareTrain); }

void GamePlayManager::OnShowRatePopUp() {
  // A player who has rated or declined is not asked again. Choosing "Later" stores neither mark,
  // so the request can come back.
  if (engine::Settings::GetInt(GlobalVariables::_sRatingString) == 1 ||
      engine::Settings::GetInt(GlobalVariables::_sRatingCancel) == 1)
    return;
  OpenOffer(_RatePopUp.get(), eGAME_STATE::Rate);
}

void GamePlayManager::OnLaterClick() { CloseOffer(_RatePopUp.get()); }

void GamePlayManager::RateGame() {
  // Stored before the services are called and also when there are none, so the request does not
  // return either way.
  engine::Settings::SetInt(GlobalVariables::_sRatingString, 1);
  if (PluginManager* services = PluginManager::Instance.get()) services->RateUS();
  CloseOffer(_RatePopUp.get());
}

void GamePlayManager::DeclineRating() {
  engine::Settings::SetInt(GlobalVariables::_sRatingCancel, 1);
  CloseOffer(_RatePopUp.get());
}

// Shares and goes back from whichever offer is open to the level-complete popup.
void GamePlayManager::ShareFromOffer(eBUTTON_CALL_STATE request) {
  CallServices(request);
  // Share can also be pressed on the results popup itself; no offer is open then, and this call
  // does nothing.
  CloseOpenOffer();
}

void GamePlayManager::CloseOpenOffer() {
  // The state names the offer that is open, so callers need not know which one it is.
  switch (GlobalVariables::mGameState) {
    case eGAME_STATE::Share: CloseOffer(_SharePopUp.get()); break;
    case eGAME_STATE::ShareTrain: CloseOffer(_ShareTrainPopUp.get()); break;
    case eGAME_STATE::Rate: CloseOffer(_RatePopUp.get()); break;
    default: break;
  }
}

void GamePlayManager::Shareandunlocktrains() { ShareFromOffer(eBUTTON_CALL_STATE::shareunlocktrains); }

// After a completed level: the rate request where the remote configuration asks for one,
// else a share offer on the share levels, the one-time share for a train on levels 4 and 12,
// and past level 10 the free-coins caption of the share popup.
void GamePlayManager::CheckForRateOrSharePopUp() {
  // Some seconds have passed since the level ended; the player may by now be looking at the exit
  // popup, which an offer must not cover.
  if (GlobalVariables::mGameState != eGAME_STATE::LevelComplete) return;
  const int level = GlobalVariables::iCurrentLevel;
  using G = GlobalVariables;
  const std::vector<int> rateLevels = {G::iRateLevel1, G::iRateLevel2, G::iRateLevel3, G::iRateLevel4,
                                       G::iRateLevel5, G::iRateLevel6, G::iRateLevel7};
  const std::vector<int> shareLevels = {G::iShareLevel1, G::iShareLevel2, G::iShareLevel3, G::iShareLevel4,
                                        G::iShareLevel5, G::iShareLevel6, G::iShareLevel7};
  const BaseData* config = Configuration();
  if (config && config->RatePopUp.isEnabled && Contains(config->RatePopUp.levelNumbers, level)) OnShowRatePopUp();
  const std::string& train1 = G::shareunlocklevels[0];
  const std::string& train2 = G::shareunlocklevels[1];
  if (!Contains(rateLevels, level) && Contains(shareLevels, level)) OnShowSharePopUp();
  if (level == 4 && engine::Settings::GetInt(train1) == 0) {
    // Marked as the offer opens, not when it is accepted, so it is made once whether or not the
    // player shares.
    engine::Settings::SetInt(train1, 1);
    OnShowShareTrainPopUp();
  }
  if (level == 12 && engine::Settings::GetInt(train1) != 4 && engine::Settings::GetInt(train2) == 0) {
    engine::Settings::SetInt(train2, 1);
    OnShowShareTrainPopUp();
  }
  // The caption is looked for only past level 10. On lower levels, or where it has no text,
  // SharedDone is set instead.
  engine::Object* caption = level > 10 ? engine::Object::Find("ShareCoins") : nullptr;
  if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr) {
    text->text = "Get  Coins Free";
    text->setEnabled(true);
  } else {
    LevelEnabler::SharedDone = true;
  }
}

std::string GamePlayManager::OpenPopUp() const {
  // The topmost first: the exit popup and the offers open over a result popup.
  for (const ButtonAnims* popup : {_ExitPopUp.get(), _SharePopUp.get(), _ShareTrainPopUp.get(), _RatePopUp.get(),
                                   _Pause.get(), _LevelFailed.get(), _LevelComplete.get()}) {
    if (!popup) continue;
    // The canvas is what ShowPopUp and HidePopUp switch, so an enabled one means the popup is up.
    // With none enabled the name returned is empty.
    const auto* canvas = popup->gameObject().GetComponent<engine::Canvas>();
    if (canvas && canvas->enabled()) return popup->gameObject().name();
  }
  return {};
}

void GamePlayManager::RetryLevel() {
  // Falls back to the active scene if no run has stored its name yet.
  LeaveFor(sPlayingTheme.empty() ? engine::SceneManager::GetActiveScene().name : sPlayingTheme);
}

void GamePlayManager::GoHome() { LeaveFor("MenuScene"); }

void GamePlayManager::GoToNextLevel() {
  // Wraps after the last level: with 20 levels, 19 leads to 20 and 20 leads to 1.
  const int next = GlobalVariables::iCurrentLevel % GlobalVariables::iTotalLevels + 1;
  // The level number moves on only when the departure worked; otherwise the player is still in
  // this level and a retry must count for it.
  if (LeaveFor("TrainSelection")) GlobalVariables::iCurrentLevel = next;
}

void GamePlayManager::OnButtonClick(const std::string& name) {
  using S = e_INSTRUCTION_STATE;
  using G = eGAME_STATE;
  // A copy from before the press. The branches below change mInsState, and testing the copy keeps
  // one press from running through several hints.
  const S hint = GlobalVariables::mInsState;
  engine::Log::Info("OnButtonClick " + std::string(ToString(GlobalVariables::mGameState)) + " " + name +
                    " instruction " + (IsInstructionAvlaiable ? "true" : "false") + " " +
                    std::to_string(static_cast<int>(hint)));
  SoundController* sound = SoundController::Instance.get();
  auto click = [sound] {
    if (sound) sound->OnButtonClick();
  };
  const bool back = name == kBackKeyButton;
  switch (GlobalVariables::mGameState) {
    case G::GamePlay:
      // During a hint only the button it points at counts. The pause, light and back branches
      // below ask for no hint at all.
      if (name == "CameraButton" && (!IsInstructionAvlaiable || hint == S::CameraButton)) {
        click();
        if (IsInstructionAvlaiable && hint == S::CameraButton) {
          // The camera lesson takes two presses. The first moves the sub-state to CameraDriverMode
          // and draws the same hint again; the second ends the lesson and goes on to the time
          // hint.
          if (GlobalVariables::mInsSubState == S::CameraFreeHandMode) {
            GlobalVariables::mInsSubState = S::CameraDriverMode;
            ChangeInstructionState(S::CameraButton);
          } else {
            // View 3 makes the step below wrap to 0, so the lesson ends in the free-hand view
            // whatever was showing before.
            iCameraCurrentView = 3;
            GlobalVariables::mInsSubState = S::CameraFreeHandMode;
            ChangeInstructionState(S::TimeForLevels);
          }
        }
        OnChangeCameraButtonClick();
      } else if (name == "Horn" && (!IsInstructionAvlaiable || hint == S::Horn)) {
        OnHornClick();
      } else if (name == "InsOkButton") {
        click();
        // OK walks the chain one step per press: time, speed limit, speed, XP, then acceleration.
        // On the acceleration hint it only makes the click sound.
        if (hint == S::TimeForLevels) ChangeInstructionState(S::SpeedLimit);
        else if (hint == S::SpeedLimit) ChangeInstructionState(S::Speed);
        else if (hint == S::Speed) ChangeInstructionState(S::XpPoints);
        else if (hint == S::XpPoints) ChangeInstructionState(S::Accelration);
      } else if (name == "PauseButton" && !IsInstructionAvlaiable) {
        EnablePausePopUp();
        click();
      } else if (name == "Light" && !IsInstructionAvlaiable) {
        isLightsOn = !isLightsOn;
        click();
        SetTrainLights(isLightsOn);
      } else if (back && !IsInstructionAvlaiable) {
        click();
        OnShowExitPopUp(G::GamePlay);
      }
      break;
    // Both result popups share these buttons; NextLevel and Share count only after a completed
    // level.
    case G::LevelComplete:
    case G::LevelFailed:
      if (name == "Retry") {
        click();
        RetryLevel();
      } else if (name == "Home") {
        click();
        GoHome();
      } else if (back) {
        click();
        // Passes on which result is showing, so that PlayOn can bring the same one back.
        OnShowExitPopUp(GlobalVariables::mGameState);
      } else if (name == "MoreGames") {
        click();
        CallServices(eBUTTON_CALL_STATE::MoreGames);
      } else if (GlobalVariables::mGameState == G::LevelComplete && name == "NextLevel") {
        click();
        GoToNextLevel();
      } else if (GlobalVariables::mGameState == G::LevelComplete && name == "Share") {
        click();
        ShareFromOffer(eBUTTON_CALL_STATE::ShareIt);
      }
      break;
    // Time is stopped here. Resume starts it again in ClosePausePopUp, while Retry and Home do so
    // in LeaveFor; the back key does nothing.
    case G::Pause:
      if (name == "Resume") {
        click();
        ClosePausePopUp();
      } else if (name == "Retry") {
        click();
        RetryLevel();
      } else if (name == "Sound") {
        click();
        if (sound) sound->ChangeSoundState();
        RefreshSoundButton();
      } else if (name == "Home") {
        click();
        GoHome();
      } else if (name == "MoreGames") {
        click();
        CallServices(eBUTTON_CALL_STATE::MoreGames);
      }
      break;
    case G::Instruction:
      if (name == "InsOkButton" || name == "Halt") {
        click();
        // EnterDelayedState stopped time for the hint. Either button starts it again, and the
        // state returns to driving before the overlay is cleared.
        engine::Time::setTimeScale(1.0f);
        if (name == "Halt") engine::Log::Info("Halt");
        GlobalVariables::mGameState = G::GamePlay;
        ChangeInstructionState(S::NoInstruction);
      }
      break;
    case G::ExitPopUp:
      if (back) {
        click();
        // While driving, the back key goes to the services, whose exit call can close the popup
        // through exitHost. Over a result it simply returns to that result.
        if (InPlayArea)
          CallServices(eBUTTON_CALL_STATE::Exit);
        else
          OnPlayOnClick();
      } else if (name == "Exit") {
        // The same button has two meanings: while driving it gives up the run and shows the failed
        // popup, over a result it asks the services to exit.
        if (InPlayArea)
          ShowFailRef();
        else
          CallServices(eBUTTON_CALL_STATE::Exit);
      } else if (name == "PlayOn") {
        if (InPlayArea)
          CloseExit();
        else
          OnPlayOnClick();
        click();
      }
      break;
    case G::Share:
    case G::ShareTrain:
      // The two share offers differ only in the name of their cancel button; CloseOpenOffer tells
      // them apart by the state.
      if (name == "Share") {
        click();
        ShareFromOffer(eBUTTON_CALL_STATE::ShareIt);
      } else if (back || name == (GlobalVariables::mGameState == G::Share ? "Cancel" : "Cancelshare")) {
        click();
        CloseOpenOffer();
      }
      break;
    case G::Rate:
      if (name == "Rate") {
        click();
        // Rate and Cancel each store a lasting answer, while Later and the back key only close the
        // offer.
        RateGame();
      } else if (name == "Cancel") {
        click();
        DeclineRating();
      } else if (name == "Later" || back) {
        click();
        CloseOpenOffer();
      }
      break;
    // Buttons are dropped in every other state, such as Station while the train stands at a
    // platform or the pause page is opening.
    default:
      break;
  }
}

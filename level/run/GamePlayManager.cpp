/*
 * Holds the state of one level run and is the place where buttons, triggers, cameras and delayed
 * calls come in. Most of the work is done by helpers such as RunHud, RunScoring and StationStops,
 * made for a single call around this object, so what must last between calls stays here, on the
 * train or in statics. Awake publishes the run, Start finds the level's objects and places the
 * train, and Update then refreshes speed, controls, score and switch lever in that order.
 * OnDestroy takes back the hooks that others hold into the run.
 */
#include "level/run/GamePlayManager.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "camera/CameraSmoothFollowWithRotation.h"
#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/Saturating.h"
#include "level/input/TrainCab.h"
#include "level/run/LevelData.h"
#include "level/run/LevelEnabler.h"
#include "level/run/LevelRun.h"
#include "level/run/RunButtons.h"
#include "level/run/RunCameras.h"
#include "level/run/RunHud.h"
#include "level/run/RunOffers.h"
#include "level/run/RunPopUps.h"
#include "level/run/RunResults.h"
#include "level/run/RunScoring.h"
#include "level/run/RunServices.h"
#include "level/run/RunTrain.h"
#include "level/run/RunTutorial.h"
#include "level/run/StationStops.h"
#include "services/dispatch/ExternalInterfaceHandler.h"
#include "services/PluginManager.h"
#include "sound/SoundController.h"
#include "track/TrackChangeHandler.h"
#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(GamePlayManager);
RAILRUN_RUN_STATE(Scene, GamePlayManager::Instance);
RAILRUN_RUN_STATE(Process, GamePlayManager::goingSlow, GamePlayManager::goingSpeed, GamePlayManager::crowdSnd,
                  GamePlayManager::InPlayArea, GamePlayManager::IsInstructionAvlaiable,
                  GamePlayManager::sPlayingTheme);

namespace {
const engine::Color kWarningWhite{1, 1, 1, 1};

// The live train, which the run drives; none before it is placed or after it is gone.
TrainMovementScript* Drive() { return TrainMovementScript::Instance.get(); }
}  // namespace

// Instance is set here rather than in Start, so code that looks the run up can find it before
// Start has run.
void GamePlayManager::Awake() {
  Instance = this;
  ClickEventManager::RegisterController(eCURRENT_SCENE::GamePlay, *this);
  // The event does not belong to the run, so the handle is kept for OnDestroy to remove. The
  // handler touches static fields alone and needs no pointer to the run.
  brakeSoundSubscription_ = SoundController::brakeSoundStarted().Add([] {
    goingSlow = false;
    goingSpeed = true;
    crowdSnd = true;
  });
}

void GamePlayManager::OnDestroy() {
  ClickEventManager::UnregisterController(eCURRENT_SCENE::GamePlay, *this);
  // The train's driver is cleared just when it is this run, so a driver set by another run stays
  // in place. The exit popup host below is likewise cleared just when it is still the run's own.
  SoundController::brakeSoundStarted().Remove(brakeSoundSubscription_);
  // The train and the camera may outlive this run for a moment; they must not call into it.
  if (TrainMovementScript* drive = Drive(); drive && drive->driver() == this) drive->SetDriver(nullptr);
  if (auto* rig = CameraSmoothFollowWithRotation::Instance.get()) rig->SetListener(nullptr);
  if (ExternalInterfaceHandler::exitPopUpHost == &RunPopUps::ExitHost()) ExternalInterfaceHandler::exitPopUpHost = nullptr;
  // A popup that stopped time does not keep it stopped in the next scene.
  engine::Time::setTimeScale(1.0f);
}

// Maps names to methods for calls made by string. A name must match its string letter for letter,
// odd spellings included, so renaming a method called this way means changing its entry and its
// callers together.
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

void GamePlayManager::Start() {
  // The camera gets this run as its listener; OnDestroy must set it back to null, since the camera
  // may still be there afterwards.
  if (auto* rig = CameraSmoothFollowWithRotation::Instance.get()) rig->SetListener(this);
  sPlayingTheme = engine::SceneManager::GetActiveScene().name;
  ExternalInterfaceHandler::exitPopUpHost = &RunPopUps::ExitHost();
  // The back key is the run's (its own exit popup), never also the services' plain dialog.
  back_.Push([self = engine::Ref<GamePlayManager>(this)] {
    // The entry holds a Ref and tests it before use, so a back key that comes when the Ref is
    // empty does nothing. Otherwise the key takes the same path as a button named BackKeyButton.
    if (self) self->OnButtonClick("BackKeyButton");
  });
  if (PluginManager* services = PluginManager::Instance.get()) services->RequestInterstitial();
  // This flag is static, so a new manager does not reset it by itself; a value left by an earlier
  // run would hold the controls under a hint that is not there.
  IsInstructionAvlaiable = false;
  _trainPos = RunHud::Find<engine::Transform>("TrainPos");
  ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
  // Brings in the level's data and the train, which the steps after it build on.
  SetUpData();
  // Has to follow SetUpData, which places the train: the setter does nothing while no train is
  // live.
  f_DiffInSpeed(0.0f);
  RunHud::SetText(_WarningText.get(), "");
  if (auto* sound = SoundController::Instance.get()) sound->playTrainCrowd();
  RunServices::Call(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::GamePlay);
}

// Order matters here: the level's number and XP targets are copied before the leg timer starts,
// the train is placed and the level number is shown, so those steps find this level's values.
void GamePlayManager::SetUpData() {
  RunHud hud(*this);
  hud.FindAll();
  _scrLevelData = RunHud::Find<LevelData>("LevelData");
  // Without a LevelData object in the scene, the current level and the three XP targets keep the
  // values they had.
  if (_scrLevelData) {
    GlobalVariables::iCurrentLevel = _scrLevelData->mi_Level;
    requiredXP1 = _scrLevelData->mi_XPRequired1;
    requiredXP2 = _scrLevelData->mi_XPRequired2;
    requiredXP3 = _scrLevelData->mi_XPRequired3;
  }
  StationStops(*this).StartLegTimer();
  RunTrain::Place(*this);
  hud.ShowLevelNumber();
  isLightsOn = false;
  hud.RefreshSoundButton();
  hud.ShowRateMessage();
}

// ---- layers, tutorial and the start of driving -------------------------------------

void GamePlayManager::SetVisibleLayer(engine::Transform* t) {
  if (t)
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) canvas->setEnabled(true);
}

void GamePlayManager::SetInviisbleLayer(engine::Transform* t) {
  if (t)
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE state) { RunTutorial::Show(state); }
void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) {
  RunTutorial(*this).ShowOnTrigger(state);
}
// Listed in CallMethod, so it can be run later by name; the popup helper is made afresh when the
// call arrives.
void GamePlayManager::EnterDelayedState() { RunPopUps(*this).EnterDelayedState(); }
void GamePlayManager::OnFlyByLastView() { RunTrain::CloseDoors(); }
void GamePlayManager::StartGamePlayAfterInitialCameraPos() { RunTutorial(*this).StartDriving(); }

// ---- camera ------------------------------------------------------------------------

void GamePlayManager::OnChangeCameraButtonClick() { RunCameras(*this).Next(); }
void GamePlayManager::SetCameraBasedOnTag(int tag) { RunCameras(*this).SetByTag(tag); }
void GamePlayManager::OnStaticCameraEntry(engine::Transform* _transform, e_CAMERA_MODE cammode) {
  RunCameras(*this).EnterStatic(_transform, cammode);
}
void GamePlayManager::OnStaticCameraExit() { RunCameras(*this).ExitStatic(); }

// ---- driving controls and read-outs ------------------------------------------------

float GamePlayManager::TrainSpeed() const { return RunTrain::Speed(); }

// The throttle and brake live on the train and not in the run, so this is null while there is no
// train. Callers must test it and should not keep the pointer, as the train can go before the run
// does.
TrainControls* GamePlayManager::Controls() const { return Drive() ? &Drive()->controls : nullptr; }

// Reads as 0 without a train, the same as a lever at rest.
float GamePlayManager::f_DiffInSpeed() const { return Controls() ? Controls()->throttle : 0.0f; }
// A demand given while there is no train is lost; it is not kept for a train placed later.
void GamePlayManager::f_DiffInSpeed(float demand) {
  if (TrainControls* controls = Controls()) controls->throttle = demand;
}
bool GamePlayManager::mb_IsBreak() const { return Controls() && Controls()->brake; }
// Sets the brake and nothing else. The lever and the brake sound are handled in TrainCab, which
// calls this.
void GamePlayManager::mb_IsBreak(bool held) {
  if (TrainControls* controls = Controls()) controls->brake = held;
}

eGAME_STATE GamePlayManager::State() const { return LevelRun::State(); }

// TrainCab::TakeLever calls this directly, and it can also be called by name. It does not touch
// the throttle, which TrainCab::Update fills from the lever.
void GamePlayManager::OnAccelSliderClick() {
  if (Drive()) Drive()->UnfreezeeTrain();
}

// The controls are handled before the score, so this frame's throttle and any horn points are in
// place when driving XP is worked out.
void GamePlayManager::Update() {
  UpdatedSpeed();
  TouchHandler();
  OnUpdatedXPValues();
  OnDirectionChangeSlider();
}

void GamePlayManager::UpdatedSpeed() { RunHud(*this).ShowSpeed(); }

// A new cab each frame is enough, because it holds only a reference to this run.
void GamePlayManager::TouchHandler() { TrainCab(*this).Update(); }

void GamePlayManager::OnUpdatedXPValues() { RunScoring(*this).AccrueDrivingXP(); }

// Throws the armed switch once the lever is pushed the right way. Values from -0.1 to 0.1 count as
// no push, so a lever at rest does nothing. The read is of the lever's present value, so it works
// for a finger, a key or a cab alike.
void GamePlayManager::OnDirectionChangeSlider() {
  if (mDirectionToChange == eDIRECTION_TO_CHANGE::None || !_gDirectionChangeSlider) return;
  const float value = _gDirectionChangeSlider->value();
  eDIRECTION_TO_CHANGE meant = eDIRECTION_TO_CHANGE::None;
  if (value > 0.1f) meant = eDIRECTION_TO_CHANGE::Right;
  if (value < -0.1f) meant = eDIRECTION_TO_CHANGE::Left;
  // The armed way is fixed to the train, the push to the driver, so the push is mirrored in
  // reverse. Armed Left and reversing, a lever at 0.6 means Right, which turns into Left and
  // matches. A push of None stays None and cannot match, since an unarmed switch has already
  // returned above.
  if (AsTheDriverSees(meant) != mDirectionToChange || !PathChanger_obj) return;
  if (auto* handler = PathChanger_obj->GetComponent<TrackChangeHandler>()) handler->OnChangeTrackClick();
  engine::Transform& sw = PathChanger_obj->transform();
  // The first child is switched off once the push is accepted; a switch without children skips
  // this, as GetChild(0) needs one.
  if (sw.childCount() > 0) sw.GetChild(0)->gameObject().SetActive(false);
}

// Checks the lever at the moment of the push. TrainCab::PushSwitchLever relies on this, since the
// lever may be back at 0 before the next Update.
void GamePlayManager::OnDirectionChnageSliderClick() { OnDirectionChangeSlider(); }

// Pays 250 points once for each time the horn is armed: 400 becomes 650. The flag is cleared
// first, because TrainCab::Update calls this on every frame the horn is held.
void GamePlayManager::OnHornClick() {
  if (!mb_HornEnabled) return;
  mb_HornEnabled = false;
  mi_XPPoint = SaturatingAdd(mi_XPPoint, 250);
  // The stars depend on the points, so they are counted again straight after the points change.
  calculateStarsCountInUpdate();
  SetWarningText("250XP", kWarningWhite, 0.0f);
}

// Arms the horn with true and ends the chance with false. If the flag is still set at the end, no
// horn was sounded and the penalty applies; if OnHornClick has cleared it, there is none. The test
// must come before the flag is overwritten.
void GamePlayManager::OnResetHornBool(bool enable) {
  if (!enable && mb_HornEnabled) RunScoring(*this).Penalise("- 100XP");
  mb_HornEnabled = enable;
}

void GamePlayManager::OnSignalBroke() { RunScoring(*this).Penalise("Signal broke -100xp"); }

// The number is cast as it stands, so callers must pass the value of an eDIRECTION_TO_CHANGE
// member. Passing None disarms the lever, as OnDirectionChangeSlider then returns at once.
void GamePlayManager::ResetDirectionChangeValue(int direction) {
  mDirectionToChange = static_cast<eDIRECTION_TO_CHANGE>(direction);
}

// Swaps left and right when the train's direction is -1 and leaves None alone. The swap undoes
// itself, so it serves both ways, from lever to track and from track to lever. With no train the
// way comes back unchanged.
eDIRECTION_TO_CHANGE GamePlayManager::AsTheDriverSees(eDIRECTION_TO_CHANGE way) const {
  const TrainControls* controls = Controls();
  if (!controls || controls->direction != -1) return way;
  if (way == eDIRECTION_TO_CHANGE::Left) return eDIRECTION_TO_CHANGE::Right;
  if (way == eDIRECTION_TO_CHANGE::Right) return eDIRECTION_TO_CHANGE::Left;
  return way;
}

void GamePlayManager::SetSpeedLimit(int limit) { RunHud(*this).ShowSpeedLimit(limit); }
void GamePlayManager::SetWarningText(const std::string& text, const engine::Color& color, float delay) {
  RunHud(*this).Warn(text, color, delay);
}
// Listed in CallMethod, so a warning can be cleared by a delayed call by name.
void GamePlayManager::ClearWarningText() { RunHud(*this).ClearWarning(); }

// ---- stations, results and scoring -------------------------------------------------

void GamePlayManager::calculateStarsCountInUpdate() { RunScoring(*this).RecountStars(); }
void GamePlayManager::OnStationStop() { StationStops(*this).Stop(); }
void GamePlayManager::OnStationReacheStartAniamtion() { StationStops(*this).BoardPassengers(); }
void GamePlayManager::DeleteCharactersAfterDelay() { StationStops(*this).HidePassengers(); }
// This and GoAheadForNextStation can be called by name as delayed steps, so each one makes its own
// StationStops and works from what the run itself has stored.
void GamePlayManager::CheckForLevelComplete() { StationStops(*this).CheckForLevelComplete(); }
void GamePlayManager::GoAheadForNextStation() { StationStops(*this).GoAheadForNextStation(); }
void GamePlayManager::OnLevelCompleted() { RunResults(*this).Complete(); }
void GamePlayManager::FillLevelCompletePopUp() { RunResults(*this).FillLevelCompletePopUp(); }

// The run is marked failed and crashed before OnLevelFailed, so the failure steps already find
// both when they start.
void GamePlayManager::OnCrash() {
  LevelRun::Fail();
  mb_isCrashed = true;
  OnLevelFailed();
}

void GamePlayManager::OnLevelFailed() { RunResults(*this).Fail(); }
// This and AfterLevelFailedPopUp can be called by name, which lets the stages of a failure be
// spread over time.
void GamePlayManager::ShowLevelFailedPopUp() { RunResults(*this).ShowLevelFailedPopUp(); }
void GamePlayManager::AfterLevelFailedPopUp() { RunResults(*this).AfterLevelFailedPopUp(); }

// ---- popups and buttons ------------------------------------------------------------

void GamePlayManager::OnButtonClick(const std::string& name) {
  engine::Log::Info("OnButtonClick " + std::string(ToString(LevelRun::State())) + " " + name + " instruction " +
                    (IsInstructionAvlaiable ? "true" : "false") + " " +
                    std::to_string(static_cast<int>(GlobalVariables::mInsState)));
  // The back handling gets the first look at a name; one that it answers does not go on to
  // RunButtons, so a press is not acted on twice.
  if (back_.Answers(name)) return;  // the page stack's entry hands it over
  RunButtons::Press(*this, name);
}

// Kept apart from EnablePausePopUp so that it can be called by name through CallMethod.
void GamePlayManager::OnPauseClick() { EnablePausePopUp(); }
void GamePlayManager::EnablePausePopUp() { RunPopUps(*this).OpenPause(); }
void GamePlayManager::OnShowExitPopUp(eGAME_STATE from) { RunPopUps(*this).OpenExit(from); }
// Can be called by name after the popup has opened. Time stopped for a popup is set running again
// in OnDestroy if the run ends first.
void GamePlayManager::StopTimeForExitPopUp() { RunPopUps(*this).StopTimeForExitPopUp(); }
void GamePlayManager::CloseExit() { RunPopUps(*this).CloseExit(); }
void GamePlayManager::OnPlayOnClick() { RunPopUps(*this).PlayOn(); }
void GamePlayManager::ShowFailRef() { RunPopUps(*this).FailFromExit(); }
std::string GamePlayManager::OpenPopUp() const { return RunPopUps::OpenPopUp(*this); }

// This, OnShowRatePopUp, OnLaterClick and Shareandunlocktrains can also be called by name; the two
// share popups are opened by direct calls.
void GamePlayManager::CheckForRateOrSharePopUp() { RunOffers(*this).CheckForRateOrSharePopUp(); }
void GamePlayManager::OnShowSharePopUp() { RunOffers(*this).ShowShare(); }
void GamePlayManager::OnShowShareTrainPopUp() { RunOffers(*this).ShowShareTrain(); }
void GamePlayManager::OnShowRatePopUp() { RunOffers(*this).ShowRate(); }
void GamePlayManager::OnLaterClick() { RunOffers(*this).CloseRate(); }
void GamePlayManager::Shareandunlocktrains() { RunOffers(*this).ShareFromOffer(eBUTTON_CALL_STATE::shareunlocktrains); }

/*
 * Runs the level map screen as a state machine. mPopUpState decides which button names
 * OnButtonClick answers, and _state holds the state that a delayed ChangeState will put in place.
 * A press on the map goes from Update through a physics ray to OnMapHit, which passes level names
 * on to OnButtonClick and deals with gates itself. Leaving the map or the details sets mPopUpState
 * to None until the chain of Invoke calls is through. Opening a level or a gate saves the new
 * count of open levels and redraws the map through DrawMap.
 */
#include "frontend/LevelSelectionHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/input/Input.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/TextMesh.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/UISystem.h>

#include <algorithm>
#include <charconv>
#include <ctime>

#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/LevelDetailsInLevelSelection.h"
#include "frontend/LevelSelectionCamera.h"
#include "frontend/LoadingPage.h"
#include "frontend/ScreenPage.h"
#include "frontend/StorePage.h"
#include "languages/LanguageFormat.h"
#include "languages/LanguageHandler.h"
#include "level/run/LevelRun.h"
#include "services/config/GameDataHandler.h"
#include "services/dispatch/AchievementsHandler.h"
#include "services/PluginManager.h"
#include "services/promotion/RatePopUp_Quillon.h"
#include "services/config/ServerDataHandler.h"
#include "sound/SoundController.h"

ENGINE_REGISTER_COMPONENT(LevelSelectionHandler);
RAILRUN_RUN_STATE(Scene, LevelSelectionHandler::Instance);
RAILRUN_RUN_STATE(Process, LevelSelectionHandler::inRatePop, LevelSelectionHandler::PlayingTheme);

// Levels 1-20 as the map has always had them; from 21 the city and the night come early, then
// the five themes take turns.
const std::vector<int> LevelSelectionHandler::DessertLevels_ary = {1,  5,  3,  10, 13, 7,  18, 8,
                                                                   15, 20, 27, 33, 38, 43, 50};
const std::vector<int> LevelSelectionHandler::Village_nightLevels_ary = {100, 105, 22, 25, 30, 34, 39, 44, 47};
const std::vector<int> LevelSelectionHandler::SnowLevels_ary = {2,  6,  4,  9,  14, 16, 11, 12,
                                                                19, 17, 26, 31, 36, 40, 45, 49};
const std::vector<int> LevelSelectionHandler::CityLevels_ary = {101, 102, 21, 24, 29, 32, 37, 42, 48};
const std::vector<int> LevelSelectionHandler::Village_DayLevels_ary = {103, 104, 23, 28, 35, 41, 46};

namespace {
// Seconds between the steps of a page change. After a level press, ShowPopUp runs at 0.5,
// setLevelDetailsAfterDelay at 1.0 and ChangeState at 1.5, and only then do the details answer
// their buttons.
constexpr float kChange = 0.5f;
// Both prefixes must match the names LevelMap gives its objects, such as "Level7" and "Unlock11",
// because presses are told apart by name alone.
const std::string kLevel = "Level";
const std::string kUnlock = "Unlock";

const std::vector<std::string_view> kThemeScenes = {"DesertTheme_Oil", "GreenIland_theme", "SnowTheme_Oil",
                                                    "City theme", "Daytheme"};

// This helper and the next accept null, so a label or page the scene leaves unbound is skipped.
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
void SetActive(ButtonAnims* page, bool active) {
  if (page) page->gameObject().SetActive(active);
}
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The theme's index in kThemeScenes, or -1.
int ThemeListIndex(int level) {
  // The order must match kThemeScenes, since the index found here picks the scene name and also
  // the picture in _ThemeTextures. Level 24 is in the city list, index 3, which gives "City
  // theme". A level in two lists would take the earlier one.
  const std::vector<int>* lists[] = {&LevelSelectionHandler::DessertLevels_ary,
                                     &LevelSelectionHandler::Village_nightLevels_ary,
                                     &LevelSelectionHandler::SnowLevels_ary, &LevelSelectionHandler::CityLevels_ary,
                                     &LevelSelectionHandler::Village_DayLevels_ary};
  for (size_t i = 0; i < std::size(lists); ++i)
    if (std::find(lists[i]->begin(), lists[i]->end(), level) != lists[i]->end()) return static_cast<int>(i);
  return -1;
}
}  // namespace

const std::vector<std::string_view>& LevelSelectionHandler::ThemeScenes() { return kThemeScenes; }

// Empty for a level that no list holds; SceneToLoad then falls back to the first theme.
std::string_view LevelSelectionHandler::ThemeOfLevel(int level) {
  const int theme = ThemeListIndex(level);
  return theme < 0 ? std::string_view() : kThemeScenes[static_cast<size_t>(theme)];
}

std::string LevelSelectionHandler::SceneToLoad(int level) {
  const std::string_view theme = ThemeOfLevel(level);
  if (!theme.empty()) return std::string(theme);
  engine::Log::Error("Level " + std::to_string(level) + " has no theme scene; it opens in the desert");
  return std::string(kThemeScenes[0]);
}

// Every name this class hands to Invoke is bound here, so a renamed or added delayed step needs
// its entry changed too.
bool LevelSelectionHandler::CallMethod(std::string_view method) {
  return Dispatch<LevelSelectionHandler>(
      method, {{"CallAnimAfterDelay", &LevelSelectionHandler::CallAnimAfterDelay},
               {"hideprev", &LevelSelectionHandler::hideprev},
               {"ShowPopUp", &LevelSelectionHandler::ShowPopUp},
               {"setLevelDetailsAfterDelay", &LevelSelectionHandler::setLevelDetailsAfterDelay},
               {"CallLevelSelectionAfterDelay", &LevelSelectionHandler::CallLevelSelectionAfterDelay},
               {"ChangeState", &LevelSelectionHandler::ChangeState},
               {"OnPlayClick", &LevelSelectionHandler::OnPlayClick},
               {"OnBackclick", &LevelSelectionHandler::OnBackclick}});
}

void LevelSelectionHandler::ClickSound() {
  if (SoundController* sound = SoundController::Instance.get()) sound->OnButtonClick();
}

void LevelSelectionHandler::ClickSound2() {
  if (SoundController* sound = SoundController::Instance.get()) sound->OnButtonClick2();
}

void LevelSelectionHandler::Awake() {
  ClickEventManager::RegisterController(eCURRENT_SCENE::LevelSelection, *this);
  const int unlocked = SavedProgress::HighestUnlockedLevel();  // written as 1 when absent
  int next = engine::Settings::GetInt("TotalLevelsToUnlock");
  if (next < 0 || next > GlobalVariables::iTotalLevels) {
    engine::Log::Error("Saved next level " + std::to_string(next) + " is out of range; nothing opens");
    // Zero is below any count of open levels, so OpenNextLevel finds nothing to open.
    next = 0;
  }
  GlobalVariables::iNextLevelToUnlock = next;
  ClearDetails();
  RefreshLabels();
  HidePassedGates(unlocked);
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  engine::Log::Info("time : " + std::to_string(local ? local->tm_hour : 0));
}

void LevelSelectionHandler::OnDestroy() {
  ClickEventManager::UnregisterController(eCURRENT_SCENE::LevelSelection, *this);
}

void LevelSelectionHandler::Start() {
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::LevelSelection;
  Instance = this;
  inRatePop = false;
  // The entry tests its Ref before the call, so a back press after the screen is gone does
  // nothing.
  back_.Push([self = engine::Ref<LevelSelectionHandler>(this)] {
    if (self) self->OnButtonClick("BackKeyButton");
  });
  // On arrival this runs at 0.1 seconds, hideprev at 0.5 and ChangeState at about 0.6. So hideprev
  // works while a state change is still pending and has to allow for it.
  Invoke("CallAnimAfterDelay", 0.1f);
  // Must run in Start itself: it settles isShowUnlockUsingStarsPopUp before CallAnimAfterDelay
  // uses the flag to choose the first page.
  OpenNextLevel();
  using enum eACHIEVEMENTSTAG;
  AchievementsHandler::Instance().CheckForAchievements({Unlock_Level_6, Unlock_Level_11, Unlock_Level_16,
                                                        Unlock_Level_21, Unlock_Level_26, Unlock_Level_31,
                                                        Collect_50_Stars, Collect_100_Stars,
                                                        Complete_All_Levels_With_3_Stars});
  // OpenNextLevel has by now brought iCurrentLevel into range through PlaceCurrentLevelMarker.
  // Were it still 0, the cast would wrap to a huge index, which the size test rejects.
  const auto index = static_cast<size_t>(GlobalVariables::iCurrentLevel - 1);
  if (const engine::Camera* camera = engine::Camera::main(); camera && index < _LevelsButton.size() && _LevelsButton[index])
    if (auto* scroll = camera->gameObject().GetComponent<LevelSelectionCamera>())
      scroll->ShowAt(_LevelsButton[index]->transform().position().x);
  Invoke("hideprev", kChange);
}

void LevelSelectionHandler::RefreshLabels() {
  SetText(_StarsCount.get(), std::to_string(SavedProgress::RecomputeTotalStars()));
  SetText(_CoinsText.get(), LanguageFormat::Grouped(SavedProgress::Coins()));
}

// ---- the map --------------------------------------------------------------------------------

void LevelSelectionHandler::OpenNextLevel() {
  // With 4 levels open, a next level of 5 is opened and saved at once. With 5 open, a next level
  // of 6 stands behind a gate, so only the popup flag is raised and the count stays at 5. With 5
  // open, a next level of 8 is logged and ignored.
  int unlocked = SavedProgress::HighestUnlockedLevel();
  const int next = GlobalVariables::iNextLevelToUnlock;
  if (unlocked < next && unlocked < GlobalVariables::iTotalLevels) {
    if (next > unlocked + 1) {
      // Levels open one at a time: a jump past the next one cannot have been earned.
      engine::Log::Error("Saved next level " + std::to_string(next) + " skips levels after " +
                         std::to_string(unlocked) + "; nothing opens");
    } else if (GlobalVariables::IsGatedLevel(next)) {
      isShowUnlockUsingStarsPopUp = true;
    } else {
      unlocked = next;
      engine::Log::Error("seting levels " + std::to_string(next));
      engine::Settings::SetInt(GlobalVariables::sTotalUnlockedLevels, next);
      isShowUnlockUsingStarsPopUp = false;
    }
  }
  engine::Log::Info("Total Unlocked " + std::to_string(unlocked));
  DrawMap(unlocked);
}

void LevelSelectionHandler::DrawMap(int unlocked) {
  for (size_t i = 0; i < _LevelsButton.size(); ++i) {
    engine::Object* button = _LevelsButton[i].get();
    if (!button) continue;
    // Here i starts at zero while unlocked is a count: with 3 levels open, indices 0 to 2 are
    // drawn open.
    const bool open = static_cast<int>(i) < unlocked;
    // The first sprite is the open look and the second the locked one; if the list is too short,
    // the button keeps the sprite it has.
    if (auto* look = button->GetComponent<engine::SpriteRenderer>(); look && _sprites.size() > (open ? 0u : 1u))
      look->sprite = _sprites[open ? 0 : 1];
    if (auto* number = button->transform().Find("Number"))
      if (auto* text = number->gameObject().GetComponent<engine::TextMesh>())
        text->color = open ? engine::Color(1, 1, 1, 1) : engine::Color(0.78f, 0.8f, 0.84f, 1);
    if (!open) continue;
    const int stars = SavedProgress::BestStars(static_cast<int>(i) + 1);
    engine::Transform& t = button->transform();
    // The stars must be the button's first children, as LevelMap::Button makes them. They start
    // switched off and are only ever switched on here, so a redraw never takes one away.
    for (int s = 0; s < stars && s < t.childCount(); ++s)
      if (auto* star = t.GetChild(s)->gameObject().GetComponent<engine::SpriteRenderer>()) star->setEnabled(true);
  }
  HidePassedGates(unlocked);
  PlaceCurrentLevelMarker();
  const int total = SavedProgress::RecomputeTotalStars();
  engine::Log::Info("Total Stars : " + std::to_string(total));
  SetText(_StarsCount.get(), std::to_string(total));
}

void LevelSelectionHandler::HidePassedGates(int unlocked) {
  // Marker k stands before level 6 + 5k, so the list must run in gate order. Marker 1 belongs to
  // level 11 and shows while fewer than 11 levels are open.
  for (size_t k = 0; k < _UnlockLevels.size(); ++k)
    if (engine::Object* marker = _UnlockLevels[k].get()) marker->SetActive(unlocked < 6 + 5 * static_cast<int>(k));
}

void LevelSelectionHandler::PlaceCurrentLevelMarker() {
  // A reference, so the corrections below change the global itself, which ShowPopUp, FillDetails
  // and OnPlayClick read later.
  int& current = GlobalVariables::iCurrentLevel;
  engine::Log::Info("Current level " + std::to_string(current));
  // A fresh start goes on from the furthest open level.
  if (current <= 0) current = std::max(1, SavedProgress::HighestUnlockedLevel());
  if (current > GlobalVariables::iTotalLevels) {
    engine::Log::Error("Current level " + std::to_string(current) + " is out of range; showing the last level");
    current = GlobalVariables::iTotalLevels;
  }
  engine::Object* marker = _AnimationObj.get();
  const size_t index = static_cast<size_t>(current - 1);
  if (!marker || index >= _LevelsButton.size() || !_LevelsButton[index]) return;
  marker->transform().setPosition(_LevelsButton[index]->transform().position() + engine::Vector3(-0.04f, -0.7f, 0.0f));
}

void LevelSelectionHandler::Update() {
  // In the other states a press may still reach OnMapHit, but OnButtonClick drops a level's name
  // unless the state is Levels.
  if (mPopUpState == e_POPUP_STATE::LevelDetails || !engine::Input::screenPressedThisFrame()) return;
  const engine::Vector2 at = engine::Input::pressPosition();
  // A press on one of the screen's own buttons is theirs, not the map's behind them.
  if (engine::Graphic* ui = engine::UISystem::RaycastAt(at); ui && !ui->gameObject().CompareTag("BG")) return;
  const engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(at), hit) || !hit.collider) return;
  const std::string& name = hit.collider->gameObject().name();
  engine::Log::Info(name + " : " + std::to_string(SavedProgress::HighestUnlockedLevel()) + " : " +
                    std::to_string(GlobalVariables::iNextLevelToUnlock));
  OnMapHit(name);
}

void LevelSelectionHandler::OnMapHit(const std::string& name) {
  if (inRatePop) return;
  if (name.find(kLevel) != std::string::npos) {
    OnButtonClick(name);
  } else if (name.starts_with(kUnlock)) {
    int gate = 0;
    const char* digits = name.data() + kUnlock.size();
    std::from_chars(digits, name.data() + name.size(), gate);
    // A gate already passed is ignored, even if its marker is still hit.
    if (!GlobalVariables::IsGatedLevel(gate) || SavedProgress::HighestUnlockedLevel() >= gate) return;
    ClickSound();
    // With 10 levels open, a press on "Unlock11" brings up the popup. With 7 open it only tells
    // how many stars are missing, or that the level is locked if the player has enough.
    if (SavedProgress::HighestUnlockedLevel() == gate - 1) return ShowUnlockPopUp();
    // A gate further on: what it takes.
    const int missing = GlobalVariables::RequiredStarsForLevel(gate) - SavedProgress::RecomputeTotalStars();
    if (missing > 0) Toast(LanguageFormat::Filled("collectStars", std::to_string(missing)));
    else Toast(LanguageHandler::GetCurrentLanguageText("levelLocked"));
  }
}

void LevelSelectionHandler::Toast(const std::string& text) {
  if (PluginManager* services = PluginManager::Instance.get()) services->ShowToast(text);
}

// ---- pages ----------------------------------------------------------------------------------

void LevelSelectionHandler::CallAnimAfterDelay() {
  mPopUpState = e_POPUP_STATE::None;
  engine::Log::Error(std::string(isShowUnlockUsingStarsPopUp ? "True" : "False") + " : " +
                     std::to_string(GlobalVariables::iCurrentLevel));
  if (isShowUnlockUsingStarsPopUp) {
    // ShowUnlockPopUp sets mPopUpState at once, but the ChangeState scheduled below still fires
    // half a second later. _state must hold the same value, or that call would take the popup's
    // state away again.
    _state = e_POPUP_STATE::UnlockUsingStarsPopUp;
    ShowUnlockPopUp();
    // Cleared so that closing the popup, which comes back through this method, shows the map
    // instead of the popup again.
    isShowUnlockUsingStarsPopUp = false;
  } else {
    _state = e_POPUP_STATE::Levels;
    ScreenPage::Show(_LevelPageUI.get());
  }
  Invoke("ChangeState", kChange);
}

void LevelSelectionHandler::ChangeState() {
  // _state is read when the delay ends, not when it was scheduled. Code that cuts into a page
  // change must therefore set _state as well as mPopUpState.
  mPopUpState = _state;
  engine::Log::Info("Change State--- " + std::string(ToString(mPopUpState)));
}

void LevelSelectionHandler::hideprev() {
  const GameDataHandler* local = GameDataHandler::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // The popup is due only when the loaded game data says the game is unrated and neither saved
  // key, rated or declined, is 1. Without game data it stays away.
  const bool notRated = local && local->GameData && !local->GameData->isRated &&
                        engine::Settings::GetInt(GlobalVariables::_sRatingString) != 1 &&
                        engine::Settings::GetInt(GlobalVariables::_sRatingCancel) != 1;
  if (notRated && config && config->BaseData.RatePopUp.isEnabled) {
    const std::vector<int>& levels = config->BaseData.RatePopUp.levelNumbers;
    // The configured numbers are compared with the level before the current one: with
    // iCurrentLevel at 6, the list is searched for 5.
    if (std::find(levels.begin(), levels.end(), GlobalVariables::iCurrentLevel - 1) != levels.end()) ShowRatePopUp();
  }
  const int unlocked = SavedProgress::HighestUnlockedLevel();
  engine::Log::Info(std::to_string(unlocked) + " : " + std::to_string(GlobalVariables::iNextLevelToUnlock) +
                    " Auto open level>> " + std::to_string(GlobalVariables::iCurrentLevel));
  // A player who is at the furthest open level has the next level pressed for them. ShowRatePopUp
  // sets inRatePop, which stops this, but if the scene has no rate popup the flag stays false and
  // the level still opens.
  if (GlobalVariables::iCurrentLevel >= unlocked && !inRatePop) {
    engine::Log::Error("AutoOpen " + std::to_string(unlocked));
    // OnButtonClick answers level names only in this state, and the arrival's ChangeState has yet
    // to fire.
    mPopUpState = e_POPUP_STATE::Levels;
    OnButtonClick(kLevel + std::to_string(GlobalVariables::iNextLevelToUnlock));
  }
}

void LevelSelectionHandler::ShowPopUp() {
  // The page starts closing now, and its canvas is switched off half a second later in
  // setLevelDetailsAfterDelay, while the labels and pictures are filled in meanwhile.
  if (ButtonAnims* page = _LevelPageUI.get()) page->ReverseAll();
  const int level = GlobalVariables::iCurrentLevel;
  SetText(_LevelNo.get(), LanguageFormat::Numbered("level", level));
  const auto train = static_cast<size_t>(GlobalVariables::i_CurrentTrainSelected);
  // A negative train index wraps to a huge value in the cast and fails this test, which leaves the
  // picture as it was.
  if (engine::Image* picture = _TrainSelected.get(); picture && train < _TrainTextures.size())
    picture->sprite = _TrainTextures[train];
  const int theme = ThemeListIndex(level);
  if (engine::Image* picture = _ThemeSelected.get();
      picture && theme >= 0 && static_cast<size_t>(theme) < _ThemeTextures.size())
    picture->sprite = _ThemeTextures[static_cast<size_t>(theme)];
  Invoke("setLevelDetailsAfterDelay", kChange);
}

void LevelSelectionHandler::setLevelDetailsAfterDelay() {
  ScreenPage::SetCanvas(_LevelPageUI.get(), false);
  FillDetails(GlobalVariables::iCurrentLevel);
  ScreenPage::Show(_LevelDetailsPopUp.get());
  _state = e_POPUP_STATE::LevelDetails;
  Invoke("ChangeState", kChange);
}

void LevelSelectionHandler::FillDetails(int level) {
  const size_t index = static_cast<size_t>(level - 1);
  const engine::Object* button = index < _LevelsButton.size() ? _LevelsButton[index].get() : nullptr;
  const auto* details = button ? button->GetComponent<LevelDetailsInLevelSelection>() : nullptr;
  if (!details) return;
  SetText(_StopsText.get(), std::to_string(details->mi_StopsCount));
  const int seconds = std::max(0, details->mi_TimerCountinSec);
  // Minutes and seconds with two digits each: 95 seconds reads "01:35". A negative limit has been
  // raised to 0 and reads "00:00".
  SetText(_TimerText.get(), TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60));
  SetText(_XP1.get(), std::to_string(details->mi_XP1));
  SetText(_XP2.get(), std::to_string(details->mi_XP2));
  SetText(_XP3.get(), std::to_string(details->mi_XP3));
}

void LevelSelectionHandler::ClearDetails() {
  SetText(_TimerText.get(), "");
  SetText(_StopsText.get(), "");
}

void LevelSelectionHandler::CallLevelSelectionAfterDelay() {
  // The way back from the details, the mirror of setLevelDetailsAfterDelay: the map answers
  // presses again only after the ChangeState below.
  ScreenPage::SetCanvas(_LevelDetailsPopUp.get(), false);
  _state = e_POPUP_STATE::Levels;
  ScreenPage::Show(_LevelPageUI.get());
  Invoke("ChangeState", kChange);
}

void LevelSelectionHandler::OnPlayClick() { LoadGameNow(SceneToLoad(GlobalVariables::iCurrentLevel)); }

void LevelSelectionHandler::OnBackclick() { LoadingPage::Open(std::string(FrontEndScenes::kTrainSelection)); }

void LevelSelectionHandler::LoadGameNow(const std::string& sceneName) {
  PlayingTheme = sceneName;
  LoadingPage::Open(sceneName);
}

// ---- buttons ----------------------------------------------------------------------------------

void LevelSelectionHandler::OnButtonClick(const std::string& str) {
  if (back_.Answers(str)) return;
  engine::Log::Info(str + " , " + (inRatePop ? "True" : "False") + " ,mstate, " + std::string(ToString(mPopUpState)));
  const bool back = str == "BackKeyButton";
  // None has no case, so presses during a page change are dropped. This is why the branches set
  // None before Invoke: a second press on Play finds None and cannot schedule a second load.
  switch (mPopUpState) {
    case e_POPUP_STATE::Levels:
      if (str == "Back" || back) {
        mPopUpState = e_POPUP_STATE::None;
        ClickSound();
        Invoke("OnBackclick", kChange);
      } else if (str.find(kLevel) != std::string::npos) {
        LevelClick(str);
      }
      break;
    case e_POPUP_STATE::LevelDetails:
      if (str == "Close" || back) {
        mPopUpState = e_POPUP_STATE::None;
        ClearDetails();
        if (ButtonAnims* popup = _LevelDetailsPopUp.get()) popup->ReverseAll();
        Invoke("CallLevelSelectionAfterDelay", kChange);
        ClickSound();
      } else if (str == "Play" || str == "Buy5False" || str == "RateIt") {
        ClickSound2();
        mPopUpState = e_POPUP_STATE::None;
        Invoke("OnPlayClick", kChange);
      }
      break;
    case e_POPUP_STATE::UnlockUsingStarsPopUp:
      if (str == "Cancel_star" || back) {
        CloseUnlockPopUp();
        ClickSound();
      } else if (str == "UnlockUsingCoins") {
        UnlockUsingCoins();
        ClickSound();
      } else if (str == "UnlockUsingStars") {
        UnlockUsingStars();
        ClickSound();
      }
      break;
    case e_POPUP_STATE::ratepop:
      RatePopUpClick(str);
      break;
    default:
      break;
  }
}

// The star-rating popup's own handlers hide it, mark the game rated and report the choice;
// the saved keys keep a rated or declined game from being asked again after a restart.
void LevelSelectionHandler::RatePopUpClick(const std::string& str) {
  engine::Object* popup = _RatePopUp.get();
  // Null when the popup or its component is absent. "RateIt" then opens the store page directly,
  // while "ThankYou" and "Later" fall through to the plain return.
  RatePopUp_Quillon* stars = popup ? popup->GetComponent<RatePopUp_Quillon>() : nullptr;
  if (str == "Cancel") {
    engine::Settings::SetInt(GlobalVariables::_sRatingCancel, 1);
  } else if (str == "RateIt") {
    engine::Settings::SetInt(GlobalVariables::_sRatingString, 1);
    if (stars)
      stars->RateButtonClicked(popup);
    else
      StorePage::Open();
  } else if (str == "ThankYou" && stars) {
    engine::Settings::SetInt(GlobalVariables::_sRatingString, 1);
    stars->ThankYouButtonClicked(popup);
  } else if (str == "Later" && stars) {
    // Nothing is written to the settings here, so the two saved keys that hideprev tests still
    // allow the popup another time.
    stars->CloseButton(popup);
  } else {
    // Any other name, the back key's included, leaves the popup open and its state unchanged.
    return;
  }
  CloseRatePopUp();
  mPopUpState = e_POPUP_STATE::Levels;
  RefreshLabels();
}

void LevelSelectionHandler::LevelClick(const std::string& name) {
  engine::Log::Info(name + " : ");
  int level = 0;
  if (name.size() > kLevel.size()) {
    const char* first = name.data() + kLevel.size();
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), level);
    // The number must run to the end of the name: "Level12" gives 12, "Level12b" gives 0.
    if (error != std::errc() || end != name.data() + name.size()) level = 0;
  }
  // Level 0 passes this test too, whether from an unreadable name or from a next level of 0.
  // PlaceCurrentLevelMarker then replaces it with the furthest open level, before ShowPopUp reads
  // it.
  if (level <= SavedProgress::HighestUnlockedLevel()) {
    engine::Log::Info("clicked on level " + std::to_string(level));
    GlobalVariables::iCurrentLevel = level;
    // A state change still pending from the arrival must not open the map under the change.
    mPopUpState = _state = e_POPUP_STATE::None;
    PlaceCurrentLevelMarker();
    Invoke("ShowPopUp", kChange);
  } else if (level <= GlobalVariables::iTotalLevels) {
    Toast(LanguageHandler::GetCurrentLanguageText("levelLocked"));
  }
  ClickSound2();
}

// ---- gates ------------------------------------------------------------------------------------

int LevelSelectionHandler::GateAhead() {
  // Only the level right after the furthest open one counts: with 10 open this gives 11, with 7
  // open it gives 0, meaning no gate ahead.
  const int gate = SavedProgress::HighestUnlockedLevel() + 1;
  return GlobalVariables::IsGatedLevel(gate) ? gate : 0;
}

// Switches the details popup, the level page and the map's objects together. Whoever hides them
// for a popup must show them again on closing, as CloseUnlockPopUp and CloseRatePopUp do.
void LevelSelectionHandler::SetMapShown(bool shown) {
  SetActive(_LevelDetailsPopUp.get(), shown);
  SetActive(_LevelPageUI.get(), shown);
  if (engine::Object* map = AllLevels_obj.get()) map->SetActive(shown);
}

void LevelSelectionHandler::ShowUnlockPopUp() {
  SetMapShown(false);
  SetActive(_UnlockUsingStarsPopUp.get(), true);
  mPopUpState = e_POPUP_STATE::UnlockUsingStarsPopUp;
  ScreenPage::Show(_UnlockUsingStarsPopUp.get());
  if (ButtonAnims* page = _LevelPageUI.get()) page->ReverseAll();
  // OnMapHit and OpenNextLevel have each checked that the gate is the very next level, so
  // GateAhead finds it here.
  const int gate = GateAhead();
  // What the player has of what the gate asks for.
  SetText(_StarReqText.get(), LanguageFormat::Grouped(SavedProgress::RecomputeTotalStars()) + " / " +
                                  LanguageFormat::Grouped(GlobalVariables::RequiredStarsForLevel(gate)));
  SetText(_CoinReqText.get(), LanguageFormat::Grouped(SavedProgress::Coins()) + " / " +
                                  LanguageFormat::Grouped(GlobalVariables::RequiredCoinsForLevel(gate)));
}

// Checks no price: the caller must have done so. Opening gate 11 saves 11 as the count of open
// levels, and DrawMap(11) then draws button 11 as open and hides the marker before it.
void LevelSelectionHandler::OpenGate(int gate) {
  engine::Settings::SetInt(GlobalVariables::sTotalUnlockedLevels, gate);
  CloseUnlockPopUp();
  GlobalVariables::iNextLevelToUnlock = gate;
  DrawMap(gate);
}

void LevelSelectionHandler::UnlockUsingStars() {
  const int gate = GateAhead();
  engine::Log::Error(std::to_string(GlobalVariables::iNextLevelToUnlock) + " level to unlock " + std::to_string(gate));
  // Without a gate ahead there is nothing to open.
  if (gate == 0) return CloseUnlockPopUp();
  const int required = GlobalVariables::RequiredStarsForLevel(gate);
  const int total = SavedProgress::RecomputeTotalStars();
  // Stars are compared but never spent. With too few, the popup stays up behind the toast, whereas
  // too few coins in UnlockUsingCoins close it.
  if (total < required) {
    Toast(LanguageFormat::Filled("collectStars", std::to_string(required - total)));
    return;
  }
  OpenGate(gate);
}

void LevelSelectionHandler::UnlockUsingCoins() {
  const int gate = GateAhead();
  engine::Log::Error("level to unlock aaa:  " + std::to_string(gate));
  const int price = GlobalVariables::RequiredCoinsForLevel(gate);
  const int balance = SavedProgress::Coins();
  if (gate != 0 && balance < price) Toast(LanguageHandler::GetCurrentLanguageText("notEnoughCoins"));
  if (gate == 0 || balance < price) return CloseUnlockPopUp();
  {
    const engine::Settings::Batch purchase;  // a kill keeps the open gate and the payment, or neither
    // The opening and the payment must both stay inside this block, because the batch ends with
    // it.
    OpenGate(gate);
    SavedProgress::AddCoins(-price);
  }
  // OpenGate redraws the star count but not the coins, so the new balance is written here, after
  // the payment.
  RefreshLabels();
}

// Cancelling and a successful opening both end here. CallAnimAfterDelay shows the map page after
// half a second, and ChangeState lets it answer presses half a second after that.
void LevelSelectionHandler::CloseUnlockPopUp() {
  engine::Log::Error("close unlock stars ");
  SetMapShown(true);
  mPopUpState = e_POPUP_STATE::None;
  if (ButtonAnims* popup = _UnlockUsingStarsPopUp.get()) popup->ReverseAll();
  ScreenPage::SetCanvas(_UnlockUsingStarsPopUp.get(), false);
  Invoke("CallAnimAfterDelay", kChange);
}

// ---- the rate popup ---------------------------------------------------------------------------

void LevelSelectionHandler::ShowRatePopUp() {
  engine::Object* popup = _RatePopUp.get();
  if (!popup) return;
  popup->SetActive(true);
  if (auto* canvas = popup->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
  // The arrival's pending state change keeps the popup's state, or its buttons would be dead.
  mPopUpState = _state = e_POPUP_STATE::ratepop;
  SetMapShown(false);
  SetActive(_UnlockUsingStarsPopUp.get(), false);
  engine::Log::Error("rate enable---- " + std::to_string(engine::Settings::GetInt(GlobalVariables::_sRatingString)));
  engine::Log::Error("a rate enable----");
  // Paired with ReturnToResults in CloseRatePopUp.
  LevelRun::OpenOffer(eGAME_STATE::Rate);
  // While this is set, OnMapHit ignores the map and hideprev opens no level by itself.
  inRatePop = true;
}

void LevelSelectionHandler::CloseRatePopUp() {
  inRatePop = false;
  SetMapShown(true);
  // Undoes the switch-off in ShowRatePopUp, so the gate popup's object is active again for later
  // use.
  SetActive(_UnlockUsingStarsPopUp.get(), true);
  if (engine::Object* popup = _RatePopUp.get()) {
    if (auto* canvas = popup->GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    popup->SetActive(false);  // shown again, it starts with no stars chosen
  }
  LevelRun::ReturnToResults(eGAME_STATE::LevelComplete);
}

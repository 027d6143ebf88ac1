/*
 * Runs the showroom page: it turns button names into browsing, buying, playing or leaving, and
 * redraws the page for the selected train. The selection lives in
 * GlobalVariables::i_CurrentTrainSelected, counted from 0, while saved progress, prices and
 * ShowDetails take train numbers counted from 1. Three values gate the buttons: mState once the
 * page is being left, mMenuState while the page changes or the popup is open, and browsing_, which
 * lets arrow taps through during a change. Longer changes are chains of steps called by name after
 * a delay, so a new browse first cancels the steps still pending.
 */
#include "frontend/TrainSelectionHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/tween/Tween.h>

#include <algorithm>
#include <cctype>

#include "behaviours/FadeInOutIn.h"
#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "frontend/BtnAct_AdsRelated.h"
#include "frontend/CenterBaseRotation.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPageHandler.h"
#include "frontend/ScreenPage.h"
#include "languages/LanguageFormat.h"
#include "languages/LanguageHandler.h"
#include "languages/UITextObserver.h"
#include "services/PluginManager.h"
#include "services/dispatch/AchievementsHandler.h"
#include "sound/SoundController.h"

ENGINE_REGISTER_COMPONENT(TrainSelectionHandler);
RAILRUN_RUN_STATE(Scene, TrainSelectionHandler::Instance);

namespace {
// CheckAllTrains compares and stores this as a whole string, so its length has to stay equal to
// kTrains.
const std::string kAllUnlocked = "1111111111";
// Both the fade-in and the return of the page wait this long after an arrow tap, so they fall due
// together.
constexpr float kBrowseSeconds = 1.5f;
// Short enough that the old details are gone before the camera has turned to the next train.
constexpr float kPageFadeSeconds = 0.2f;
// The name lets ShowPage stop this fade on a graphic without naming any other tween.
constexpr std::string_view kPageFadeTween = "ShowroomPageFade";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
// "1800MM" as "1800 mm": the figure and its unit's symbol.
std::string Measure(const std::string& value, std::string_view unit) {
  // With no unit in the text, find_first_not_of gives npos and substr keeps the whole string, so
  // "750" would also come through intact.
  const size_t digits = value.find_first_not_of("0123456789");
  return value.substr(0, digits) + " " + std::string(unit);
}

// Switches the image component and not its object, so a button on the same object has to be
// switched separately through SetInteractable.
void SetShown(engine::Image* image, bool shown) {
  if (image) image->setEnabled(shown);
}
void SetShown(engine::Text* text, bool shown) {
  if (text) text->setEnabled(shown);
}
void SetInteractable(engine::Image* image, bool interactable) {
  if (!image) return;
  if (auto* button = image->gameObject().GetComponent<engine::Button>()) button->interactable = interactable;
}
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace

// Numbers 3 to 10 give the grouped price; 1, 2, 0 or 11 give an empty string without asking for a
// price.
std::string TrainSelectionHandler::PriceLabel(int trainNumber) {
  const bool forCoins = trainNumber >= 3 && trainNumber <= kTrains;  // the first is given, the second shared for
  return forCoins ? LanguageFormat::Grouped(GlobalVariables::TrainPrice(trainNumber)) : std::string();
}

// The four lists run in parallel, indexed by train number minus one. ShowDetails checks the number
// against kTrains and not against the list sizes, so each list needs ten entries. The names serve
// as keys into the language table, not as display text.
TrainSelectionHandler::TrainSelectionHandler()
    : Train_names{"lancemanScot",   "trainsRiviera", "middingtonRail", "tinnymanFlight", "ornishScot",
                  "cathredalFlyer", "doresetBelle",  "jetsetterDream", "highlandTrack",  "lancastrianTrotdoresetBelle"},
      Train_ptype{"coal", "steam", "coal", "steam", "electric", "SOLAR", "electric", "solar", "electric", "steam"},
      Train_Guage{"1800MM", "1970MM", "1625MM", "1762MM", "1824MM", "1400MM", "1600MM", "1700MM", "1865MM", "1926MM"},
      Train_pOut{"750", "820", "910", "980", "1050", "1110", "1200", "1510", "1715", "1900"} {}

// Invoke refers to the delayed steps by these strings, so renaming a step means changing its entry
// here as well as its Invoke and CancelInvoke calls.
bool TrainSelectionHandler::CallMethod(std::string_view method) {
  return Dispatch<TrainSelectionHandler>(
      method,
      {{"SetButtonvisibilityInStart", &TrainSelectionHandler::SetButtonvisibilityInStart},
       {"enableCameraRotation", &TrainSelectionHandler::enableCameraRotation},
       {"ChnageState", &TrainSelectionHandler::ChnageState},
       {"SetCameraToCurrentlySelectedTrain", &TrainSelectionHandler::SetCameraToCurrentlySelectedTrain},
       {"FadeIn", &TrainSelectionHandler::FadeIn},
       {"OnPlayClick", &TrainSelectionHandler::OnPlayClick},
       {"OnBackButtonClick", &TrainSelectionHandler::OnBackButtonClick},
       {"UpdateCoins", &TrainSelectionHandler::UpdateCoins},
       {"SetCoinAndClose", &TrainSelectionHandler::SetCoinAndClose},
       {"setRotationBaseToTrainProperExitAniamtion", &TrainSelectionHandler::setRotationBaseToTrainProperExitAniamtion},
       {"TurntableLeave", &TrainSelectionHandler::TurntableLeave},
       {"TurntableArrive", &TrainSelectionHandler::TurntableArrive},
       {"TurntableDone", &TrainSelectionHandler::TurntableDone}});
}

void TrainSelectionHandler::Awake() {
  // Brings the saved count and the unlock string into line before Start reads them to choose the
  // buttons.
  CheckAllTrains();
  Instance = this;
  mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::TrainSelection;
  MenuPageHandler::IntrainUnlockShare = false;
  ClickEventManager::RegisterController(eCURRENT_SCENE::TrainSelection, *this);
  int& selected = GlobalVariables::i_CurrentTrainSelected;
  // Indices run from 0 to 9, so a stored 10 is reset to 0. The reference writes the repair back to
  // the global, which the other methods read again for themselves.
  if (selected < 0 || selected >= kTrains) {
    engine::Log::Error("Selected train index " + std::to_string(selected) + " is out of range; showing train 1");
    selected = 0;
  }
}

void TrainSelectionHandler::OnDestroy() {
  ClickEventManager::UnregisterController(eCURRENT_SCENE::TrainSelection, *this);
}

void TrainSelectionHandler::Start() {
  // Recorded before the first fade here, since FadeOutPage takes the graphics to 0 and their own
  // alphas would be lost: one authored at 0.6 has to come back at 0.6, not 1. Without a page the
  // list stays empty and both fade loops do nothing.
  if (ButtonAnims* page = _TrainSelectionUI.get())
    for (engine::Graphic* graphic : page->gameObject().GetComponentsInChildren<engine::Graphic>(true))
      pageAlphas_.emplace_back(graphic, graphic->color.a);
  // Marks the first run of SetButtonvisibilityInStart as the one that counts this visit. If a
  // browse cancels that run, the flag stays set and the rescheduled run counts instead.
  isCallFromStart = true;
  // The back key goes through OnButtonClick like a tap, so the same gates hold for it.
  back_.Push([self = engine::Ref<TrainSelectionHandler>(this)] {
    if (self) self->OnButtonClick("BackKeyButton");
  });
  ShowLabels();
  SetCameraToCurrentlySelectedTrain();
  // The page is on screen from the first frame: it shows the selected train at once, not the
  // scene's placeholders, and its Play answers from then on.
  ShowBrowseButtons();
  ShowDetails(GlobalVariables::i_CurrentTrainSelected + 1);
  Invoke("SetButtonvisibilityInStart", 1.0f);
  if (engine::Object* page = _trainselectionpage.get()) page->SetActive(true);
}

void TrainSelectionHandler::ClickSound() {
  if (SoundController* sound = SoundController::Instance.get()) sound->OnButtonClick();
}

void TrainSelectionHandler::ShowLabels() {
  UpdateCoins();
  const int stars = SavedProgress::RecomputeTotalStars();
  engine::Log::Info("Total Stars : " + std::to_string(stars));
  SetText(_tAvaliableStarCount.get(), std::to_string(stars));
}

void TrainSelectionHandler::UpdateCoins() {
  SetText(_tAvaliableCoinCount.get(), LanguageFormat::Grouped(SavedProgress::Coins()));
}

// Restoring mMenuState is what brings the page's buttons back: while it is Sharepop, OnButtonClick
// answers closeShare alone.
void TrainSelectionHandler::SetCoinAndClose() {
  UpdateCoins();
  if (ButtonAnims* popup = _sharepop.get()) popup->ReverseAll();
  ScreenPage::SetCanvas(_sharepop.get(), false);
  GlobalVariables::mMenuState = eMENU_STATE::TrainSelection;
}

// Prev goes away at index 0 and Next at index 9. Each is hidden and made non-interactable
// together, so an arrow that can't be seen can't be tapped.
void TrainSelectionHandler::ShowBrowseButtons() {
  const int selected = GlobalVariables::i_CurrentTrainSelected;
  SetShown(_PrevButton.get(), selected != 0);
  SetInteractable(_PrevButton.get(), selected != 0);
  SetShown(_NextButton.get(), selected != kTrains - 1);
  SetInteractable(_NextButton.get(), selected != kTrains - 1);
}

// The settling step of both the first showing and a browse. After an arrow tap at 0 s it runs at
// 1.5 s, ChnageState reopens the other buttons at 2.25 s, and camera rotation is allowed again at
// 2.5 s.
void TrainSelectionHandler::SetButtonvisibilityInStart() {
  const int selected = GlobalVariables::i_CurrentTrainSelected;
  ShowBrowseButtons();
  // Counts visits made while some train is still locked; the flag is cleared below so that
  // browsing within one visit adds nothing.
  if (isCallFromStart && engine::Settings::GetInt(GlobalVariables::sTotalTrainsUnlocked) != kTrains)
    engine::Settings::SetInt("UnlockTrainPopUpCount", engine::Settings::GetInt("UnlockTrainPopUpCount") + 1);
  // After a browse too: the page comes back and the screen takes buttons again.
  ShowPage();
  _state = eMENU_STATE::TrainSelection;
  Invoke("ChnageState", 0.75f);
  isCallFromStart = false;
  ShowDetails(selected + 1);
  Invoke("enableCameraRotation", 1.0f);
}

void TrainSelectionHandler::enableCameraRotation() { mb_IsCameraRotationEnable = true; }

// Ends the lock that Browse set: the state prepared in _state is published, and arrows go back to
// the ordinary path in OnButtonClick.
void TrainSelectionHandler::ChnageState() {
  GlobalVariables::mMenuState = _state;
  browsing_ = false;
}

void TrainSelectionHandler::SetCameraToCurrentlySelectedTrain() {
  // Rotation stays off while the camera travels; enableCameraRotation turns it on again once the
  // page has settled.
  mb_IsCameraRotationEnable = false;
  const int index = GlobalVariables::i_CurrentTrainSelected;
  // The list is filled by the scene and may be shorter than kTrains, so its own size is the limit
  // here.
  if (index < 0 || index >= static_cast<int>(_selectionTrainScrs.size())) return;
  SelectionTrainScript* shown = _selectionTrainScrs[static_cast<size_t>(index)].get();
  if (!shown) return;
  engine::Log::Info(std::to_string(index) + " --- : " + shown->gameObject().name());
  if (TrainSelectionCamera* camera = _cameraScr.get())
    camera->FollowViewpoint(shown->TrainFrontViewCameraPos.get(), shown->TrainEngineTarget.get());
  // The neighbours' viewpoints go back to where the scene put them.
  for (const int neighbour : {index - 1, index + 1}) {
    // At index 0 the neighbours are -1 and 1, and -1 is skipped. Resetting the others matters
    // because a drag shifts a viewpoint, and FollowViewpoint takes its limits from wherever the
    // viewpoint stands when called.
    if (neighbour < 0 || neighbour >= static_cast<int>(_selectionTrainScrs.size())) continue;
    if (SelectionTrainScript* other = _selectionTrainScrs[static_cast<size_t>(neighbour)].get())
      if (engine::Transform* view = other->TrainFrontViewCameraPos.get()) view->setLocalPosition(other->_startPos);
  }
}

void TrainSelectionHandler::Update() {
  // A browse in frame 100 stores 101, so an Update still to come in frame 100 returns here and the
  // one in 101 moves the camera. Clearing the field makes that a single move.
  if (cameraMoveFrame_ == 0 || engine::Time::frameCount() < cameraMoveFrame_) return;
  cameraMoveFrame_ = 0;
  SetCameraToCurrentlySelectedTrain();
}

void TrainSelectionHandler::FadeIn() {
  if (FadeInOutIn* fade = FadeInOutIn::myscript.get()) fade->FadeIn();
}

void TrainSelectionHandler::OnPlayClick() { engine::SceneManager::LoadScene(FrontEndScenes::kLevelSelection); }

void TrainSelectionHandler::OnBackButtonClick() { LoadingPage::Open(std::string(FrontEndScenes::kMenu)); }

// ---- buttons ------------------------------------------------------------------------------

void TrainSelectionHandler::OnButtonClick(const std::string& btnName) {
  // After Play or Back, mState stays Animating until the next Awake, so a second tap can't
  // schedule another scene change.
  if (mState == e_TRAINSELECTIONPAGE_sSTATE::Animating || back_.Answers(btnName)) return;
  engine::Log::Info(btnName + " mstate : " + std::string(ToString(GlobalVariables::mMenuState)));
  const eMENU_STATE state = GlobalVariables::mMenuState;
  if (state == eMENU_STATE::Sharepop) {
    if (btnName == "closeShare") CloseFreeCoins();
    return;
  }
  // An arrow tap while the last one is still turning goes on to the train after, and Play is
  // answered whenever it is on screen, also while the page settles or a train turns into view.
  if (browsing_ && (btnName == "Next" || btnName == "Prev")) return Browse(btnName == "Next" ? +1 : -1);
  if (btnName == "Play") return PlayTheTrain();
  // During a browse mMenuState is LevelSelection, so Back, Buy and the sharing buttons are dropped
  // here until ChnageState runs.
  if (state != eMENU_STATE::TrainSelection) return;
  if (btnName == "Next") {
    Browse(+1);
  } else if (btnName == "Prev") {
    Browse(-1);
  } else if (btnName == "Back" || btnName == "BackKeyButton") {
    ClickSound();
    mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
    if (TrainSelectionCamera* camera = _cameraScr.get())
      if (ButtonAnims* fade = camera->_FadeAnimation.get()) fade->ReverseAll();
    // The half second leaves the reversed fade time to play before the page changes.
    Invoke("OnBackButtonClick", 0.5f);
  } else if (btnName == "Buy") {
    ClickSound();
    Buy();
  } else if (btnName == "freeCash") {
    ClickSound();
    OpenFreeCoins();
  } else if (btnName == "fconnect") {
    engine::Log::Error("Fb clicking");
    ClickSound();
    BtnAct_AdsRelated::ShareToUnlockTrain();
  }
}

void TrainSelectionHandler::PlayTheTrain() {
  // Checked again at the tap because Browse moves the selection at once, while the previous
  // train's Play button may still be fading out.
  if (!SavedProgress::IsTrainUnlocked(GlobalVariables::i_CurrentTrainSelected + 1)) return;
  ClickSound();
  if (TrainSelectionCamera* camera = _cameraScr.get())
    if (ButtonAnims* fade = camera->_FadeAnimation.get()) fade->ReverseAll();
  mb_IsCameraRotationEnable = false;
  mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
  engine::Log::Info("Animating      ");
  Invoke("OnPlayClick", 0.5f);
}

void TrainSelectionHandler::Browse(int step) {
  int& selected = GlobalVariables::i_CurrentTrainSelected;
  // Past either end there is nothing to show, and no change to lock the screen for.
  if (selected + step < 0 || selected + step >= kTrains) return;
  ClickSound();
  // LevelSelection serves as a lock here: no level page opens, but OnButtonClick refuses whatever
  // needs the TrainSelection state.
  GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
  // A second tap 0.5 s after the first would otherwise get the first tap's page back after 1 s
  // instead of 1.5 s. The loop's step hides the parameter inside the loop alone; the lines below
  // use the parameter again.
  for (const char* step : {"FadeIn", "SetButtonvisibilityInStart", "ChnageState", "enableCameraRotation"})
    CancelInvoke(step);
  browsing_ = true;
  if (FadeInOutIn* fade = FadeInOutIn::myscript.get()) fade->FadeOut();
  Invoke("FadeIn", kBrowseSeconds);
  selected += step;
  // Points back to the train just left: going from index 4 to 5 stores -1, and 5 - 1 is 4. The
  // turntable steps find the leaving train this way.
  multiplyVal = -step;
  if (ButtonAnims* page = _TrainSelectionUI.get()) page->ReverseAll();
  FadeOutPage();
  Invoke("SetButtonvisibilityInStart", kBrowseSeconds);
  mb_IsCameraRotationEnable = true;
  cameraMoveFrame_ = engine::Time::frameCount() + 1;
}

void TrainSelectionHandler::FadeOutPage() {
  engine::TweenOptions fade;
  fade.time = kPageFadeSeconds;
  fade.ease = engine::Ease::EaseOutQuad;
  fade.name = kPageFadeTween;
  // The arrows stay: a tap on them goes on browsing while the details change.
  const auto isArrow = [this](const engine::Graphic& graphic) {
    const engine::Object& obj = graphic.gameObject();
    // An arrow that isn't set compares as nullptr, which can't equal the address of a real object,
    // so no graphic is spared by mistake.
    return &obj == (_NextButton ? &_NextButton->gameObject() : nullptr) ||
           &obj == (_PrevButton ? &_PrevButton->gameObject() : nullptr);
  };
  for (const auto& [graphic, alpha] : pageAlphas_)
    if (graphic && !isArrow(*graphic)) engine::Tween::FadeTo(graphic->gameObject(), 0.0f, fade);
}

void TrainSelectionHandler::ShowPage() {
  for (const auto& [graphic, alpha] : pageAlphas_) {
    if (!graphic) continue;
    // Stopped before the alpha is restored, or a fade still running would go on pulling it towards
    // 0.
    engine::Tween::Stop(graphic->gameObject(), kPageFadeTween);
    graphic->setAlpha(alpha);
  }
  ScreenPage::Show(_TrainSelectionUI.get());
}

void TrainSelectionHandler::Buy() {
  const int number = GlobalVariables::i_CurrentTrainSelected + 1;
  const int price = GlobalVariables::TrainPrice(number);
  const int balance = SavedProgress::Coins();
  // A balance equal to the price is enough and leaves 0 coins.
  if (balance < price) {
    if (PluginManager* services = PluginManager::Instance.get())
      services->ShowToast(LanguageHandler::GetCurrentLanguageText("notEnoughCoins"));
    return;
  }
  {
    const engine::Settings::Batch purchase;  // a kill keeps the train and the payment, or neither
    OnUnlockTrain(number);
    SavedProgress::AddCoins(-price);
  }
  ShowLabels();
  ShowDetails(number);
  // Buying the last locked train completes the unlock string, so the count and the achievement are
  // brought up to date at once.
  CheckAllTrains();
}

void TrainSelectionHandler::OpenFreeCoins() {
  for (auto& button : btnsShare)
    if (button) button->interactable = true;
  engine::Log::Info("open....");
  if (ButtonAnims* popup = _sharepop.get()) {
    popup->gameObject().SetActive(true);
    ScreenPage::Show(popup);
  }
  GlobalVariables::mMenuState = eMENU_STATE::Sharepop;
}

void TrainSelectionHandler::CloseFreeCoins() {
  UpdateCoins();
  ClickSound();
  if (ButtonAnims* popup = _sharepop.get()) popup->gameObject().SetActive(false);
  // Leaves the last button as it is: of three, the first two are switched off. Writing i + 1 <
  // size() also copes with an empty list, where size() - 1 would wrap round. OpenFreeCoins
  // switches them all on again.
  for (size_t i = 0; i + 1 < btnsShare.size(); ++i)
    if (engine::Button* button = btnsShare[i].get()) button->interactable = false;
  GlobalVariables::mMenuState = eMENU_STATE::TrainSelection;
}

void TrainSelectionHandler::OnUnlockTrain(int trainID) {
  if (!SavedProgress::UnlockTrain(trainID)) return;
  engine::Log::Info(SavedProgress::TrainsUnlockedString());
  ShowDetails(trainID);
}

// Works in both directions: a full unlock string sets the count to 10, and a count of 10 fills the
// string.
void TrainSelectionHandler::CheckAllTrains() {
  const std::string& countKey = GlobalVariables::sTotalTrainsUnlocked;
  if (SavedProgress::TrainsUnlockedString() == kAllUnlocked) engine::Settings::SetInt(countKey, kTrains);
  if (engine::Settings::GetInt(countKey) == kTrains)
    engine::Settings::SetString(GlobalVariables::sTrainsUnlockedString, kAllUnlocked);
  AchievementsHandler::Instance().CheckForAchievements(eACHIEVEMENTSTAG::Unlock_AllTrains);
}

void TrainSelectionHandler::ShowDetails(int n) {
  if (!engine::Settings::HasKey(GlobalVariables::popupRaised))
    engine::Settings::SetString(GlobalVariables::popupRaised, "qwe");
  if (engine::Object* share = _fconnect_btn.get()) share->SetActive(false);
  if (engine::Object* coins = freeCash_btn.get()) coins->SetActive(true);
  const bool unlocked = SavedProgress::IsTrainUnlocked(n);
  // The three outcomes exclude each other: an unlocked train shows Play, a locked train 2 shows
  // the share button in place of free coins, and another locked train shows Buy with its price.
  const bool shareOnly = !unlocked && n == 2;
  const bool forSale = !unlocked && !shareOnly;
  SetShown(_gBuyButton.get(), forSale);
  SetShown(_gBuyText.get(), forSale);
  SetShown(_gPriceTag.get(), forSale);
  SetShown(_gPlayButton.get(), unlocked);
  SetShown(_gplayText.get(), unlocked);
  SetInteractable(_gPlayButton.get(), unlocked);
  SetInteractable(_gBuyButton.get(), forSale);
  SetText(_tTrainCost.get(), forSale ? PriceLabel(n) : std::string());
  if (shareOnly) {
    if (engine::Object* share = _fconnect_btn.get()) share->SetActive(true);
    if (engine::Object* coins = freeCash_btn.get()) coins->SetActive(false);
    engine::Log::Info(SavedProgress::TrainsUnlockedString());
  }
  engine::Log::Info("train id " + std::to_string(n));
  // Keeps the table lookups in range: 11 would read index 10 of ten entries.
  if (n < 1 || n > kTrains) return;
  const auto i = static_cast<size_t>(n - 1);
  if (engine::Text* name = Train_name_txt.get()) {
    // The observer gets the new key along with the text, so it doesn't keep the previous train's.
    if (auto* observer = name->gameObject().GetComponent<UITextObserver>()) observer->key = Train_names[i];
    name->text = LanguageHandler::GetCurrentLanguageText(Train_names[i]);
  }
  // The list mixes cases, so "SOLAR" and "solar" are lowered to one language key.
  SetText(Train_pType_txt.get(), LanguageHandler::GetCurrentLanguageText(Lowered(Train_ptype[i])));
  SetText(Train_Guage_txt.get(), Measure(Train_Guage[i], "mm"));
  SetText(Train_pOut_txt.get(), Train_pOut[i] + " kW");
}

// ---- the turntable sequence ----------------------------------------------------------------

namespace {
engine::TweenOptions Glide(float time, float delay, engine::Ease ease, bool local) {
  engine::TweenOptions o;
  o.time = time;
  o.delay = delay;
  o.ease = ease;
  o.local = local;
  return o;
}
}  // namespace

// Callers add multiplyVal to the selection, which can step outside the list: index 9 with the
// initial 1 asks for 10 and gets nullptr.
SelectionTrainScript* TrainSelectionHandler::ShowroomTrain(int index) const {
  return index >= 0 && index < static_cast<int>(_selectionTrainScrs.size())
             ? _selectionTrainScrs[static_cast<size_t>(index)].get()
             : nullptr;
}

void TrainSelectionHandler::setRotationBaseToTrainProperExitAniamtion() {
  engine::Transform* base = _CenterRotatingBase.get();
  if (!base) return;
  if (auto* turning = base->gameObject().GetComponent<CenterBaseRotation>()) turning->setEnabled(false);
  if (SelectionTrainScript* leaving = ShowroomTrain(GlobalVariables::i_CurrentTrainSelected + multiplyVal))
    engine::Tween::RotateTo(base->gameObject(), {0.0f, leaving->mf_AngleForTrain, 0.0f},
                            Glide(1.0f, 0.0f, engine::Ease::Linear, true));
  // Leaving starts as the one-second turn ends.
  Invoke("TurntableLeave", 1.0f);
  Invoke("TurntableArrive", 3.1f);
  Invoke("TurntableDone", 6.1f);
}

void TrainSelectionHandler::TurntableLeave() {
  SelectionTrainScript* leaving = ShowroomTrain(GlobalVariables::i_CurrentTrainSelected + multiplyVal);
  if (!leaving) return;
  // Detached first, so the leaving train isn't carried along when TurntableArrive sets the base to
  // a new angle.
  leaving->transform().SetParent(nullptr);
  engine::Tween::MoveTo(leaving->gameObject(), leaving->_startPos,
                        Glide(3.0f, 0.25f, engine::Ease::EaseInOutQuad, false));
}

void TrainSelectionHandler::TurntableArrive() {
  engine::Transform* base = _CenterRotatingBase.get();
  SelectionTrainScript* arriving = ShowroomTrain(GlobalVariables::i_CurrentTrainSelected);
  if (!base || !arriving) return;
  const engine::Vector3 angles = base->localEulerAngles();
  // Set before TurntableDone attaches the arriving train, so the jump in angle doesn't swing it; x
  // and z are kept.
  base->setLocalEulerAngles({angles.x, arriving->mf_AngleForTrain, angles.z});
  if (engine::Transform* centre = _centerPos.get())
    engine::Tween::MoveTo(arriving->gameObject(), centre->position(),
                          Glide(3.0f, 0.25f, engine::Ease::EaseInOutQuad, false));
}

void TrainSelectionHandler::TurntableDone() {
  engine::Transform* base = _CenterRotatingBase.get();
  SelectionTrainScript* arriving = ShowroomTrain(GlobalVariables::i_CurrentTrainSelected);
  if (!base || !arriving) return;
  // Attached before the turning is enabled again, so the train turns with the base from the start.
  arriving->transform().SetParent(base);
  if (auto* turning = base->gameObject().GetComponent<CenterBaseRotation>()) turning->setEnabled(true);
  ShowPage();
  _state = eMENU_STATE::TrainSelection;
  Invoke("ChnageState", 0.75f);
}

/*
 * Routes menu presses by GlobalVariables::mMenuState: a button name or the back key reaches the
 * handler of the page that state names, and other states ignore it. A page change is a chain of
 * steps run by name through Invoke, which lock the state, play the old page out, swap canvases,
 * play the new one in and note the target in _state. ChangeState ends such a chain by copying
 * _state into the global state. Start leaves the menu in its opening state, so nothing is served
 * until setToMenuPage has been called and its own chain has run.
 */
#include "frontend/MenuPageHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Text.h>

#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "frontend/GraphicsQuality.h"
#include "frontend/LanguageSelection.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/ScreenPage.h"
#include "frontend/StorePage.h"
#include "languages/LanguageFormat.h"
#include "languages/LanguageHandler.h"
#include "languages/UITextObserver.h"
#include "services/dispatch/ExternalInterfaceHandler.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/LoginHandler.h"
#include "services/social/LoginSceneCalls.h"
#include "services/PluginManager.h"
#include "sound/SoundController.h"

ENGINE_REGISTER_COMPONENT(MenuPageHandler);
RAILRUN_RUN_STATE(Scene, MenuPageHandler::Instance);
RAILRUN_RUN_STATE(Process, MenuPageHandler::IntrainUnlockShare);

namespace {
// A page change: the old page hides, the new one shows this much later, and the state is
// stored when the new page has played.
constexpr float kSwitchPages = 0.25f;
constexpr float kPagePlayed = 0.5f;
constexpr float kSettingsDim = 0.5f;
constexpr float kFadeSeconds = 0.5f;

// LevelSelection has no case in OnBackKey or OnButtonClick, so both fall through to their
// defaults. Whoever locks must start a chain that ends in ChangeState or writes the state itself,
// as OnCreditsButtonClick does; otherwise the menu stays deaf.
void Lock() { GlobalVariables::mMenuState = eMENU_STATE::LevelSelection; }
}  // namespace

bool MenuPageHandler::CallMethod(std::string_view method) {
  // Delayed steps are looked up here by their text name, so a method passed to Invoke needs an
  // entry spelled exactly the same. Renaming a step means changing the table and its Invoke calls
  // together.
  return Dispatch<MenuPageHandler>(method,
                                   {{"OnPlayClick", &MenuPageHandler::OnPlayClick},
                                    {"OnSettingsClick", &MenuPageHandler::OnSettingsClick},
                                    {"CallSettingsAfterDelay", &MenuPageHandler::CallSettingsAfterDelay},
                                    {"OnCloseSettings", &MenuPageHandler::OnCloseSettings},
                                    {"CallMenuAfterDelay", &MenuPageHandler::CallMenuAfterDelay},
                                    {"OnCreditsButtonClick", &MenuPageHandler::OnCreditsButtonClick},
                                    {"ResetBasedOnCreditsVisibility", &MenuPageHandler::ResetBasedOnCreditsVisibility},
                                    {"ShowExitPopUpAfterDelay", &MenuPageHandler::ShowExitPopUpAfterDelay},
                                    {"SetStateToMenu", &MenuPageHandler::SetStateToMenu},
                                    {"ChangeState", &MenuPageHandler::ChangeState},
                                    {"OnShowExitPopUp", &MenuPageHandler::OnShowExitPopUp},
                                    {"ExitCloseClick", &MenuPageHandler::ExitCloseClick},
                                    {"UpdateOpen", &MenuPageHandler::UpdateOpen},
                                    {"Call_Rate", &MenuPageHandler::Call_Rate}});
}

void MenuPageHandler::Awake() {
  Instance = this;
  IntrainUnlockShare = false;
  // Paired with the unregistering in OnDestroy under the same scene key; the two must stay
  // matched.
  ClickEventManager::RegisterController(eCURRENT_SCENE::Menu, *this);
}

void MenuPageHandler::OnDestroy() {
  ClickEventManager::UnregisterController(eCURRENT_SCENE::Menu, *this);
}

void MenuPageHandler::OnBackKey() {
  switch (GlobalVariables::mMenuState) {
    case eMENU_STATE::Menu:
      ClickSound();
      OnShowExitPopUp();
      break;
    case eMENU_STATE::Settings:
      BackToMenu();
      break;
    case eMENU_STATE::ExitPopUp:
      ClickSound();
      ExitCloseClick();
      break;
    default:
      break;  // a page is changing: nothing to close yet
  }
}

void MenuPageHandler::Start() {
  // The callback holds a Ref rather than a bare this and tests it first, so a back key that
  // arrives after the menu is gone does nothing.
  back_.Push([self = engine::Ref<MenuPageHandler>(this)] {
    if (self) self->OnBackKey();
  });
  if (PluginManager* services = PluginManager::Instance.get()) services->RequestRewardedVideoAd();
  isCreditsVisible = false;
  // The current value doubles as the default, so with nothing stored yet the number in memory is
  // kept.
  GlobalVariables::iNextLevelToUnlock =
      engine::Settings::GetInt("TotalLevelsToUnlock", GlobalVariables::iNextLevelToUnlock);
  Instance = this;
  GlobalVariables::mMenuState = eMENU_STATE::InititalAniamtion;
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
  ExternalInterfaceHandler::Instance().OnExternalCallFromGame(eBUTTON_CALL_STATE::ShowPopUpAds, {}, {},
                                                              eACHIEVEMENTS_STATE::None, eADS_STATE::Menu);
  // The canvas is on from the start, but the page's animations wait for setToMenuPage.
  ScreenPage::SetCanvas(_MenuPage.get(), true);
  SetSoundSprite();
  ShowQuality();
  ScreenPage::SetCanvas(_SettingsPage.get(), false);
  UpdateCoins();
}

void MenuPageHandler::Update() {
  // The language chooser is closed by its own buttons or the back key: the menu takes
  // buttons again once the closing tap has been dropped.
  if (languagePanelOpen_ && !(_LanguagePanel && _LanguagePanel->gameObject().activeInHierarchy())) {
    languagePanelOpen_ = false;
    Invoke("ChangeState", kSwitchPages);
  }
}

void MenuPageHandler::ClickSound() {
  if (SoundController* sound = SoundController::Instance.get()) sound->OnButtonClick();
}

void MenuPageHandler::ServicesCall(eBUTTON_CALL_STATE request) {
  ExternalInterfaceHandler::Instance().OnExternalCallFromGame(request);
}

void MenuPageHandler::setToMenuPage() {
  ScreenPage::Show(_MenuPage.get());
  // Buttons are served after 1.25 + 0.5 = 1.75 seconds: this delay, then the one in
  // SetStateToMenu.
  Invoke("SetStateToMenu", 1.25f);
}

void MenuPageHandler::SetStateToMenu() {
  _state = eMENU_STATE::Menu;
  Invoke("ChangeState", kPagePlayed);
}

// Publishes whatever _state holds when the call fires, not when it was scheduled. A step that sets
// _state while an earlier ChangeState is still pending therefore changes what that earlier call
// delivers.
void MenuPageHandler::ChangeState() { GlobalVariables::mMenuState = _state; }

void MenuPageHandler::UpdateCoins() {
  if (engine::Text* coins = _tAvaliableCoinCount.get()) coins->text = LanguageFormat::Grouped(SavedProgress::Coins());
}

void MenuPageHandler::OnButtonClick(const std::string& btnName) {
  // The back entry gets the first look at the name; one it answers never reaches the page handlers
  // below.
  if (back_.Answers(btnName)) return;
  switch (GlobalVariables::mMenuState) {
    case eMENU_STATE::Menu:
      MenuButton(btnName);
      break;
    case eMENU_STATE::Settings:
      SettingsButton(btnName);
      break;
    case eMENU_STATE::ExitPopUp:
      ExitButton(btnName);
      break;
    case eMENU_STATE::updatepop:
      UpdateButton(btnName);
      break;
    default:
      break;  // the opening and every page change serve nothing
  }
}

void MenuPageHandler::MenuButton(const std::string& name) {
  if (name == "Play") {
    ClickSound();
    // No controller of that scene is here: every later button is dropped.
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    if (MenuPageCamera* camera = _cameraScr.get())
      if (ButtonAnims* fade = camera->_FadeAnimation.get()) fade->ReverseAll();
    // The half second leaves the fade started above time to play before the loading scene opens.
    Invoke("OnPlayClick", 0.5f);
  } else if (name == "Settings") {
    // No click here: ToSettings plays its own, as do BackToMenu, OpenCredits and
    // OpenLanguagePanel. A second one would sound twice.
    ToSettings();
  } else if (name == "SignIn") {
    ClickSound();
    ExternalInterfaceHandler::Instance().OnExternalCallFromGame(eBUTTON_CALL_STATE::SignIn, {}, [] {});
  } else if (name == "Leaderboard") {
    ClickSound();
    ServicesCall(eBUTTON_CALL_STATE::ShowLeaderboard);
  } else if (name == "Achievement") {
    ClickSound();
    ServicesCall(eBUTTON_CALL_STATE::ShowAchievement);
  } else if (name == "BackKeyButton") {
    ClickSound();
  } else if (name == "share_btn") {
    ClickSound();
    if (PluginManager* services = PluginManager::Instance.get()) services->NativeShare(NativeShare::FACEBOOK);
  } else if (name == "savegame") {
    engine::Log::Info("savegame ...");
    ClickSound();
    engine::Log::Info("Click savegame");
  } else if (name == "Quit") {
    ClickSound();
    OnShowExitPopUp();
  } else if (name == "Language") {
    OpenLanguagePanel();
  } else if (name == "Profile") {
    ClickSound();
    // Signed in: the friends; otherwise the login scene, which always comes back here.
    LoadingPage::Open(std::string(LoginHandler::isAuthenticated() ? FacebookRequestFriendsHandler::kSceneName
                                                                  : LoginSceneCalls::kSceneName));
  }
}

void MenuPageHandler::SettingsButton(const std::string& name) {
  // The credits run under the Settings state too, so leaving from them goes straight to the main
  // menu, not back to the settings panel.
  if (name == "Menu" || name == "BackKeyButton") {
    BackToMenu();
  } else if (name == "Credits") {
    OpenCredits();
  } else if (name == "Sounds") {
    ClickSound();
    if (SoundController* sound = SoundController::Instance.get()) sound->ChangeSoundState();
    // The picture is chosen from the stored setting, so it is refreshed only after the sound state
    // has changed.
    SetSoundSprite();
  } else if (name == "Language") {
    OpenLanguagePanel();
  } else if (name == "Quality") {
    ClickSound();
    GraphicsQuality::Next();
    ShowQuality();
  }
}

void MenuPageHandler::ExitButton(const std::string& name) {
  if (name == "PlayOn" || name == "BackKeyButton") {
    ClickSound();
    ExitCloseClick();
  } else if (name == "Exit") {
    // This branch only logs; the request itself is the shared call below, which every name
    // reaches.
    engine::Log::Info("exit");
  }
  // Closing locked the menu first, so the exit call only quits for the other names.
  ServicesCall(eBUTTON_CALL_STATE::Exit);
}

void MenuPageHandler::UpdateButton(const std::string& name) {
  if (name != "update_btn" && name != "update_close") return;
  if (name == "update_btn") ClickSound();
  // UpdateOpen leaves the menu page as it was, so closing has no page to bring back: the update
  // page is switched off at once and only the state follows, half a second later.
  _state = eMENU_STATE::Menu;
  Invoke("ChangeState", kPagePlayed);
  if (name == "update_close") ClickSound();
  if (name == "update_btn") StorePage::Open();
  if (ButtonAnims* page = _UpdatePage.get()) page->gameObject().SetActive(false);
}

void MenuPageHandler::OnPlayClick() { LoadingPage::Open("TrainSelection"); }

// ---- settings --------------------------------------------------------------------------

void MenuPageHandler::ToSettings() {
  ClickSound();
  isCreditsVisible = false;
  // The credits may have left this image disabled, and a fade on a disabled image would not be
  // seen.
  if (engine::Image* bg = _SettingsBG.get()) bg->setEnabled(true);
  Lock();
  // Counted from the tap, the dimming runs from 0.3 to 0.8 seconds, the settings page appears at
  // 0.25 + 0.25 = 0.5, and its buttons are served at 1.0.
  FadeSettingsBG(kSettingsDim, 0.3f);
  Invoke("OnSettingsClick", kSwitchPages);
}

void MenuPageHandler::OnSettingsClick() {
  // Already locked when coming from ToSettings, but this step can also be called by name on its
  // own.
  Lock();
  if (ButtonAnims* page = _MenuPage.get()) page->ReverseAll();
  Invoke("CallSettingsAfterDelay", kSwitchPages);
}

void MenuPageHandler::CallSettingsAfterDelay() {
  ScreenPage::SetCanvas(_SettingsPage.get(), true);
  ScreenPage::SetCanvas(_MenuPage.get(), false);
  // The language canvas goes away with the menu page; CallMenuAfterDelay turns it back on.
  if (engine::Object* language = objlanguagecanvas.get()) language->SetActive(false);
  _state = eMENU_STATE::Settings;
  if (ButtonAnims* page = _SettingsPage.get()) page->CallAllAnims();
  Invoke("ChangeState", kPagePlayed);
}

void MenuPageHandler::BackToMenu() {
  ClickSound();
  // Clearing the flag here makes the next press on Credits open them, even if they were showing
  // when the player left.
  isCreditsVisible = false;
  if (engine::Image* bg = _SettingsBG.get()) bg->setEnabled(true);
  Lock();
  Invoke("OnCloseSettings", kSwitchPages);
}

void MenuPageHandler::OnCloseSettings() {
  Lock();
  FadeSettingsBG(0.0f, 0.0f);
  // Either panel may be the one showing, so both are played out.
  if (ButtonAnims* page = _SettingsPage.get()) page->ReverseAll();
  if (ButtonAnims* credits = _CreditsPage.get()) credits->ReverseAll();
  Invoke("CallMenuAfterDelay", kSwitchPages);
}

// Shared ending for leaving the settings, the credits and the exit popup. It does not know which
// one was open, so it switches all three canvases off.
void MenuPageHandler::CallMenuAfterDelay() {
  ScreenPage::SetCanvas(_MenuPage.get(), true);
  if (engine::Object* language = objlanguagecanvas.get()) language->SetActive(true);
  ScreenPage::SetCanvas(_SettingsPage.get(), false);
  ScreenPage::SetCanvas(_CreditsPage.get(), false);
  ScreenPage::SetCanvas(_ExitPopUp.get(), false);
  _state = eMENU_STATE::Menu;
  if (ButtonAnims* page = _MenuPage.get()) page->CallAllAnims();
  Invoke("ChangeState", kPagePlayed);
}

void MenuPageHandler::SetSoundSprite() {
  const bool muted = engine::Settings::GetInt(GlobalVariables::sSoundsString) == 1;
  const size_t index = muted ? 1 : 0;
  // With a sprite list too short for the index, the button keeps the picture it has.
  if (engine::Image* button = _SoundBtn.get(); button && index < _SoundSpr.size()) button->sprite = _SoundSpr[index];
}

void MenuPageHandler::ShowQuality() {
  engine::Text* value = _QualityValue.get();
  if (!value) return;
  const std::string key(GraphicsQuality::TextKey(GraphicsQuality::Current()));
  // A label with an observer is handed the key and the observer does the writing; the text is set
  // directly only where there is none.
  if (auto* observer = value->gameObject().GetComponent<UITextObserver>())
    observer->ShowKey(key);
  else
    value->text = LanguageHandler::GetCurrentLanguageText(key);
}

// Changes only the alpha, over half a second after the delay. Enabling or disabling the image is
// left to the callers.
void MenuPageHandler::FadeSettingsBG(float alpha, float delay) {
  engine::Image* bg = _SettingsBG.get();
  if (!bg) return;
  engine::TweenOptions fade;
  fade.time = kFadeSeconds;
  fade.delay = delay;
  fade.ease = engine::Ease::Linear;
  engine::Tween::FadeTo(bg->gameObject(), alpha, fade);
}

// ---- credits ----------------------------------------------------------------------------

void MenuPageHandler::OpenCredits() {
  ClickSound();
  Lock();
  Invoke("OnCreditsButtonClick", kSwitchPages);
}

void MenuPageHandler::OnCreditsButtonClick() {
  // One button serves both ways: the first press flips false to true and shows the credits, the
  // next flips back and shows the settings. Everything below reads the new value.
  isCreditsVisible = !isCreditsVisible;
  Invoke("ResetBasedOnCreditsVisibility", kPagePlayed);
  // Written directly instead of through _state, so the lock ends here and not after the panel has
  // played.
  GlobalVariables::mMenuState = eMENU_STATE::Settings;
  FadeSettingsBG(isCreditsVisible ? 0.0f : kSettingsDim, isCreditsVisible ? 0.0f : 0.2f);
  // The credits take the settings panel's place, and the settings come back in theirs.
  ScreenPage::SetCanvas(isCreditsVisible ? _SettingsPage.get() : _CreditsPage.get(), false);
  ScreenPage::Show(isCreditsVisible ? _CreditsPage.get() : _SettingsPage.get());
}

void MenuPageHandler::ResetBasedOnCreditsVisibility() {
  // Runs half a second after the switch, as long as the fade to zero takes, so the image goes off
  // only once it is invisible. The flag is read now: if BackToMenu has cleared it meanwhile, the
  // image stays on.
  if (engine::Image* bg = _SettingsBG.get()) bg->setEnabled(!isCreditsVisible);
}

// ---- exit confirmation, update page, sign-in, rating -------------------------------------

void MenuPageHandler::OnShowExitPopUp() {
  // The click is left to the callers. The popup shows 0.25 seconds later and answers buttons at
  // 0.25 + 0.5 = 0.75.
  Lock();
  if (ButtonAnims* page = _MenuPage.get()) page->ReverseAll();
  Invoke("ShowExitPopUpAfterDelay", kSwitchPages);
}

void MenuPageHandler::ShowExitPopUpAfterDelay() {
  _state = eMENU_STATE::ExitPopUp;
  ScreenPage::Show(_ExitPopUp.get());
  Invoke("ChangeState", kPagePlayed);
}

void MenuPageHandler::ExitCloseClick() {
  engine::Log::Info("aaeclick");
  // The lock has to be taken here, not in the delayed step, because ExitButton sends the exit
  // request as soon as this returns.
  Lock();
  if (ButtonAnims* popup = _ExitPopUp.get()) popup->ReverseAll();
  Invoke("CallMenuAfterDelay", kSwitchPages);
}

void MenuPageHandler::UpdateOpen() {
  ButtonAnims* page = _UpdatePage.get();
  if (!page) return;
  // UpdateButton deactivates the whole object when the page closes, so it must be active again
  // before its canvas and animations are used.
  page->gameObject().SetActive(true);
  ScreenPage::Show(page);
  _state = eMENU_STATE::updatepop;
  Invoke("ChangeState", kPagePlayed);
}

void MenuPageHandler::CheckSingInTexture(int isSignedIn) {
  // Any nonzero value counts as signed in: 0 picks sprite 0, while 1 or -1 picks sprite 1.
  const size_t index = isSignedIn != 0 ? 1 : 0;
  if (engine::Image* button = _GPGSSignInBtn.get(); button && index < _GPGSSpr.size()) button->sprite = _GPGSSpr[index];
}

void MenuPageHandler::Call_Rate() {
  StorePage::Open();
  engine::Log::Info("Like Here");
}

// ---- language ---------------------------------------------------------------------------

void MenuPageHandler::OpenLanguagePanel() {
  LanguageSelection* panel = _LanguagePanel.get();
  // Leaving before the lock matters: with no panel to close, Update would never release the menu.
  if (!panel) return;
  ClickSound();
  // Saved before locking, so that closing the chooser returns to the menu or the settings,
  // whichever opened it. After Lock this would save LevelSelection, and ChangeState would restore
  // the lock itself.
  _state = GlobalVariables::mMenuState;
  Lock();
  panel->gameObject().SetActive(true);
  // Tells Update to watch for the panel going inactive, which is what schedules the unlock.
  languagePanelOpen_ = true;
}

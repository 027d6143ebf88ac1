#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ButtonAnims.h"
#include "core/ButtonClickHandler.h"
#include "core/GameEnums.h"
#include "frontend/LanguageSelection.h"
#include "frontend/MenuPageCamera.h"
#include "services/ServiceEnums.h"
#include "services/bridge/BackKeyEntry.h"

// The main menu's controller: its pages (menu, settings, credits, exit confirmation, update)
// change by delayed calls, and while a change runs the menu state holds LevelSelection, which
// serves no button: presses during a change are dropped.
class MenuPageHandler : public engine::Component, public ButtonClickHandler {
  ENGINE_COMPONENT(MenuPageHandler)
 public:
  static inline engine::Ref<MenuPageHandler> Instance;
  // Cleared when the menu wakes; the level run's share-to-unlock flow reads it.
  static inline bool IntrainUnlockShare = false;

  bool isCreditsVisible = false;
  engine::Ref<engine::Object> objlanguagecanvas;
  engine::Ref<engine::Text> _tAvaliableCoinCount;
  eMENU_STATE _state = eMENU_STATE::LevelSelection;
  engine::Ref<engine::Image> _SettingsBG;
  engine::Ref<MenuPageCamera> _cameraScr;
  engine::Ref<ButtonAnims> _MenuPage, _SettingsPage, _ExitPopUp, _UpdatePage;
  engine::Ref<engine::Image> _SoundBtn;
  std::vector<std::shared_ptr<engine::Sprite>> _SoundSpr;  // [0] sound on, [1] muted
  engine::Ref<engine::Image> _GPGSSignInBtn;
  std::vector<std::shared_ptr<engine::Sprite>> _GPGSSpr;  // [0] signed out, [1] signed in
  // The credits, shown over the settings page while isCreditsVisible.
  engine::Ref<ButtonAnims> _CreditsPage;
  // The language chooser, opened from the menu or the settings page.
  engine::Ref<LanguageSelection> _LanguagePanel;
  // The settings page's name of the graphics quality step in use.
  engine::Ref<engine::Text> _QualityValue;
  ENGINE_REFLECT(("objlanguagecanvas", objlanguagecanvas), ("_tAvaliableCoinCount", _tAvaliableCoinCount),
                 ("_SettingsBG", _SettingsBG), ("_cameraScr", _cameraScr), ("_MenuPage", _MenuPage),
                 ("_SettingsPage", _SettingsPage), ("_ExitPopUp", _ExitPopUp), ("_UpdatePage", _UpdatePage),
                 ("_SoundBtn", _SoundBtn), ("_SoundSpr", _SoundSpr), ("_GPGSSignInBtn", _GPGSSignInBtn),
                 ("_GPGSSpr", _GPGSSpr), ("_CreditsPage", _CreditsPage), ("_LanguagePanel", _LanguagePanel),
                 ("_QualityValue", _QualityValue))

  MenuPageHandler() = default;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void OnButtonClick(const std::string& btnName) override;

  // The opening move hands over: the menu page shows and buttons are served 1.75 s later.
  void setToMenuPage();
  void UpdateCoins();
  // Entry points for the scene and the native side.
  void OnShowExitPopUp();
  void ExitCloseClick();
  void UpdateOpen();
  void CheckSingInTexture(int isSignedIn);
  void Call_Rate();

  // Delayed steps, called by name.
  void OnPlayClick();
  void OnSettingsClick();
  void CallSettingsAfterDelay();
  void OnCloseSettings();
  void CallMenuAfterDelay();
  void OnCreditsButtonClick();
  void ResetBasedOnCreditsVisibility();
  void ShowExitPopUpAfterDelay();
  void SetStateToMenu();
  void ChangeState();

 private:
  void MenuButton(const std::string& name);
  void SettingsButton(const std::string& name);
  void ExitButton(const std::string& name);
  void UpdateButton(const std::string& name);
  void ToSettings();
  void BackToMenu();
  void OpenCredits();
  void OpenLanguagePanel();
  void SetSoundSprite();
  void ShowQuality();
  void FadeSettingsBG(float alpha, float delay);
  static void ClickSound();
  static void ServicesCall(eBUTTON_CALL_STATE request);

  // The back key, through the bridge's page stack: the open page closes, and on the menu page
  // the game's own exit popup opens (instead of the bridge's plain dialog).
  void OnBackKey();

  bool languagePanelOpen_ = false;
  BackKeyEntry back_;
};

#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ButtonAnims.h"
#include "core/ButtonClickHandler.h"
#include "core/GameEnums.h"
#include "services/bridge/BackKeyEntry.h"

// The level map's controller: the 50 levels as 3D buttons with their stars, the gated levels
// (6, 11 ... 46) opened by stars or coins, the details popup and Play into the level's theme
// scene, the next level opened on arrival and the rate popup. Level buttons and gate markers
// are hit by a ray from the camera; the flat buttons come by name. While a popup changes the
// popup state is None and every name is dropped.
class LevelSelectionHandler : public engine::Component, public ButtonClickHandler {
  ENGINE_COMPONENT(LevelSelectionHandler)
 public:
  static inline engine::Ref<LevelSelectionHandler> Instance;
  static inline bool inRatePop = false;
  // The theme scene last started from here (the level run's Retry reloads it).
  static inline std::string PlayingTheme;

  // The theme scenes' levels, looked up in this order.
  static const std::vector<int> DessertLevels_ary, Village_nightLevels_ary, SnowLevels_ary, CityLevels_ary,
      Village_DayLevels_ary;
  // The theme scenes, in the order of the lists above; also the index of a theme's picture.
  static const std::vector<std::string_view>& ThemeScenes();
  // The theme scene of a level, "" for a number outside 1-50.
  static std::string_view ThemeOfLevel(int level);
  // Where Play on a level goes: its theme scene (the desert for a number outside 1-50, logged).
  static std::string SceneToLoad(int level);

  e_POPUP_STATE mPopUpState = e_POPUP_STATE::None;
  engine::Ref<ButtonAnims> _LevelDetailsPopUp, _LevelPageUI, _UnlockUsingStarsPopUp;
  engine::Ref<engine::Object> AllLevels_obj;
  std::vector<engine::Ref<engine::Object>> _LevelsButton;
  // The gate markers of levels 6, 11 ... 46, in that order.
  std::vector<engine::Ref<engine::Object>> _UnlockLevels;
  engine::Ref<engine::Text> _TimerText, _StopsText, _XP1, _XP2, _XP3, _LevelNo;
  engine::Ref<engine::Image> _TrainSelected, _ThemeSelected;
  engine::Ref<engine::Text> _StarsCount, _CoinsText;
  std::vector<std::shared_ptr<engine::Sprite>> _TrainTextures, _ThemeTextures;
  engine::Ref<engine::Object> _AnimationObj, _RatePopUp;
  e_POPUP_STATE _state = e_POPUP_STATE::None;
  bool isShowUnlockUsingStarsPopUp = false;
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;  // [0] open level, [1] locked level
  engine::Ref<engine::Text> _StarReqText, _CoinReqText;
  ENGINE_REFLECT(("_LevelDetailsPopUp", _LevelDetailsPopUp), ("_LevelPageUI", _LevelPageUI),
                 ("_UnlockUsingStarsPopUp", _UnlockUsingStarsPopUp), ("_TimerText", _TimerText),
                 ("_StopsText", _StopsText), ("_XP1", _XP1), ("_XP2", _XP2), ("_XP3", _XP3), ("_LevelNo", _LevelNo),
                 ("_TrainSelected", _TrainSelected), ("_ThemeSelected", _ThemeSelected), ("_StarsCount", _StarsCount),
                 ("_CoinsText", _CoinsText), ("_TrainTextures", _TrainTextures), ("_ThemeTextures", _ThemeTextures),
                 ("_AnimationObj", _AnimationObj), ("_RatePopUp", _RatePopUp), ("_sprites", _sprites),
                 ("_StarReqText", _StarReqText), ("_CoinReqText", _CoinReqText), ("AllLevels_obj", AllLevels_obj),
                 ("_LevelsButton", _LevelsButton), ("_UnlockLevels", _UnlockLevels))

  LevelSelectionHandler() = default;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void OnButtonClick(const std::string& str) override;
  void LoadGameNow(const std::string& sceneName);
  // A press on the map hit this collider's object.
  void OnMapHit(const std::string& name);

  // Delayed steps, called by name.
  void CallAnimAfterDelay();
  void hideprev();
  void ShowPopUp();
  void setLevelDetailsAfterDelay();
  void CallLevelSelectionAfterDelay();
  void ChangeState();
  void OnPlayClick();
  void OnBackclick();

 private:
  void OpenNextLevel();
  void DrawMap(int unlocked);
  void HidePassedGates(int unlocked);
  void PlaceCurrentLevelMarker();
  void LevelClick(const std::string& name);
  void FillDetails(int level);
  void ClearDetails();
  void ShowUnlockPopUp();
  void UnlockUsingStars();
  void UnlockUsingCoins();
  void CloseUnlockPopUp();
  void OpenGate(int gate);
  void ShowRatePopUp();
  void CloseRatePopUp();
  void RatePopUpClick(const std::string& str);
  void SetMapShown(bool shown);
  void RefreshLabels();
  // The gated level the open gate popup is for: the one after the highest open level, 0 when
  // that one is not gated.
  static int GateAhead();
  static void ClickSound();
  static void ClickSound2();
  static void Toast(const std::string& text);

  BackKeyEntry back_;
};

#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Button.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/ButtonAnims.h"
#include "core/ButtonClickHandler.h"
#include "core/GameEnums.h"
#include "frontend/SelectionTrainScript.h"
#include "frontend/TrainSelectionCamera.h"
#include "services/bridge/BackKeyEntry.h"

enum class e_TRAINSELECTIONPAGE_sSTATE { Animating = 0, ButtonEnabled = 1 };

// The showroom's controller: browse the ten trains, see each one's name, power, gauge and
// output, play an unlocked one, buy a locked one with coins (train 2 is unlocked by sharing),
// open the free-coins popup. Like the menu it locks the screen state while a page changes;
// its own gate drops every button once Play or Back has been pressed.
class TrainSelectionHandler : public engine::Component, public ButtonClickHandler {
  ENGINE_COMPONENT(TrainSelectionHandler)
 public:
  static inline engine::Ref<TrainSelectionHandler> Instance;
  static constexpr int kTrains = 10;

  engine::Ref<TrainSelectionCamera> _cameraScr;
  std::vector<engine::Ref<SelectionTrainScript>> _selectionTrainScrs;
  engine::Ref<ButtonAnims> _TrainSelectionUI, _sharepop;
  engine::Ref<engine::Image> _NextButton, _PrevButton;
  engine::Ref<engine::Transform> _centerPos, _CenterRotatingBase;
  bool mb_IsCameraRotationEnable = false;
  e_TRAINSELECTIONPAGE_sSTATE mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
  engine::Ref<engine::Text> Train_name_txt, Train_pType_txt, Train_Guage_txt, Train_pOut_txt;
  std::vector<engine::Ref<engine::Button>> btnsShare;
  std::vector<std::string> Train_names, Train_ptype, Train_Guage, Train_pOut;
  bool isCallFromStart = false;
  engine::Ref<engine::Object> _trainselectionpage;
  int multiplyVal = 1;
  engine::Ref<engine::Image> _gPlayButton, _gBuyButton;
  engine::Ref<engine::Text> _gBuyText, _gplayText;
  engine::Ref<engine::Image> _gPriceTag;
  engine::Ref<engine::Text> _tTrainCost;
  engine::Ref<engine::Text> _tAvaliableCoinCount, _tAvaliableStarCount;
  engine::Ref<engine::Object> _fconnect_btn, freeCash_btn;
  eMENU_STATE _state = eMENU_STATE::TrainSelection;
  ENGINE_REFLECT(("_cameraScr", _cameraScr), ("_TrainSelectionUI", _TrainSelectionUI), ("_sharepop", _sharepop),
                 ("_NextButton", _NextButton), ("_PrevButton", _PrevButton), ("Train_name_txt", Train_name_txt),
                 ("Train_pType_txt", Train_pType_txt), ("Train_Guage_txt", Train_Guage_txt),
                 ("Train_pOut_txt", Train_pOut_txt), ("btnsShare", btnsShare),
                 ("_trainselectionpage", _trainselectionpage), ("_gPlayButton", _gPlayButton),
                 ("_gBuyButton", _gBuyButton), ("_gBuyText", _gBuyText), ("_gplayText", _gplayText),
                 ("_gPriceTag", _gPriceTag), ("_tTrainCost", _tTrainCost),
                 ("_tAvaliableCoinCount", _tAvaliableCoinCount), ("_tAvaliableStarCount", _tAvaliableStarCount),
                 ("_fconnect_btn", _fconnect_btn), ("freeCash_btn", freeCash_btn),
                 ("_selectionTrainScrs", _selectionTrainScrs), ("_centerPos", _centerPos),
                 ("_CenterRotatingBase", _CenterRotatingBase))

  // The price label shown beside Buy for train n (1-10); empty for the others.
  static std::string PriceLabel(int trainNumber);

  TrainSelectionHandler();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void OnButtonClick(const std::string& btnName) override;
  void UpdateCoins();
  void SetCoinAndClose();
  void OnUnlockTrain(int trainID);
  // The turntable sequence: the shown train goes back to its place and the current one rides
  // onto the turntable at the centre (for the scene to start).
  void setRotationBaseToTrainProperExitAniamtion();

  // Delayed steps, called by name.
  void SetButtonvisibilityInStart();
  void enableCameraRotation();
  void ChnageState();
  void SetCameraToCurrentlySelectedTrain();
  void FadeIn();
  void OnPlayClick();
  void OnBackButtonClick();
  void TurntableLeave();
  void TurntableArrive();
  void TurntableDone();

 private:
  void Browse(int step);
  void Buy();
  void OpenFreeCoins();
  void CloseFreeCoins();
  void ShowLabels();
  void ShowDetails(int trainNumber);
  void ShowBrowseButtons();
  // While browsing, the page fades out at once, so the old train's details never stand beside
  // the new train; the page comes back with the new details at its authored alphas.
  void FadeOutPage();
  void ShowPage();
  static void CheckAllTrains();
  static void ClickSound();
  SelectionTrainScript* ShowroomTrain(int index) const;

  void PlayTheTrain();

  long long cameraMoveFrame_ = 0;  // the frame a browse moves the camera in; 0: none
  bool browsing_ = false;          // from an arrow tap until the screen takes every button again
  BackKeyEntry back_;
  std::vector<std::pair<engine::Ref<engine::Graphic>, float>> pageAlphas_;  // as the scene made them
};

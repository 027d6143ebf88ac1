/*
 * Draws one tutorial hint at a time from the shared state in GlobalVariables. ShowInstruction is
 * the way in: it stops the hand's tweens and resets its scale, shows or hides the parts, then
 * places the hand, sets the text and starts the motion for that hint. Awake fills in missing
 * references and draws once, so a later change of mInsState shows only after another call.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

// The tutorial overlay: a localized hint, its background, the OK button, a dimming layer and
// an animated pointing hand next to the control the hint is about. Sits on the hand image.
class InstructionHandler : public engine::Component {
  ENGINE_COMPONENT(InstructionHandler)
 public:
  static inline engine::Ref<InstructionHandler> Instance;

  // NoInstructionPos also places the hand for the signal hint, which keeps the sprite shown before
  // it.
  engine::Vector3 AcclerationPos, BreakPos, CameraPos, HornPos, NoInstructionPos, SpeedIndicatorPos, XPPointsPos,
      TimePos, SpeedLimitPos, ChangeDirectionPos, ReversePos;
  float fDiffInMovementYDirection = 100.0f;

  // Awake looks up the text, background and OK button by object name when the scene leaves them
  // unset; the hand falls back to the image on this object.
  engine::Ref<engine::Text> _insText;
  engine::Ref<engine::Image> _insTexture;
  engine::Ref<engine::Image> _insOkButton;
  engine::Ref<engine::Image> _insHandTexture;
  engine::Ref<engine::Image> _transpTexture;
  // [0] pointing hand, [1] hand for the brake and switch hints.
  std::vector<std::shared_ptr<engine::Sprite>> _handTexture;

  // These are text keys handed to UITextObserver, not the words shown. The camera and direction
  // pairs are chosen by mInsSubState, the speed limit pair by mInsTrigger.
  std::string CameraText_freeHandView = "hint1";
  std::string CameraText_DriverView = "hint2";
  std::string TimerText = "hint3";
  std::string SpeedLimiterText = "hint4";
  std::string SpeedText = "hint5";
  std::string XPText = "hint6";
  std::string AccelrationText = "hint7";
  std::string BreakText = "hint8";
  std::string SpeedLimiterTriggerText = "hint9";
  std::string HornText = "hint10";
  std::string DirectionRightText = "hint11";
  std::string DirectionLeftText = "hint15";
  std::string SignalBreakText = "hint16";
  std::string NoIns;
  std::string ReverseText = "hint17";

  // Where the switch hint's slide ends: one hand width left or right of the resting place.
  engine::Vector3 movePos;

  ENGINE_REFLECT(("AcclerationPos", AcclerationPos), ("BreakPos", BreakPos), ("CameraPos", CameraPos),
                 ("HornPos", HornPos), ("NoInstructionPos", NoInstructionPos), ("SpeedIndicatorPos", SpeedIndicatorPos),
                 ("XPPointsPos", XPPointsPos), ("TimePos", TimePos), ("SpeedLimitPos", SpeedLimitPos),
                 ("ChangeDirectionPos", ChangeDirectionPos), ("ReversePos", ReversePos),
                 ("fDiffInMovementYDirection", fDiffInMovementYDirection), ("_insText", _insText),
                 ("_insTexture", _insTexture), ("_insOkButton", _insOkButton), ("_insHandTexture", _insHandTexture),
                 ("_transpTexture", _transpTexture), ("_handTexture", _handTexture),
                 ("CameraText_freeHandView", CameraText_freeHandView), ("CameraText_DriverView", CameraText_DriverView),
                 ("TimerText", TimerText), ("SpeedLimiterText", SpeedLimiterText), ("SpeedText", SpeedText),
                 ("XPText", XPText), ("AccelrationText", AccelrationText), ("BreakText", BreakText),
                 ("SpeedLimiterTriggerText", SpeedLimiterTriggerText), ("HornText", HornText),
                 ("DirectionRightText", DirectionRightText), ("DirectionLeftText", DirectionLeftText),
                 ("SignalBreakText", SignalBreakText), ("NoIns", NoIns), ("ReverseText", ReverseText))

  void Awake() override;
  // Clears Instance only while it still points here, so an overlay that woke later stays
  // registered.
  void OnDestroy() override;
  // Redraws the overlay for the hint in GlobalVariables::mInsState.
  void ShowInstruction();

 private:
  // An index without a sprite keeps the current picture, but the hand still moves.
  void SetHand(size_t sprite, const engine::Vector3& anchored);
  // On the 1280 wide reference, x = 500 lies beyond 213.3, so the hand anchors to the right edge
  // at 500 - 640 = -140.
  void PlaceHand(const engine::Vector3& fromMiddle);
  // Reads the current position, so the hand must be placed first.
  engine::Vector3 FromRest(const engine::Vector3& offset) const;
  // Adds the observer to the text's object on first use and reuses it afterwards.
  void SetText(const std::string& key);
  // Ignores the time scale, so the hand keeps pulsing while game time is stopped.
  void Pulse();
  // A factor of 3.5 with a hand 100 high lifts it 43.75.
  void Bob(float factor, float seconds);
  static void Show(engine::Graphic* graphic, bool shown);

  engine::Ref<engine::RectTransform> _rectTransform;
};

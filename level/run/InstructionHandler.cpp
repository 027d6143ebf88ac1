#include "level/run/InstructionHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/tween/Tween.h>
#include <engine/ui/CanvasScaler.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "languages/UITextObserver.h"

ENGINE_REGISTER_COMPONENT(InstructionHandler);
RAILRUN_RUN_STATE(Scene, InstructionHandler::Instance);

namespace {

using S = e_INSTRUCTION_STATE;

template <class T>
void FindIfUnset(engine::Ref<T>& field, const char* objectName) {
  if (field) return;
  if (engine::Object* obj = engine::Object::Find(objectName)) field = obj->GetComponent<T>();
}

// A bob travels this share of its factor times the hand's height: a factor of 3.5 then lifts
// the hand by under half its height, a tap's motion, rather than by several hands.
constexpr float kBobShare = 0.125f;

// The hand's tweens all run at an even pace.
engine::TweenOptions Linear(float time, float delay, engine::LoopType loop) {
  engine::TweenOptions options;
  options.time = time;
  options.delay = delay;
  options.ease = engine::Ease::Linear;
  options.loop = loop;
  return options;
}

// Height and sideways motion move the hand within its canvas.
engine::TweenOptions LocalAxis(engine::TweenOptions options, engine::Axes axes) {
  options.axes = axes;
  options.local = true;
  return options;
}

}  // namespace

void InstructionHandler::Awake() {
  Instance = this;
  FindIfUnset(_insText, "InstructionText");
  FindIfUnset(_insTexture, "InsBG");
  FindIfUnset(_insOkButton, "InsOkButton");
  if (!_insHandTexture) _insHandTexture = GetComponent<engine::Image>();
  _rectTransform = GetComponent<engine::RectTransform>();
  ShowInstruction();
}

void InstructionHandler::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// A button's icon and label (its texts and backdrop-tagged pictures) come and go with it; the
// press highlight, which sits on the last button pressed, is the click dispatch's own.
void InstructionHandler::Show(engine::Graphic* graphic, bool shown) {
  if (!graphic) return;
  graphic->setEnabled(shown);
  for (engine::Transform* child : graphic->transform().children())
    for (engine::Graphic* part : child->gameObject().GetComponents<engine::Graphic>())
      if (dynamic_cast<engine::Text*>(part) || child->gameObject().tag() == "BG") part->setEnabled(shown);
}

void InstructionHandler::ShowInstruction() {
  engine::Tween::Stop(gameObject());
  transform().setLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));

  const S hint = GlobalVariables::mInsState;
  // The OK button stays away while the hint waits for the control it teaches.
  const bool okHidden = hint == S::Accelration || hint == S::CameraButton ||
                        (hint == S::Break && GlobalVariables::mGameState == eGAME_STATE::GamePlay);
  Show(_insOkButton.get(), !okHidden);
  Show(_insTexture.get(), true);
  Show(_transpTexture.get(), true);

  switch (hint) {
    case S::NoInstruction:
      SetHand(0, NoInstructionPos);
      SetText(NoIns);
      Show(_insOkButton.get(), false);
      Show(_insTexture.get(), false);
      Show(_transpTexture.get(), false);
      break;
    case S::Accelration: {
      SetHand(0, AcclerationPos);
      SetText(AccelrationText);
      const engine::LoopType pingPong = engine::LoopType::PingPong;
      engine::Tween::ScaleTo(gameObject(), engine::Vector3(0.8f, 0.8f, 0.8f), Linear(0.25f, 0.15f, pingPong));
      engine::Tween::ScaleTo(gameObject(), engine::Vector3(1.0f, 1.0f, 1.0f), Linear(0.15f, 1.4f, pingPong));
      engine::Tween::MoveTo(gameObject(), FromRest(engine::Vector3(0.0f, 200.0f, 0.0f)),
                            LocalAxis(Linear(1.0f, 0.4f, pingPong), engine::Axes::Y));
      break;
    }
    case S::Break:
      SetHand(1, BreakPos);
      SetText(BreakText);
      Pulse();
      break;
    case S::CameraButton:
      SetHand(0, CameraPos);
      SetText(GlobalVariables::mInsSubState == S::CameraFreeHandMode ? CameraText_freeHandView : CameraText_DriverView);
      Pulse();
      break;
    case S::Horn:
      SetHand(0, HornPos);
      SetText(HornText);
      Pulse();
      break;
    case S::Speed:
      SetHand(0, SpeedIndicatorPos);
      SetText(SpeedText);
      Bob(3.5f, 0.5f);
      break;
    case S::XpPoints:
      SetHand(0, XPPointsPos);
      SetText(XPText);
      Bob(3.5f, 1.0f);
      break;
    case S::TimeForLevels:
      SetHand(0, TimePos);
      SetText(TimerText);
      Bob(5.0f, 0.5f);
      break;
    case S::SpeedLimit:
      SetHand(0, SpeedLimitPos);
      SetText(GlobalVariables::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger ? SpeedLimiterTriggerText
                                                                                  : SpeedLimiterText);
      Bob(3.5f, 1.0f);
      break;
    case S::ChangeDirection: {
      SetHand(1, ChangeDirectionPos);
      const bool left = GlobalVariables::mInsSubState == S::ChangeDirection_Left;
      SetText(left ? DirectionLeftText : DirectionRightText);
      const float width = _insHandTexture ? _insHandTexture->ScreenRect().width : 0.0f;
      // Between 0 and twice its width, the hand resting half way: one width either way.
      movePos = FromRest(engine::Vector3(left ? -width : width, 0.0f, 0.0f));
      engine::TweenOptions slide = LocalAxis(Linear(1.0f, 0.0f, engine::LoopType::Loop), engine::Axes::X);
      slide.ignoreTimeScale = true;
      engine::Tween::MoveTo(gameObject(), movePos, slide);
      break;
    }
    case S::Signals:
      PlaceHand(NoInstructionPos);
      SetText(SignalBreakText);
      break;
    case S::Reverse:
      SetHand(0, ReversePos);
      SetText(ReverseText);
      Pulse();
      break;
    default:
      break;
  }
}

void InstructionHandler::SetHand(size_t sprite, const engine::Vector3& anchored) {
  if (_insHandTexture && sprite < _handTexture.size() && _handTexture[sprite])
    _insHandTexture->sprite = _handTexture[sprite];
  PlaceHand(anchored);
}

// The positions are authored from the middle of a 1280x720 screen. On other shapes the
// controls they point at stay with their corners and edges, so the hand keeps its place from
// the corner or edge whose third of the reference screen the position lies in.
void InstructionHandler::PlaceHand(const engine::Vector3& fromMiddle) {
  if (!_rectTransform) return;
  const engine::Vector2 reference(engine::CanvasScaler::kReferenceWidth, engine::CanvasScaler::kReferenceHeight);
  engine::Vector2 anchor(0.5f);
  for (int axis = 0; axis < 2; ++axis) {
    const float third = reference[axis] / 6.0f;
    anchor[axis] = fromMiddle[axis] < -third ? 0.0f : fromMiddle[axis] > third ? 1.0f : 0.5f;
  }
  _rectTransform->setAnchorMin(anchor);
  _rectTransform->setAnchorMax(anchor);
  const engine::Vector2 fromAnchor = engine::Vector2(fromMiddle) - (anchor - 0.5f) * reference;
  _rectTransform->setAnchoredPosition3D(engine::Vector3(fromAnchor, fromMiddle.z));
}

void InstructionHandler::SetText(const std::string& key) {
  engine::Text* text = _insText.get();
  if (!text) return;
  UITextObserver* observer = text->gameObject().GetComponent<UITextObserver>();
  if (!observer) {
    observer = &text->gameObject().AddComponent<UITextObserver>();
    observer->textHolder = text;
  }
  observer->ShowKey(key);
}

void InstructionHandler::Pulse() {
  engine::TweenOptions pulse = Linear(0.25f, 0.25f, engine::LoopType::PingPong);
  pulse.ignoreTimeScale = true;
  engine::Tween::ScaleTo(gameObject(), engine::Vector3(0.8f, 0.8f, 0.8f), pulse);
}

void InstructionHandler::Bob(float factor, float seconds) {
  const float height = _insHandTexture ? _insHandTexture->ScreenRect().height : 0.0f;
  engine::Tween::MoveTo(gameObject(), FromRest(engine::Vector3(0.0f, factor * height * kBobShare, 0.0f)),
                        LocalAxis(Linear(seconds, 0.0f, engine::LoopType::PingPong), engine::Axes::Y));
}

// The hand's motions start from where it points and come back there, whichever corner of
// the screen that is; measured from the canvas's middle they would carry it away from the
// control it points at.
engine::Vector3 InstructionHandler::FromRest(const engine::Vector3& offset) const {
  return transform().localPosition() + offset;
}

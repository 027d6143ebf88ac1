#pragma once
#include "core/GameEnums.h"

class GamePlayManager;

// The train's controls in a level run, as whoever drives works them: the throttle lever, the
// brake, the horn, the switch lever and forward/reverse. Every controller comes in here (the
// head-up display's buttons, and through them the keys and a replayed script; the autopilot
// directly), so the controls' rules hold for all of them: the tutorial's locks, the states in
// which a control acts, the brake pulling the lever back. It turns them into the train's
// TrainControls, which the drive reads. The levers are the head-up display's sliders (the
// player sees where they stand, whoever moved them) and the rest is the train's, so a cab is
// only a view of the run in hand.
class TrainCab {
 public:
  explicit TrainCab(GamePlayManager& run) : run_(run) {}

  // The throttle lever's value (the demand it gives); 0 without one.
  float Lever() const;
  // A hand takes the lever at a share of its travel; taking hold of it releases a train
  // braked to a stand.
  void TakeLever(float share);

  void HoldBrake(bool held);

  // While held the horn sounds, and it earns a horn zone's points (see Update).
  void HoldHorn(bool held);
  bool HornHeld() const;

  // The switch lever pushed hard one way, where it throws a switch armed that way; let go,
  // it springs back to the middle.
  void PushSwitchLever(eDIRECTION_TO_CHANGE way);
  void LetGoSwitchLever();

  // Forward / reverse. False (nothing changes) before the level's clock runs.
  bool ToggleDirection();
  // Back in forward, the brake holds a moment for the train to settle; this lets it go.
  void SettleForward();

  // Every frame, with the run's update: the throttle demand from the lever, and the horn's
  // points while it is held.
  void Update();

 private:
  void Brake(float demand);
  void SetLever(float value);

  GamePlayManager& run_;
};

/*
 * Passes a character's animation flags to the animator found among its children. Callers set the
 * flags and then _changeState; the next Update copies the whole set once and waits for another
 * request.
 */
#include "train/CharacterAnimSelector.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>

#include <utility>

ENGINE_REGISTER_COMPONENT(CharacterAnimSelector);

void CharacterAnimSelector::Start() { _animator = GetComponentInChildren<engine::CharacterAnimator>(); }

void CharacterAnimSelector::Update() {
  if (!_changeState) return;
  // Cleared before the animator check, so a request made without an animator is dropped, not held
  // for later.
  _changeState = false;
  engine::CharacterAnimator* animator = _animator.get();
  if (!animator) return;
  // False values are written as well, which switches off the animation played before. The strings
  // are the animator's parameter names and can differ from the fields, as with sitOnRoad and
  // "SittingOnRoad".
  const std::pair<const char*, bool> parameters[] = {{"WithGun", walkWithGun},
                                                     {"ClimbingRope", climbingRope},
                                                     {"Dancing", dancing},
                                                     {"Sitting", sitting},
                                                     {"PsycoRun", psycoRun},
                                                     {"TalkingOnPhone", talkingOnPhone},
                                                     {"GirlTalking", girlTalking},
                                                     {"TellingSecret", tellingSecret},
                                                     {"SittingOnRoad", sitOnRoad},
                                                     {"Yelling", yelling},
                                                     {"Hanging", hanging},
                                                     {"Run", run},
                                                     {"Walk", walk},
                                                     {"Dead", dead},
                                                     {"Idle", idle},
                                                     {"Crouch", crouch},
                                                     {"Shoot", shoot},
                                                     {"SlowRun", slowRun},
                                                     {"NormalWalk", NormalWalk}};
  for (const auto& [name, value] : parameters) animator->SetBool(name, value);
}

// Changes the flags only; the animator keeps its old values until _changeState is set. A new
// animation flag has to be added here, in Update's table and in the header's reflection list.
void CharacterAnimSelector::SetAllStateFalse() {
  for (bool* flag :
       {&run, &walk, &dead, &idle, &dancing, &sitting, &crouch, &climbingRope, &shoot, &walkWithGun, &psycoRun,
        &slowRun, &sitOnRoad, &yelling, &talkingOnPhone, &girlTalking, &tellingSecret, &hanging, &NormalWalk})
    *flag = false;
}

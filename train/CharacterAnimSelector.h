#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/motion/CharacterAnimator.h>

// On each passenger: which animation it plays, one flag per animation, written to the
// character's animator as bool parameters on the frame after _changeState is set.
class CharacterAnimSelector : public engine::Component {
  ENGINE_COMPONENT(CharacterAnimSelector)
 public:
  bool run = false, walk = false, dead = false, idle = false, dancing = false, sitting = false, crouch = false,
       climbingRope = false, shoot = false, walkWithGun = false, psycoRun = false, slowRun = false, sitOnRoad = false,
       yelling = false, talkingOnPhone = false, girlTalking = false, tellingSecret = false, hanging = false,
       NormalWalk = false;
  bool _changeState = false;
  ENGINE_REFLECT(("run", run), ("walk", walk), ("dead", dead), ("idle", idle), ("dancing", dancing),
                 ("sitting", sitting), ("crouch", crouch), ("climbingRope", climbingRope), ("shoot", shoot),
                 ("walkWithGun", walkWithGun), ("psycoRun", psycoRun), ("slowRun", slowRun), ("sitOnRoad", sitOnRoad),
                 ("yelling", yelling), ("talkingOnPhone", talkingOnPhone), ("girlTalking", girlTalking),
                 ("tellingSecret", tellingSecret), ("hanging", hanging), ("NormalWalk", NormalWalk),
                 ("_changeState", _changeState))

  engine::Ref<engine::CharacterAnimator> _animator;

  void Start() override;
  void Update() override;
  // Every animation flag off; _changeState as it was.
  void SetAllStateFalse();
};

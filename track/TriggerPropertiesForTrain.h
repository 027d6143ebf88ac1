#pragma once
#include <engine/Component.h>

#include "core/GameEnums.h"

// Tells the train what a track volume is and carries the values of that kind.
class TriggerPropertiesForTrain : public engine::Component {
  ENGINE_COMPONENT(TriggerPropertiesForTrain)
 public:
  eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
  e_CAMERA_MODE cammode = e_CAMERA_MODE::None;
  int SpeedLimit = 0;
  eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None;
  bool mb_IsFakeDirectionAvalaiable = false;
  eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;
  ENGINE_REFLECT(("mTriggerState", mTriggerState), ("cammode", cammode), ("SpeedLimit", SpeedLimit),
                 ("mDirection", mDirection), ("mb_IsFakeDirectionAvalaiable", mb_IsFakeDirectionAvalaiable),
                 ("mFakeDirection", mFakeDirection))

  // The way the player must push the direction control to throw the switch.
  eDIRECTION_TO_CHANGE DirectionToThrow() const {
    return mb_IsFakeDirectionAvalaiable ? mFakeDirection : mDirection;
  }
};

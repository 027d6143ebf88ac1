#include "level/run/TimerForLevels.h"

#include <cmath>

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>

#include "core/GlobalVariables.h"
#include "level/run/GameTimerHandler.h"

ENGINE_REGISTER_COMPONENT(TimerForLevels);

void TimerForLevels::Update() {
  if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
  mf_TimerVal += engine::Time::deltaTime();
  // Whole seconds rounded up, carried into the minutes so that the seconds never read 60.
  const int elapsed = static_cast<int>(std::ceil(mf_TimerVal));
  min = elapsed / 60;
  sec = elapsed % 60;
  if (_text) _text->text = GameTimerHandler::FormatTime(min, sec);
}

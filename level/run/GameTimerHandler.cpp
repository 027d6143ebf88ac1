/*
 * Turns the seconds of a leg into the clock text and its colour. UpdateTime loads a leg, and
 * Update takes frame time off mf_LevelCompleteTimer while isStartUpdate is set and the run is in
 * play. That float is the value that counts: min and sec are derived from it again for each
 * display. Blink picks the colour before the new time is written, and running out goes through
 * LevelRun first and then the manager.
 */
#include "level/run/GameTimerHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelRun.h"
#include "level/run/RunTrain.h"

ENGINE_REGISTER_COMPONENT(GameTimerHandler);
RAILRUN_RUN_STATE(Scene, GameTimerHandler::Instance);

namespace {
constexpr float kAlertSeconds = 5.0f;
}

std::string GameTimerHandler::FormatTime(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void GameTimerHandler::Awake() { Instance = this; }

void GameTimerHandler::Start() { ShowTime(); }

void GameTimerHandler::UpdateTime(int seconds) {
  mf_LevelCompleteTimer = static_cast<float>(seconds);
  min = seconds / 60;
  sec = static_cast<int>(std::ceil(mf_LevelCompleteTimer)) % 60;
  ShowTime();
}

void GameTimerHandler::Update() {
  // The countdown holds while a hint is read with the train standing, as it does for every page
  // that holds the run; a train moving under a hint (the throttle hint, lightly answered) uses time.
  if (!isStartUpdate || GlobalVariables::mGameState != eGAME_STATE::GamePlay ||
      (GamePlayManager::IsInstructionAvlaiable && RunTrain::Speed() <= 0.0f))
    return;
  mf_LevelCompleteTimer -= engine::Time::deltaTime();
  // Strictly below zero, so a frame that lands on exactly 0 shows 00:00 and the level fails on a
  // later one.
  if (mf_LevelCompleteTimer < 0.0f) {
    LevelRun::Fail();
    if (GamePlayManager* manager = GamePlayManager::Instance.get()) {
      manager->mb_isCrashed = false;
      manager->OnLevelFailed();
    }
  }
  Blink();
  // A long last frame must not show a negative time.
  const int left = std::max(0, static_cast<int>(std::ceil(mf_LevelCompleteTimer)));
  // The seconds were rounded up: 59.2 left gives 60 and reads 01:00, and 00:00 shows only when
  // nothing is left.
  min = left / 60;
  sec = left % 60;
  ShowTime();
}

// isColorChange marks a running blink, and a new leg above five seconds ends it. With the default
// fields the step timer starts full, so the first blink step comes at once and the next ones a
// second apart.
void GameTimerHandler::Blink() {
  const bool warned = _fWarnTime > 0.0f && mf_LevelCompleteTimer <= _fWarnTime;
  const engine::Color& resting = warned ? WarnColor : BaseColor;
  if (mf_LevelCompleteTimer <= kAlertSeconds && !isColorChange) {
    isColorChange = true;
  } else if (mf_LevelCompleteTimer > kAlertSeconds && isColorChange) {
    isColorChange = false;
    SetTextColor(BaseColor);
  }
  if (!isColorChange) {
    // With no warning time set, the colour is left alone outside a blink.
    if (_fWarnTime > 0.0f) SetTextColor(resting);
    return;
  }
  _fColorChnageTimeCu += engine::Time::deltaTime();
  if (_fColorChnageTimeCu < _fColorChnageTime) return;
  SetTextColor(colorVal == 0 ? AlertColor : resting);
  _fColorChnageTimeCu = 0.0f;
  colorVal = colorVal == 0 ? 1 : 0;
}

void GameTimerHandler::ShowTime() {
  if (auto* text = GetComponent<engine::Text>()) text->text = FormatTime(min, sec);
}

void GameTimerHandler::SetTextColor(const engine::Color& color) {
  if (auto* text = GetComponent<engine::Text>()) text->color = color;
}

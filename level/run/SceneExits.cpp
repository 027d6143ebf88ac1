#include "level/run/SceneExits.h"

#include <string>

#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>

#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelRun.h"

namespace {
// Leaves for `destination` through the loading scene. A scene not in the build is logged
// and the player stays where they are, so the popup that asked still works.
bool LeaveFor(const std::string& destination) {
  if (!engine::SceneManager::Exists(destination)) {
    engine::Log::Error("The scene \"" + destination + "\" is not in the build; staying in the level");
    return false;
  }
  engine::Time::setTimeScale(1.0f);
  LevelRun::Leave();
  GlobalVariables::sSceneToBeLoaded = destination;
  if (!engine::SceneManager::Exists("LoadingScene")) {
    engine::Log::Info("The scene \"LoadingScene\" is not in the build; loading \"" + destination + "\" at once");
    engine::SceneManager::LoadScene(destination);
    return true;
  }
  engine::SceneManager::LoadScene("LoadingScene");
  return true;
}
}  // namespace

void SceneExits::RetryLevel() {
  const std::string& theme = GamePlayManager::sPlayingTheme;
  LeaveFor(theme.empty() ? engine::SceneManager::GetActiveScene().name : theme);
}

void SceneExits::GoHome() { LeaveFor("MenuScene"); }

void SceneExits::GoToNextLevel() {
  const int next = GlobalVariables::iCurrentLevel % GlobalVariables::iTotalLevels + 1;
  if (LeaveFor("TrainSelection")) GlobalVariables::iCurrentLevel = next;
}

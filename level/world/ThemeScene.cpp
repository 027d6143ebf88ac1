/*
 * Makes the theme scenes from files and code. RegisterAll gives the scene manager a builder for
 * each theme, which runs Build when called. Build loads the scene files, finds the level set-up
 * and the gameplay manager by object name, then has the trains and the levels built with them. A
 * refused file or a missing component ends it with false.
 */
#include "level/world/ThemeScene.h"

#include <algorithm>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/SceneManager.h>

#include "level/run/GamePlayManager.h"
#include "level/world/LevelBuilder.h"
#include "level/run/LevelEnabler.h"
#include "level/world/TrainTemplates.h"

namespace {
using engine::Object;

std::string ScenePath(std::string_view file) {
  return engine::Application::contentPath() + "/scenes/" + std::string(file) + ".json";
}
}  // namespace

void ThemeScene::RegisterAll() {
  // A name already registered is skipped, so calling this again adds nothing.
  for (std::string_view theme : kThemes)
    if (!engine::SceneManager::Exists(theme))
      engine::SceneManager::Register(std::string(theme), [theme] { return Build(theme); });
}

bool ThemeScene::IsTheme(std::string_view scene) {
  return std::find(kThemes.begin(), kThemes.end(), scene) != kThemes.end();
}

bool ThemeScene::Build(std::string_view theme) {
  // The run's managers, camera and head-up display; its popups; then the theme's own air and light.
  for (std::string_view file : {std::string_view("GamePlay"), std::string_view("GamePlayPopups"), theme})
    if (!engine::SceneFile::Load(ScenePath(file))) return false;
  Object* setUp = Object::Find("LevelSetUp");
  Object* managerObj = Object::Find("GamePlayManager");
  LevelEnabler* enabler = setUp ? setUp->GetComponent<LevelEnabler>() : nullptr;
  GamePlayManager* manager = managerObj ? managerObj->GetComponent<GamePlayManager>() : nullptr;
  if (!enabler || !manager) {
    engine::Log::Error("Theme scene " + std::string(theme) + " has no level set-up or gameplay manager");
    return false;
  }
  // Trains come first, so the level builder receives a manager whose train slots are already set.
  TrainTemplates::Build(*manager);
  LevelBuilder::BuildTheme(theme, *enabler, *manager);
  return true;
}

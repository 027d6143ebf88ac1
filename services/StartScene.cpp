/*
 * Registers a loader that reads the scene's JSON file from the content path; an already registered
 * name is left alone.
 */
#include "services/StartScene.h"

#include <engine/Application.h>
#include <engine/SceneFile.h>
#include <engine/SceneManager.h>

void StartScene::Register() {
  if (engine::SceneManager::Exists(kName)) return;
  engine::SceneManager::Register(std::string(kName), [] {
    return engine::SceneFile::Load(engine::Application::contentPath() + "/scenes/" + std::string(kName) + ".json");
  });
}

/*
 * Registers a scene under its name with a loader that reads the scene's JSON document when it is
 * called; a registered name is left alone.
 */
#include "services/config/StartScene.h"

#include <engine/Application.h>
#include <engine/SceneFile.h>
#include <engine/SceneManager.h>

void StartScene::Register() { RegisterDocument(kName); }

void StartScene::RegisterDocument(std::string_view name) {
  if (engine::SceneManager::Exists(name)) return;
  engine::SceneManager::Register(std::string(name), [scene = std::string(name)] {
    return engine::SceneFile::Load(engine::Application::contentPath() + "/scenes/" + scene + ".json");
  });
}

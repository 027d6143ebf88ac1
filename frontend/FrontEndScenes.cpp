#include "frontend/FrontEndScenes.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/SceneManager.h>

#include <functional>
#include <string>

#include "frontend/LevelMap.h"
#include "frontend/LevelSelectionCamera.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuWorld.h"
#include "frontend/Showroom.h"
#include "frontend/TrainSelectionHandler.h"

namespace {

bool LoadDocument(std::string_view scene) {
  return engine::SceneFile::Load(engine::Application::contentPath() + "/scenes/" + std::string(scene) + ".json");
}

// The component the world is handed to, on the named object of the scene's document.
template <class T>
T* Find(std::string_view scene, std::string_view object) {
  engine::Object* obj = engine::Object::Find(object);
  T* found = obj ? obj->GetComponent<T>() : nullptr;
  if (!found)
    engine::Log::Error("Scene " + std::string(scene) + " has no " + std::string(T::kTypeName) + " on \"" +
                       std::string(object) + "\"");
  return found;
}

void Register(std::string_view scene, std::function<bool()> build) {
  if (!engine::SceneManager::Exists(scene)) engine::SceneManager::Register(std::string(scene), std::move(build));
}

}  // namespace

void FrontEndScenes::RegisterAll() {
  Register(kMenu, [] {
    if (!LoadDocument(kMenu)) return false;
    MenuPageCamera* camera = Find<MenuPageCamera>(kMenu, "Main Camera");
    if (!camera) return false;
    MenuWorld::Build(*camera);
    return true;
  });
  Register(LoadingPage::kSceneName, [] { return LoadDocument(LoadingPage::kSceneName); });
  Register(kTrainSelection, [] {
    if (!LoadDocument(kTrainSelection)) return false;
    TrainSelectionHandler* screen = Find<TrainSelectionHandler>(kTrainSelection, "TrainSelectionHandler");
    if (!screen) return false;
    Showroom::Build(*screen);
    return true;
  });
  Register(kLevelSelection, [] {
    if (!LoadDocument(kLevelSelection)) return false;
    LevelSelectionHandler* screen = Find<LevelSelectionHandler>(kLevelSelection, "LevelSelectionHandler");
    LevelSelectionCamera* camera = Find<LevelSelectionCamera>(kLevelSelection, "Main Camera");
    if (!screen || !camera) return false;
    LevelMap::Build(*screen, *camera);
    return true;
  });
}

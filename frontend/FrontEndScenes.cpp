#include "frontend/FrontEndScenes.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/SceneManager.h>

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

// The front end's screens stand still but for their page moves, which run at the display's
// rate: fewer frames the rest of the time leave the machine to other work.
constexpr int kStillFrameRate = 30;

bool LoadDocument(std::string_view scene) {
  engine::Application::SetIdleFrameRate(kStillFrameRate);
  return engine::SceneFile::Load(engine::Application::contentPath() + "/scenes/" + std::string(scene) + ".json");
}

// The component the world is handed to, on the named object of the scene's document.
template <class T>
T* Find(std::string_view scene, std::string_view object) {
  engine::Object* obj = engine::Object::Find(object);
  T* found = obj ? obj->GetComponent<T>() : nullptr;
  // A missing object and a missing component end alike, with a logged error and a null result the
  // loaders must test.
  if (!found)
    engine::Log::Error("Scene " + std::string(scene) + " has no " + std::string(T::kTypeName) + " on \"" +
                       std::string(object) + "\"");
  return found;
}

}  // namespace

void FrontEndScenes::RegisterAll() {
  using engine::SceneManager;
  // Registering again replaces a stand-in of the same name and keeps its build index.
  SceneManager::Register(std::string(kMenu), [] {
    if (!LoadDocument(kMenu)) return false;
    MenuPageCamera* camera = Find<MenuPageCamera>(kMenu, "Main Camera");
    if (!camera) return false;
    MenuWorld::Build(*camera);
    return true;
  });
  SceneManager::Register(std::string(LoadingPage::kSceneName), [] { return LoadDocument(LoadingPage::kSceneName); });
  SceneManager::Register(std::string(kTrainSelection), [] {
    if (!LoadDocument(kTrainSelection)) return false;
    TrainSelectionHandler* screen = Find<TrainSelectionHandler>(kTrainSelection, "TrainSelectionHandler");
    if (!screen) return false;
    Showroom::Build(*screen);
    return true;
  });
  SceneManager::Register(std::string(kLevelSelection), [] {
    if (!LoadDocument(kLevelSelection)) return false;
    LevelSelectionHandler* screen = Find<LevelSelectionHandler>(kLevelSelection, "LevelSelectionHandler");
    LevelSelectionCamera* camera = Find<LevelSelectionCamera>(kLevelSelection, "Main Camera");
    // Both parts are looked up before this test, so a document lacking both logs both.
    if (!screen || !camera) return false;
    LevelMap::Build(*screen, *camera);
    return true;
  });
}

/*
 * Loads an overlay document once, marks its root to survive scene loads and hands the same object
 * to later callers.
 */
#include "services/bridge/OverlayScene.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneFile.h>

engine::Object* OverlayScene::Get() {
  if (engine::Object* overlay = overlay_.get()) return overlay;
  if (refused_) return nullptr;
  const std::string path = engine::Application::contentPath() + "/scenes/" + name_ + ".json";
  engine::Object* overlay = nullptr;
  if (engine::SceneFile::Load(path)) overlay = engine::Object::Find(name_);
  if (!overlay) {
    engine::Log::Error("The overlay " + path + " is missing or refused; what it shows is only logged");
    // Remembered so that later calls return null without reloading or logging again.
    refused_ = true;
    return nullptr;
  }
  engine::Object::DontDestroyOnLoad(*overlay);
  overlay_ = overlay;
  return overlay;
}

/*
 * Registers itself for one scene when it awakes and unregisters when destroyed; in between, button
 * names sent to it are kept in clicks in the order they arrive.
 */
#pragma once
#include <string>
#include <vector>

#include <engine/Object.h>

#include "core/ButtonClickHandler.h"
#include "core/ClickEventManager.h"

// Stands in for a screen controller: records the button names it is given.
class FakeController : public engine::Component, public ButtonClickHandler {
  ENGINE_COMPONENT(FakeController)
 public:
  explicit FakeController(eCURRENT_SCENE forScene = eCURRENT_SCENE::Menu) : scene(forScene) {}
  // Serves as the key for both registering and unregistering, so it must not change while the
  // object lives.
  eCURRENT_SCENE scene;
  std::vector<std::string> clicks;
  void Awake() override { ClickEventManager::RegisterController(scene, *this); }
  void OnDestroy() override { ClickEventManager::UnregisterController(scene, *this); }
  void OnButtonClick(const std::string& btnName) override { clicks.push_back(btnName); }
};

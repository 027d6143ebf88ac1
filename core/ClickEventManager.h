#pragma once
#include <string>

#include <engine/Component.h>
#include <engine/Object.h>

#include "core/GameEnums.h"

// Hands button names to the controller of the current scene (GlobalVariables::mCurrentScene).
// Controllers register themselves for their scene when they wake and leave when destroyed;
// a name for a scene with no controller is dropped.
class ClickEventManager {
 public:
  static void CheckGUIClick(const std::string& clickedGUI, engine::Object* _obj);
  static void CheckGUIClick(const std::string& clickedGUI);

  // controller must also be a ButtonClickHandler.
  static void RegisterController(eCURRENT_SCENE scene, engine::Component& controller);
  static void UnregisterController(eCURRENT_SCENE scene, const engine::Component& controller);
};

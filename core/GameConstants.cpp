/*
 * Asks the engine for the persistent data path once and returns that same string on later calls.
 */
#include "core/GameConstants.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(GameConstants);

const std::string& GameConstants::PERSISTENT_PATH() {
  static const std::string path = engine::Application::persistentDataPath();
  return path;
}

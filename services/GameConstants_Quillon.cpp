/*
 * Builds the record's path once and returns that same string afterwards.
 */
#include "services/GameConstants_Quillon.h"

#include <engine/Application.h>

const std::string& GameConstants_Quillon::LocalGameDataPath() {
  static const std::string path = engine::Application::persistentDataPath() + "/GameData.dat";
  return path;
}

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>

#include "CommandLine.h"
#include "DemoScene.h"

int main(int argc, char** argv) {
  CommandLine options;
  std::string error;
  if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "railrun: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }

  RegisterDemoScene();
  int startScene = 0;
  if (!options.scene.empty()) {
    startScene = engine::SceneManager::BuildIndexOf(options.scene);
    if (startScene < 0) {
      std::fprintf(stderr, "railrun: unknown scene '%s'\n", options.scene.c_str());
      return 2;
    }
  }

  if (!options.logFile.empty() && !engine::Log::OpenFile(options.logFile)) {
    std::fprintf(stderr, "railrun: cannot write the log file '%s'\n", options.logFile.c_str());
    return 2;
  }
  engine::Application::setHeadless(options.headless);
  if (!options.dataDir.empty()) engine::Application::setPersistentDataPath(options.dataDir);
  engine::Settings::Open(engine::Application::persistentDataPath() + "/settings.db");

  engine::World world;
  world.LoadSceneNow(startScene);
  constexpr float kFrame = 1.0f / 60.0f;
  while (!world.quitRequested()) {
    if (options.frames && world.frameCount() >= *options.frames) break;
    if (options.seconds && world.time() >= *options.seconds) break;
    world.Frame(kFrame);
  }
  world.Quit();

  if (options.headless) {
    nlohmann::json summary = {{"scene", world.activeScene().name},
                              {"frames", world.frameCount()},
                              {"simTime", world.time()}};
    std::cout << summary.dump() << std::endl;
  }
  return 0;
}

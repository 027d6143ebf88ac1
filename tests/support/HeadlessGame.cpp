/*
 * Sets up a world for playing the game's scenes without a window: content path, headless mode and
 * theme scenes are in place before the runner starts on the world.
 */
#include "support/HeadlessGame.h"

#include <engine/Application.h>
#include <engine/platform/Runner.h>
#include <engine/platform/ApplicationSetup.h>

#include "level/world/ThemeScene.h"

namespace testing_support {

std::unique_ptr<engine::Runner> StartHeadlessGame(engine::World& world, const std::string& content) {
  engine::ApplicationSetup::setContentPath(content);
  engine::ApplicationSetup::setHeadless(true);
  ThemeScene::RegisterAll();
  engine::Runner::Options headless;
  headless.headless = true;
  auto runner = std::make_unique<engine::Runner>(headless);
  runner->Start(world);
  return runner;
}

}  // namespace testing_support

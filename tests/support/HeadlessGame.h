#pragma once
#include <memory>
#include <string>

namespace engine {
class Runner;
class World;
}  // namespace engine

namespace testing_support {

// Readies the world to play the game's scenes headless: the content folder (RAILRUN_CONTENT_DIR
// in the tests), the theme scenes registered and the engine's systems added by a headless
// runner, which the caller keeps alive.
std::unique_ptr<engine::Runner> StartHeadlessGame(engine::World& world, const std::string& content);

}  // namespace testing_support

/*
 * Passes a request to load a scene straight to World and returns its result.
 */
#include "engine/platform/WorldSetup.h"

#include "engine/World.h"

namespace engine {

bool WorldSetup::LoadSceneNow(World& world, int buildIndex) { return world.LoadSceneNow(buildIndex); }

}  // namespace engine

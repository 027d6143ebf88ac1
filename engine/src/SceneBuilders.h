#pragma once
#include <string_view>

#include "engine/SceneManager.h"

namespace engine {

// The builder registered under a scene name, or null; the world runs it to load the scene.
const SceneManager::Builder* FindSceneBuilder(std::string_view name);

}  // namespace engine

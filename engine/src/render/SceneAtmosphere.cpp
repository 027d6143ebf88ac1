/*
 * Supplies the atmosphere settings found in the current world, or shared defaults when there is no
 * world or no such component.
 */
#include "engine/render/SceneAtmosphere.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SceneAtmosphere);

const SceneAtmosphere& SceneAtmosphere::Current() {
  static const SceneAtmosphere defaults;
  if (World::CurrentOrNull())
    if (const SceneAtmosphere* a = Object::FindObjectOfType<SceneAtmosphere>()) return *a;
  return defaults;
}

}  // namespace engine

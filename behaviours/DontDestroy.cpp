/*
 * Hands its object to DontDestroyOnLoad once, in Awake.
 */
#include "behaviours/DontDestroy.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>

ENGINE_REGISTER_COMPONENT(DontDestroy);

void DontDestroy::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

/*
 * Passes the button's press to the plugin manager as a Facebook share, skipping it when no manager
 * exists, and logs either way.
 */
#include "behaviours/fbsharecheck.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>

#include "services/PluginManager.h"

ENGINE_REGISTER_COMPONENT(fbsharecheck);

void fbsharecheck::ShareToUnlockTrain2() {
  if (PluginManager* services = PluginManager::Instance.get()) services->NativeShare(NativeShare::FACEBOOK);
  engine::Log::Error("Checking share");
}

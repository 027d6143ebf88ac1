/*
 * Settles which advert provider is used: a choice from the command line wins over the stored
 * setting, and a name other than "test" or "none" is logged and replaced by "test".
 */
#include "services/ads/AdvertisingSdk.h"

#include <engine/Log.h>
#include <engine/SafeText.h>
#include <engine/SettingsStore.h>

#include "core/RunState.h"

RAILRUN_RUN_STATE(Process, AdvertisingSdk::commandLineChoice);

std::string AdvertisingSdk::Choice() {
  std::string choice =
      commandLineChoice.empty() ? engine::Settings::GetString("AdProvider", "test") : commandLineChoice;
  if (choice != "test" && choice != "none") {
    engine::Log::Warning("Unknown advert provider " + engine::SafeText::Quoted(choice) + "; using the test provider");
    choice = "test";
  }
  return choice;
}

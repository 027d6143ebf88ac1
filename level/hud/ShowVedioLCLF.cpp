/*
 * Plays a rewarded video through PluginManager and, if its callback reports a reward, has the
 * level-complete panel pay out and a toast confirm it.
 */
#include "level/hud/ShowVedioLCLF.h"

#include <engine/ComponentRegistry.h>

#include "level/hud/Levelcomplete_Action.h"
#include "services/PluginManager.h"

ENGINE_REGISTER_COMPONENT(ShowVedioLCLF);

void ShowVedioLCLF::ShowVedioLvlcmpltAndLvlfail() { DoubleReward(); }

bool ShowVedioLCLF::CallMethod(std::string_view method) {
  return Dispatch<ShowVedioLCLF>(method,
                                 {{"ShowVedioLvlcmpltAndLvlfail", &ShowVedioLCLF::ShowVedioLvlcmpltAndLvlfail}});
}

void ShowVedioLCLF::DoubleReward() {
  PluginManager* facade = PluginManager::Instance.get();
  if (!facade) return;
  facade->ShowRewardVideoWithCallback([](bool isRewarded) {
    // Looked up when the callback runs, not captured when the video starts, as the panel may be
    // gone by then; without it there is neither payout nor toast.
    Levelcomplete_Action* panel = Levelcomplete_Action::Instance.get();
    if (!isRewarded || !panel) return;
    panel->RewardSuccess();
    if (PluginManager* plugin = PluginManager::Instance.get())
      plugin->ShowToast("Congratulations your Double Reward Coins added Successfully!");
  });
}

// Seeds: content/BaseData.txt content/server-sample
// The remote configuration document (the maker's answer, or the built-in copy), read the way
// start-up reads it: what it leaves in the configuration is something the services can use.
#include <engine/Object.h>
#include <engine/World.h>

#include <algorithm>
#include <cmath>

#include "Fuzz.h"
#include "services/config/ServerDataHandler.h"

namespace {

bool Known(ADS source) {
  return static_cast<int>(source) >= 0 && static_cast<int>(source) <= static_cast<int>(ADS::NEWREQUEST);
}
bool Known(ADSHOWINGTYPE type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) <= static_cast<int>(ADSHOWINGTYPE::BACKUP_ROTATIONAL);
}
bool Sources(const std::vector<ADS>& list) {
  return std::all_of(list.begin(), list.end(), [](ADS source) { return Known(source); });
}
bool Delay(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::World world;
  auto& config = engine::Object::Create("PluginManager").AddComponent<ServerDataHandler>();
  if (!config.ParseDocument(fuzz::Text(data, size), "fuzz")) return 0;
  const BaseData& base = config.BaseData;
  fuzz::Require(Known(base.InterstitialAdsShowingType) && Known(base.RewardedAdsShowingType));
  fuzz::Require(Sources(base.MenuAds) && Sources(base.VideoAds) && Sources(base.RewardVideoAds) &&
                Sources(base.InterstitialAds));
  fuzz::Require(Delay(base.AdsDelay.AdToAdDelay) && Delay(base.AdsDelay.LevelCompletedDelay) &&
                Delay(base.AdsDelay.LevelFailedDelay));
  fuzz::Require(base.exitPageAdType >= 0 && base.exitPageAdType <= 2);
  config.AdjustForThisGame();
  return 0;
}
